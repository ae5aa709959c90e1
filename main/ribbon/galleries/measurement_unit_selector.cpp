/*
 * Supplies the unit side of the selector: a chosen item becomes the command's parameter, and a
 * value the command reports is compared with items. Both directions recognise an item by its
 * class, so an item of another class gives no parameter and no match.
 */
#include "main/ribbon/galleries/measurement_unit_selector.h"

#include "main/command/actions/action_params.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/ribbon/galleries/gallery_measurement_unit.h"

namespace Ribbon {

std::unique_ptr<Command::XTPActionButton> MeasurmentUnitSelector::Clone() const {
  auto copy = std::make_unique<MeasurmentUnitSelector>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

std::unique_ptr<Command::ActionParams> MeasurmentUnitSelector::ChoiceParams(
    const Platform::Ui::GalleryItem& item) const {
  const auto* unit = dynamic_cast<const CGallery_Measurment_Unit*>(&item);
  if (!unit) return nullptr;
  return std::make_unique<Command::Params<int>>(unit->GetUnit());
}

std::optional<bool> MeasurmentUnitSelector::Matches(const Command::ActionParams& params,
                                                    const Platform::Ui::GalleryItem& item) const {
  const auto* unit = Command::AsParams<Measurment::Enum>(params);
  // No value, unlike false, keeps Refresh from counting the parameter as accepted.
  if (!unit) return std::nullopt;
  const auto* entry = dynamic_cast<const CGallery_Measurment_Unit*>(&item);
  return entry && entry->GetUnit() == unit->value;
}

}  // namespace Ribbon
