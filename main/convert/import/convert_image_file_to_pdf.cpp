#include "main/convert/import/convert_image_file_to_pdf.h"

#include "core/objects/base/caught_exception.h"
#include "core/page/copy/first_page_image.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "main/convert/import/image_file_xobject.h"
#include "main/convert/import/new_pdf_document.h"

namespace Converter::Import {

bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  return ConvertImageFileToPdf(source, target, EmptyTemplatePath());
}

bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const std::filesystem::path& templatePath) {
  NewPdfDocument document;
  if (!document.LoadTemplate(templatePath)) return false;
  const int pages = ImageFileXObject::PageCount(source);
  NewPdfDocument blank;
  if (pages > 1 && !blank.LoadTemplate(templatePath)) return false;
  try {
    // The pages are made last first, each new one in front, so that they end in the file's order.
    for (int page = pages - 1; page >= 0; --page) {
      const auto image = ImageFileXObject::Load(source, page);
      if (!image) return false;
      if (page != pages - 1) {
        Core::InsertPageContext context(-1);
        if (!document.InsertPages(blank, -1, {0}, context)) return false;
      }
      Core::FillFirstPageWithXObject(document, image);
      // Written into the file's objects at once and let go: one decoded page at a time.
      if (auto* first = dynamic_cast<Core::Page*>(document.GetPage(0)); first && pages > 1) {
        first->SaveContent();
        first->Unload();
      }
    }
  } catch (...) {
    Core::LogCaught("main/convert", "an image was not placed on its new PDF page");
    return false;
  }
  return document.SaveNew(target);
}

}  // namespace Converter::Import
