#pragma once
// The measurement unit selector (2757): an item's value is a unit (1 inches to 4 points); the field
// shows the unit's name in the current interface language.

#include "main/ribbon/galleries/selector_combo.h"

namespace Ribbon {

class MeasurmentUnitSelector : public SelectorCombo {
 public:
  using SelectorCombo::SelectorCombo;

  std::unique_ptr<Command::XTPActionButton> Clone() const override;

 protected:
  std::unique_ptr<Command::ActionParams> ChoiceParams(const Platform::Ui::GalleryItem& item) const override;
  std::optional<bool> Matches(const Command::ActionParams& params,
                              const Platform::Ui::GalleryItem& item) const override;
};

}  // namespace Ribbon
