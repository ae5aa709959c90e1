#include "main/ribbon/galleries/gallery_item_default_layout.h"

#include "common/localization/localization_manager.h"

namespace Ribbon {

std::wstring CGallery_Item_Default_Layout::GetCaption() const {
  return Common::LocalizationManager::Instance().LoadStringById(command_);
}

}  // namespace Ribbon
