/*
 * Looks the caption up by its text id on each call, keeping no text.
 */
#include "main/ribbon/galleries/gallery_measurement_unit.h"

#include "common/localization/localization_manager.h"

namespace Ribbon {

std::wstring CGallery_Measurment_Unit::GetCaption() const {
  return Common::LocalizationManager::Instance().GetStringById(textId_);
}

}  // namespace Ribbon
