#pragma once
// The attributes a phrase of page content shows its text with.
#include "core/textmodel/font_attributes.h"

namespace Core {

class CPhrase;

// Family and style from the phrase's font (nothing of them without a font), the size it shows
// on the page (CPhrase::GetEffectiveFontSize) and its fill colour in RGB, opaque.
FontAttributes GetPhraseFontAttributes(const CPhrase& phrase);

}  // namespace Core
