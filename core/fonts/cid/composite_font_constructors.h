#pragma once
// The font factory's constructor of Type 0 fonts for a font repository: their descendants without
// a program of their own draw through the machine's installed fonts.

#include "core/fonts/base/font_factory.h"

namespace Core {

// Fills the Type 0 constructor of `constructors`, keeping the others.
void AddCompositeFontConstructors(FontConstructors& constructors);

}  // namespace Core
