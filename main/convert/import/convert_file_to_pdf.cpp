#include "main/convert/import/convert_file_to_pdf.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "main/convert/import/comic_to_pdf_job.h"

namespace Converter::Import {

bool ConvertFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::wstring extension = source.extension().wstring();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  if (extension == L".cbz" || extension == L".cbr") return ConvertComicBookToPdf(source, target);
  return false;
}

}  // namespace Converter::Import
