#include "main/ribbon/galleries/gallery_measurment_unit.h"

#include "common/localization/localization_manager.h"

std::wstring CGallery_Measurment_Unit::GetCaption() const {
  return Common::LocalizationManager::Instance().GetStringById(textId_);
}
