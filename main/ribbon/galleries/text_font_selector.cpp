/*
 * Translates between command parameters and the gallery's font faces: a picked face becomes a font
 * family parameter, and an incoming family is compared with an item's own. Parameters that carry
 * text skip this matching and go straight to the combo's own refresh.
 */
#include "main/ribbon/galleries/text_font_selector.h"

#include "core/fonts/base/font_family.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/ribbon/galleries/gallery_item_font_face.h"

namespace Ribbon {

std::unique_ptr<Command::XTPActionButton> TextFontSelector::Clone() const {
  auto copy = std::make_unique<TextFontSelector>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

void TextFontSelector::Refresh(const Command::ActionParams& params) {
  if (Command::AsParams<Command::CString>(params)) {
    Command::XTPActionCombo::Refresh(params);
  } else {
    SelectorCombo::Refresh(params);
  }
}

std::unique_ptr<Command::ActionParams> TextFontSelector::ChoiceParams(const Platform::Ui::GalleryItem& item) const {
  const auto* face = dynamic_cast<const CGallery_Item_Font_Face*>(&item);
  // An item without a face, such as a heading, yields no parameters.
  if (!face) return nullptr;
  return std::make_unique<Command::Params<Core::FontFamily>>(face->GetFamily());
}

std::optional<bool> TextFontSelector::Matches(const Command::ActionParams& params,
                                              const Platform::Ui::GalleryItem& item) const {
  const auto* family = Command::AsParams<Core::FontFamily>(params);
  // No value means the parameters carry no family at all, whereas false means they do and this
  // item is not it.
  if (!family) return std::nullopt;
  // Only the font face items count: the gallery's headings are skipped.
  const auto* face = dynamic_cast<const CGallery_Item_Font_Face*>(&item);
  return face && face->GetFamily() == family->value;
}

}  // namespace Ribbon
