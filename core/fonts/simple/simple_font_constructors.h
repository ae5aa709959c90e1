#pragma once
// The font factory's constructors of the simple font kinds (Type 1 and TrueType), for a font
// repository; the other kinds are left empty for their own folders to fill.

#include "core/fonts/base/font_factory.h"

namespace Core {

FontConstructors SimpleFontConstructors();
// Fills the Type 1 and TrueType constructors of `constructors`, keeping the others.
void AddSimpleFontConstructors(FontConstructors& constructors);

}  // namespace Core
