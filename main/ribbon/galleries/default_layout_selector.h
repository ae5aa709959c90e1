#pragma once
// The default layout (2682) and default fitting (2683) selectors: an item's value is a layout or a
// fitting; the field shows the selected item's caption in the current interface language.

#include "main/ribbon/galleries/selector_combo.h"

namespace Ribbon {

class DefaultLayoutSelector : public SelectorCombo {
 public:
  using SelectorCombo::SelectorCombo;

  void Relabel() override;
  std::unique_ptr<Command::XTPActionButton> Clone() const override;

 protected:
  std::unique_ptr<Command::ActionParams> ChoiceParams(const Platform::Ui::GalleryItem& item) const override;
  std::optional<bool> Matches(const Command::ActionParams& params,
                              const Platform::Ui::GalleryItem& item) const override;
};

}  // namespace Ribbon
