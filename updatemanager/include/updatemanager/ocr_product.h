#pragma once
// What the update check needs of the OCR add-in "Kelo PDF OCR": whether it is installed, and its
// version. The add-in unpacks its language data into "kelo-pdf-5/ocr" of the user's data folder;
// it is installed while its English data is there, and its version is the first line of the
// package's "version" file beside that data.

#include <filesystem>

#include "updatemanager/version.h"

namespace UpdateManager::OcrProduct {

// The add-in's folder; empty when the user has no data folder.
std::filesystem::path InstalledFolder();
// The file whose presence makes the add-in installed, and the one naming its version.
inline constexpr char kEngineDataFile[] = "eng.traineddata";
inline constexpr char kVersionFile[] = "version";

bool IsEngineInstalled();
// False when the add-in is not installed, has no version file or its version text does not parse.
bool GetInstalledVersion(Version& version);

}  // namespace UpdateManager::OcrProduct
