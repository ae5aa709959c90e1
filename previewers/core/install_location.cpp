#include "previewers/core/install_location.h"

#include "common/installer/installed_products.h"
#include "platform/module_path.h"
#include "platform/temp_files.h"
#include "platform/wide_path.h"

namespace Previewer {

std::filesystem::path GetInstallLocation(const std::wstring& productName) {
  const std::wstring recorded = Common::GetMsiProductInstallLocation(productName);
  if (!recorded.empty()) return Platform::ToPath(recorded);
  return Platform::ProgramFolder().value_or(std::filesystem::path());
}

std::wstring GetTempFolder() {
  std::wstring folder = Platform::FromPath(Platform::TempFolder());
  if (!folder.empty() && folder.back() != L'/') folder.push_back(L'/');
  return folder;
}

}  // namespace Previewer
