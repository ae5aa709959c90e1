#pragma once
// The default page size selector (11549): an item's id is a paper id; the field shows the paper's
// name.

#include "main/ribbon/galleries/selector_combo.h"

namespace Ribbon {

class DefaultPageSizeSelector : public SelectorCombo {
 public:
  using SelectorCombo::SelectorCombo;

  std::unique_ptr<Command::XTPActionButton> Clone() const override;

 protected:
  std::unique_ptr<Command::ActionParams> ChoiceParams(const Platform::Ui::GalleryItem& item) const override;
  std::optional<bool> Matches(const Command::ActionParams& params,
                              const Platform::Ui::GalleryItem& item) const override;
};

}  // namespace Ribbon
