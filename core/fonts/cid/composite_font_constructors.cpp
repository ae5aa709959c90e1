#include "core/fonts/cid/composite_font_constructors.h"

#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/system/system_font_table.h"

namespace Core {

void AddCompositeFontConstructors(FontConstructors& constructors) {
  constructors.type0 = [](CFree_Type* freeType, std::int32_t descendantKind) {
    return std::make_shared<Type0FontResource>(descendantKind, freeType, &InstalledFonts().GetFonts());
  };
}

}  // namespace Core
