#include "main/convert/import/convert_file_to_pdf.h"

#include <string>

#include "common/files/file_extension.h"
#include "core/objects/base/pdf_core.h"
#include "main/convert/import/comic_to_pdf_job.h"
#include "platform/module_path.h"

namespace Converter::Import {

namespace {

bool IsComicBook(const std::filesystem::path& path) {
  const std::wstring extension = Common::LowerExtension(path);
  return extension == L".cbz" || extension == L".cbr";
}

}  // namespace

bool ConvertFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  return IsComicBook(source) && ConvertComicBookToPdf(source, target);
}

bool ConvertFileToPdfHere(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (!IsComicBook(source)) return false;
  const auto program = Platform::ExecutablePath();
  if (!program) return false;
  try {
    ComicToPdfJob job(source, target, program->parent_path() / "Templates" / "Empty.template",
                      Core::PDFCore::GetTempDirectory());
    job.Run();
    return job.IsConverted();
  } catch (...) {
    return false;
  }
}

}  // namespace Converter::Import
