/*
 * Supplies the texts, control ids and file type of the word-processing format to the shared office
 * conversion dialog, which holds the behaviour.
 */
#include "main/dialogs/convert/convert_to_word_dialog.h"

#include "common/installer/installed_products.h"
#include "common/installer/office_file_filter.h"

namespace Dialogs {

// `installed` becomes the base's switch for the open-result box; the two numbers are its template
// height and OCR width.
ConvertToWordDialog::ConvertToWordDialog(Core::Document& document, std::wstring title, std::wstring path,
                                         int currentPage, bool installed, ContentAnalyzer* analyzer,
                                         Platform::Ui::Window* parent, FileType type)
    : OfficeConvertDialog(document, std::move(title), std::move(path), currentPage, Ids,
                          {L"IDS_CONVERT_TO_WORD", L"Convert to Microsoft Word Document", L"IDS_SPECIFIC_FILE_PATH",
                           L"Specific file path:", L"IDC_CONV_TO_WORD_CHECK", L"Open MS Word Document", L"Word"},
                          std::move(type), installed, 198, 90, analyzer, parent) {}

// As a default argument this runs for each construction that passes no type.
OfficeConvertDialog::FileType ConvertToWordDialog::SystemFileType() {
  return {Common::GetDefaultWordExtension(), Common::GetWordExtensions(), Common::OfficeFileFilter::GetWordFilter()};
}

}  // namespace Dialogs
