#pragma once
// Where the product is installed and where the user's temporary files go. Without an installer's
// record of the product (every Linux installation) the install folder is the running program's
// own folder, where the package puts the workspace program and the banner's pictures too.

#include <filesystem>
#include <string>

#include "common/product_name.h"

namespace Previewer {

inline constexpr auto& kProductName = Common::kProductNameW;

// The installer's folder of `productName` (compared exactly), else the running program's folder.
std::filesystem::path GetInstallLocation(const std::wstring& productName);
// The user's temporary folder, with a trailing separator.
std::wstring GetTempFolder();

}  // namespace Previewer
