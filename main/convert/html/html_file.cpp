#include "main/convert/html/html_file.h"

#include "main/convert/text/utf16_text_file.h"
#include "platform/atomic_file.h"

namespace Converter::HtmlConverter {

bool WriteHtmlFile(const std::filesystem::path& path, const std::wstring& text) {
  const std::string bytes = TxtConverter::Utf16TextFile::Encode(L"\uFEFF" + text);
  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return false;
  if (file.Write(bytes.data(), bytes.size()) != Platform::Error::Success) return false;
  return file.Commit() == Platform::Error::Success;
}

}  // namespace Converter::HtmlConverter
