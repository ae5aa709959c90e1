#pragma once
// What the update check needs of the OCR add-in: whether its engine is installed, and the
// installer's version of the product "Kelo PDF OCR". No OCR add-in installs on this system yet,
// so both answer "not installed".

#include "updatemanager/version.h"

namespace UpdateManager::OcrProduct {

bool IsEngineInstalled();
// False when the product is not installed or its version text does not parse.
bool GetInstalledVersion(Version& version);

}  // namespace UpdateManager::OcrProduct
