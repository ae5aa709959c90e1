#include "main/convert/html/html_file.h"

#include <string>

#include "main/convert/text/utf16_text_file.h"
#include "platform/atomic_file.h"

namespace Converter::HtmlConverter {

bool WriteHtmlFile(const std::filesystem::path& path, const std::wstring& text) {
  const std::string bytes = TxtConverter::Utf16TextFile::Encode(L"\uFEFF" + text);
  // The old file or the whole new one, never a mixture. Not synced to the disk: a site of a
  // thousand pages would wait on every page for it, and a lost page is converted again.
  Platform::AtomicFile file;
  if (file.Create(path) != Platform::Error::Success) return false;
  if (file.Write(bytes.data(), bytes.size()) != Platform::Error::Success) return false;
  return file.Commit(Platform::AtomicFile::Durability::kRenamedOnly) == Platform::Error::Success;
}

}  // namespace Converter::HtmlConverter
