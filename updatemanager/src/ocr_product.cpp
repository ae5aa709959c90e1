#include "updatemanager/ocr_product.h"

namespace UpdateManager::OcrProduct {

bool IsEngineInstalled() { return false; }

bool GetInstalledVersion(Version& /*version*/) { return false; }

}  // namespace UpdateManager::OcrProduct
