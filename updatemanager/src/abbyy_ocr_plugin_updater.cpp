#include "updatemanager/abbyy_ocr_plugin_updater.h"

#include "updatemanager/ocr_product.h"

namespace UpdateManager {

bool AbbyyOcrPluginCurrentProductVersionPolicy::GetCurrentVersion(Version& version) {
  return OcrProduct::IsEngineInstalled() && OcrProduct::GetInstalledVersion(version);
}

AbbyyOcrPluginUpdater::AbbyyOcrPluginUpdater()
    : UpdaterBase(kOcrPluginProductId, std::make_shared<AbbyyOcrPluginCurrentProductVersionPolicy>()) {}

}  // namespace UpdateManager
