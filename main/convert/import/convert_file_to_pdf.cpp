#include "main/convert/import/convert_file_to_pdf.h"

#include <string>

#include "common/files/file_extension.h"
#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "main/convert/import/comic_to_pdf_job.h"
#include "main/convert/import/convert_image_file_to_pdf.h"
#include "main/convert/import/convert_other_file_to_pdf.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"

namespace Converter::Import {

namespace {

enum class Kind { Image, Text, ComicBook, Other };

Kind KindOf(const std::filesystem::path& path) {
  const std::wstring extension = Common::LowerExtension(path);
  if (extension == L".bmp" || extension == L".gif" || extension == L".png" || extension == L".jpg" ||
      extension == L".jpeg" || extension == L".tif" || extension == L".tiff")
    return Kind::Image;
  if (extension == L".txt") return Kind::Text;
  if (extension == L".cbz" || extension == L".cbr") return Kind::ComicBook;
  return Kind::Other;
}

bool ConvertComicBookHere(const std::filesystem::path& source, const std::filesystem::path& target) {
  const std::filesystem::path templatePath = EmptyTemplatePath();
  if (templatePath.empty()) return false;
  try {
    ComicToPdfJob job(source, target, templatePath, Core::PDFCore::GetTempDirectory());
    job.Run();
    return job.IsConverted();
  } catch (...) {
    Core::LogCaught("main/convert", "a comic book was not converted");
    return false;
  }
}

}  // namespace

bool ConvertFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  switch (KindOf(source)) {
    case Kind::Image: return ConvertImageFileToPdf(source, target);
    case Kind::Text: return ConvertTextFileToPdf(source, target);
    case Kind::ComicBook: return ConvertComicBookToPdf(source, target);
    case Kind::Other: break;
  }
  return ConvertOtherFileToPdf(source, target);
}

bool ConvertFileToPdfHere(const std::filesystem::path& source, const std::filesystem::path& target) {
  if (KindOf(source) == Kind::ComicBook) return ConvertComicBookHere(source, target);
  return ConvertFileToPdf(source, target);
}

}  // namespace Converter::Import
