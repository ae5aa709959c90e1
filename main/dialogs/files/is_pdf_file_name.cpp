#include "main/dialogs/files/is_pdf_file_name.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/wide_path.h"

namespace Dialogs {

bool IsPdfFileName(const std::filesystem::path& path) {
  std::wstring extension = Platform::FromPath(path.filename().extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension == L".pdf";
}

}  // namespace Dialogs
