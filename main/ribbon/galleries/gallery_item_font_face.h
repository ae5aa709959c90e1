#pragma once
// A font family of the font face gallery: the family (name and program kind) and how the document
// draws it (0 its own program, 1 an installed font stands in, 2 a standard font stands in). The
// caption is the family's name.

#include "core/fonts/base/font_family.h"
#include "platform/ui/gallery_items.h"

namespace Ribbon {

class CGallery_Item_Font_Face : public Platform::Ui::GalleryItem {
 public:
  CGallery_Item_Font_Face(Core::FontFamily family, int substitution);

  const Core::FontFamily& GetFamily() const { return family_; }
  int GetSubstitution() const { return substitution_; }

 private:
  Core::FontFamily family_;
  int substitution_;
};

}  // namespace Ribbon
