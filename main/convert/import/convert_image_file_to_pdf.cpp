#include "main/convert/import/convert_image_file_to_pdf.h"

#include "core/content/images/core_image.h"
#include "core/objects/base/caught_exception.h"
#include "main/convert/import/new_pdf_document.h"

namespace Converter::Import {

bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  return ConvertImageFileToPdf(source, target, EmptyTemplatePath());
}

bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const std::filesystem::path& templatePath) {
  NewPdfDocument document;
  if (!document.LoadTemplate(templatePath)) return false;
  const auto image = Core::Image::LoadFromFile(source);
  if (!image) return false;
  // Only files with an alpha channel give a mask.
  const auto mask = Core::Image::LoadAlphaFromFile(source);
  try {
    document.FillFirstPageWithImage(image, mask);
  } catch (...) {
    Core::LogCaught("main/convert", "an image was not placed on its new PDF page");
    return false;
  }
  return document.SaveNew(target);
}

}  // namespace Converter::Import
