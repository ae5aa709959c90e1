#include "main/convert/html/html_file.h"

#include <fstream>
#include <system_error>

#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "main/convert/text/utf16_text_file.h"

namespace Converter::HtmlConverter {

bool WriteHtmlFile(const std::filesystem::path& path, const std::wstring& text) {
  const std::string bytes = TxtConverter::Utf16TextFile::Encode(L"\uFEFF" + text);
  // Written beside the target and renamed over it: a failed write leaves the old file, or none.
  // Not synced to the disk: a site of a thousand pages would wait on every page for it.
  std::filesystem::path partial = path;
  partial += "." + Common::WideToUtf8(Common::NewUniqueName()) + ".part";
  std::error_code error;
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  std::filesystem::rename(partial, path, error);
  if (!error) return true;
  std::filesystem::remove(partial, error);
  return false;
}

}  // namespace Converter::HtmlConverter
