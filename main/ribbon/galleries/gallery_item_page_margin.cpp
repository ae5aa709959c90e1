#include "main/ribbon/galleries/gallery_item_page_margin.h"

#include <cstdio>

#include "common/localization/localization_manager.h"
#include "main/dialogs/pages/setup/measurement_units.h"

namespace Ribbon {

GalleryItemPageMargin::GalleryItemPageMargin(const Core::MarginPreset& preset, std::function<int()> unit)
    : preset_(preset), unit_(std::move(unit)) {
  SetId(preset.key);
  const std::wstring text = Common::LocalizationManager::Instance().GetStringById(preset.key);
  SetCaption(text);
  SetTooltip(text);
}

std::wstring GalleryItemPageMargin::FormatMargin(float inches, int unit) {
  wchar_t value[64];
  std::swprintf(value, sizeof value / sizeof value[0], L"%.2f",
                static_cast<double>(Dialogs::MeasurementUnits::Convert(Measurment::Inch, unit, inches)));
  return value + Common::LocalizationManager::Instance().GetString(Dialogs::MeasurementUnits::GetName(unit));
}

std::array<std::wstring, 4> GalleryItemPageMargin::GetMarginTexts() const {
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  const int unit = unit_ ? unit_() : 0;
  const auto row = [&](const wchar_t* key, float inches) {
    return texts.GetString(key) + L": " + FormatMargin(inches, unit);
  };
  return {row(L"IDS_TOP", preset_.top), row(L"IDS_BOTTOM", preset_.bottom), row(L"IDS_LEFT", preset_.left),
          row(L"IDS_RIGHT", preset_.right)};
}

std::wstring GalleryItemPageMargin::GetDetail() const {
  const std::array<std::wstring, 4> texts = GetMarginTexts();
  return texts[0] + L"  " + texts[1] + L"  " + texts[2] + L"  " + texts[3];
}

}  // namespace Ribbon
