/*
 * Fills two factory slots with functions that each make a new shared font resource on the FreeType
 * library passed to them.
 */
#include "core/fonts/simple/simple_font_constructors.h"

#include "core/fonts/simple/true_type_font_resource.h"
#include "core/fonts/simple/type1_font_resource.h"

namespace Core {

void AddSimpleFontConstructors(FontConstructors& constructors) {
  constructors.type1 = [](CFree_Type* freeType) { return std::make_shared<Type1FontResource>(freeType); };
  constructors.trueType = [](CFree_Type* freeType) { return std::make_shared<TrueTypeFontResource>(freeType); };
}

FontConstructors SimpleFontConstructors() {
  FontConstructors constructors;
  // Starts from default constructors, so only these two slots are set.
  AddSimpleFontConstructors(constructors);
  return constructors;
}

}  // namespace Core
