/*
 * Links the layout and fitting galleries to their commands: a picked item becomes the command's
 * parameter, and a parameter coming back is compared with the items' values. One class serves both
 * galleries, as layouts and fittings are both handled as plain ints.
 */
#include "main/ribbon/galleries/default_layout_selector.h"

#include "main/command/actions/action_params.h"
#include "main/command/settings/view_modes.h"
#include "main/ribbon/galleries/gallery_item_default_layout.h"

namespace Ribbon {

void DefaultLayoutSelector::Relabel() {
  // Without a gallery or a selected item the field keeps its text.
  if (!GetGallery() || GetSelected() < 0) return;
  if (const Platform::Ui::GalleryItem* item = GetGallery()->At(static_cast<std::size_t>(GetSelected())))
    ShowText(item->GetCaption());
}

std::unique_ptr<Command::XTPActionButton> DefaultLayoutSelector::Clone() const {
  auto copy = std::make_unique<DefaultLayoutSelector>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

std::unique_ptr<Command::ActionParams> DefaultLayoutSelector::ChoiceParams(
    const Platform::Ui::GalleryItem& item) const {
  const auto* layout = dynamic_cast<const CGallery_Item_Default_Layout*>(&item);
  if (!layout) return nullptr;
  return std::make_unique<Command::Params<int>>(layout->GetValue());
}

std::optional<bool> DefaultLayoutSelector::Matches(const Command::ActionParams& params,
                                                   const Platform::Ui::GalleryItem& item) const {
  int value = 0;
  if (const auto* layout = Command::AsParams<PageManager::Layout>(params)) {
    value = layout->value;
  } else if (const auto* fitting = Command::AsParams<PageManager::Fitting>(params)) {
    value = fitting->value;
  } else {
    // No answer, as opposed to false: the parameter is neither a layout nor a fitting, so it says
    // nothing about the item.
    return std::nullopt;
  }
  const auto* entry = dynamic_cast<const CGallery_Item_Default_Layout*>(&item);
  return entry && entry->GetValue() == value;
}

}  // namespace Ribbon
