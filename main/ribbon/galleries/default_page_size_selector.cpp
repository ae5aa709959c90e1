#include "main/ribbon/galleries/default_page_size_selector.h"

#include "main/command/actions/action_params.h"
#include "main/ribbon/galleries/gallery_default_page_size.h"

namespace Ribbon {

std::unique_ptr<Command::XTPActionButton> DefaultPageSizeSelector::Clone() const {
  auto copy = std::make_unique<DefaultPageSizeSelector>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

std::unique_ptr<Command::ActionParams> DefaultPageSizeSelector::ChoiceParams(
    const Platform::Ui::GalleryItem& item) const {
  if (!dynamic_cast<const CGallery_Default_Page_Size*>(&item)) return nullptr;
  return std::make_unique<Command::Params<int>>(item.GetId());
}

std::optional<bool> DefaultPageSizeSelector::Matches(const Command::ActionParams& params,
                                                     const Platform::Ui::GalleryItem& item) const {
  // The paper ids travel as plain numbers here.
  const auto* paper = Command::AsParams<int>(params);
  if (!paper) return std::nullopt;
  return dynamic_cast<const CGallery_Default_Page_Size*>(&item) && item.GetId() == paper->value;
}

}  // namespace Ribbon
