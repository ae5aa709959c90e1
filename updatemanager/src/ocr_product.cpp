#include "updatemanager/ocr_product.h"

#include <fstream>
#include <string>
#include <system_error>

#include "common/text_conversion.h"
#include "platform/user_folders.h"

namespace UpdateManager::OcrProduct {

std::filesystem::path InstalledFolder() {
  const std::filesystem::path data = Platform::GetUserDataFolder();
  return data.empty() ? data : data / "kelo-pdf-5" / "ocr";
}

bool IsEngineInstalled() {
  const std::filesystem::path folder = InstalledFolder();
  std::error_code error;
  return !folder.empty() && std::filesystem::is_regular_file(folder / kEngineDataFile, error);
}

bool GetInstalledVersion(Version& version) {
  if (!IsEngineInstalled()) return false;
  std::ifstream file(InstalledFolder() / kVersionFile, std::ios::binary);
  std::string line;
  if (!file || !std::getline(file, line)) return false;
  // A version written on Windows ends its line with a carriage return; blanks around it are no part of it.
  const auto first = line.find_first_not_of(" \t\r");
  const auto last = line.find_last_not_of(" \t\r");
  if (first == std::string::npos) return false;
  // A version is a handful of digits and dots: a longer first line is no version.
  if (last - first > 64) return false;
  return ParseVersionText(Common::Utf8ToWide(line.substr(first, last - first + 1)), version);
}

}  // namespace UpdateManager::OcrProduct
