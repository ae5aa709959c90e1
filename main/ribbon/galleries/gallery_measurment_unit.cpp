/*
 * Turns the stored text id into a caption at call time, caching nothing.
 */
#include "main/ribbon/galleries/gallery_measurment_unit.h"

#include "common/localization/localization_manager.h"

namespace Ribbon {

std::wstring CGallery_Measurment_Unit::GetCaption() const {
  return Common::LocalizationManager::Instance().GetStringById(textId_);
}

}  // namespace Ribbon
