#include "main/ribbon/galleries/gallery_item_font_face.h"

#include "common/text_conversion.h"

namespace Ribbon {

CGallery_Item_Font_Face::CGallery_Item_Font_Face(Core::FontFamily family, int substitution)
    : family_(std::move(family)), substitution_(substitution) {
  SetCaption(Common::Utf8ToWide(family_.name));
}

}  // namespace Ribbon
