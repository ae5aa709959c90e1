#include "main/view/rulers/measurement_ruler_units.h"

#include "common/localization/localization_manager.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/view/window/view_host.h"

namespace View {

int MeasurementRulerUnits::GetUnit() const { return host_ ? host_->GetMeasurementUnit() : kInch; }

float MeasurementRulerUnits::Convert(int from, int to, float value) const {
  return Dialogs::MeasurementUnits::Convert(from, to, value);
}

std::wstring MeasurementRulerUnits::GetName(int unit) const {
  return Common::LocalizationManager::Instance().GetString(Dialogs::MeasurementUnits::GetName(unit));
}

bool MeasurementRulerUnits::IsHiddenMode() const { return host_ && host_->IsHiddenMode(); }

}  // namespace View
