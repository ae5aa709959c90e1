#include "main/frame/windows/button_icon_services.h"

#include "core/document/document/document.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/dialogs/files/open_file_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/wide_path.h"

namespace Frame {

Dialogs::ButtonIconDialog::Services ProgramButtonIconServices() {
  Dialogs::ButtonIconDialog::Services services;
  services.chooseFile = []() -> std::optional<std::filesystem::path> {
    const Common::FilterBuilder::DescriptionMap types{
        {0, Dialogs::DialogText(L"IDF_ALL_SUPPORTED", L"All Supported Formats")},
        {1, Dialogs::DialogText(L"IDF_PDF", L"PDF files")},
        {4, Dialogs::DialogText(L"IDF_MSW", L"MS Word Document")},
        {8, Dialogs::DialogText(L"IDF_MSE", L"MS Excel Workbook")},
        {16, Dialogs::DialogText(L"IDF_MSPP", L"MS Power Point Presentation")},
        {64, Dialogs::DialogText(L"IDF_PNG", L"PNG image")},
        {128, Dialogs::DialogText(L"IDF_JPEG", L"JPEG image")},
        {256, Dialogs::DialogText(L"IDF_GIF", L"GIF image")},
        {512, Dialogs::DialogText(L"IDF_BITMAP", L"Bitmap image")},
        {2048, Dialogs::DialogText(L"IDF_TEXT", L"Text Files")},
        {4096, Dialogs::DialogText(L"IDF_WWF", L"WWF files")},
        {8192, Dialogs::DialogText(L"IDF_COMICBOOK", L"ComicBook Files")},
    };
    Dialogs::OpenFileDialog dialog(types);
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok || dialog.IsLink()) return std::nullopt;
    return Platform::ToPath(dialog.GetPathName());
  };
  services.convertToPdf = [](const std::filesystem::path& source, const std::filesystem::path& target) {
    return Converter::Import::ConvertFileToPdf(source, target);
  };
  services.openDocument = [](const std::filesystem::path& path) -> std::shared_ptr<Core::Document> {
    auto document = std::make_shared<Converter::Import::NewPdfDocument>();
    if (path.empty() || !document->Load(path)) return nullptr;
    return document;
  };
  return services;
}

}  // namespace Frame
