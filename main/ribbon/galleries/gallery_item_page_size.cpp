#include "main/ribbon/galleries/gallery_item_page_size.h"

#include <cstdio>

#include "common/localization/localization_manager.h"
#include "main/dialogs/pages/setup/measurement_units.h"

namespace Ribbon {

GalleryItemPageSize::GalleryItemPageSize(const Core::PaperSize& paper, std::function<int()> unit)
    : name_(paper.name), unit_(std::move(unit)) {
  SetId(paper.id);
  SetCaption(paper.name);
  SetTooltip(paper.name);
}

std::wstring GalleryItemPageSize::GetSizeLine() const { return SizeLine(GetId(), unit_ ? unit_() : 0); }

std::wstring GalleryItemPageSize::SizeLine(int paperId, int unit) {
  const Core::PaperDimensions size = Core::GetPaperSize(paperId, Core::PaperUnit::Millimetres);
  const std::wstring name = Common::LocalizationManager::Instance().GetString(Dialogs::MeasurementUnits::GetName(unit));
  wchar_t line[128];
  std::swprintf(
      line, sizeof line / sizeof line[0], L"%.2f%ls x %.2f%ls ",
      static_cast<double>(Dialogs::MeasurementUnits::Convert(Measurment::Millimeter, unit, size.width)), name.c_str(),
      static_cast<double>(Dialogs::MeasurementUnits::Convert(Measurment::Millimeter, unit, size.height)), name.c_str());
  return line;
}

}  // namespace Ribbon
