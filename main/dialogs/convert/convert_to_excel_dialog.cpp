/*
 * Sets up the spreadsheet variant of the office conversion dialog with its texts, control ids and
 * file type. The file type supplies the default extension, which also decides whether opening the
 * result is offered.
 */
#include "main/dialogs/convert/convert_to_excel_dialog.h"

#include "common/installer/installed_products.h"
#include "common/installer/office_file_filter.h"

namespace Dialogs {

// `type` is handed on and also read by CanOpenResult in the same argument list, whose evaluation
// order is open; it must not be moved from there.
ConvertToExcelDialog::ConvertToExcelDialog(Core::Document& document, std::wstring title, std::wstring path,
                                           int currentPage, ContentAnalyzer* analyzer, Platform::Ui::Window* parent,
                                           FileType type)
    : OfficeConvertDialog(document, std::move(title), std::move(path), currentPage, Ids,
                          {L"IDS_CONVERT_TO_EXCEL", L"Convert to Microsoft Excel Document", L"IDS_SPECIFIC_FILE_PATH",
                           L"Specific file path:", L"IDC_CONV_TO_EXCEL_CHECK", L"Open MS Excel Document", L"Excel"},
                          type, CanOpenResult(type), 196, 125, analyzer, parent) {}

OfficeConvertDialog::FileType ConvertToExcelDialog::SystemFileType() {
  return {Common::GetDefaultExcelExtension(), Common::GetExcelExtensions(), Common::OfficeFileFilter::GetExcelFilter()};
}

// The desktop is asked about the extension just when no installed Excel is found.
bool ConvertToExcelDialog::CanOpenResult(const FileType& type) {
  return Common::IsOfficeAppInstalledAnyGeneration(Common::OfficeExcel) || DesktopOpens(type.defaultExtension);
}

}  // namespace Dialogs
