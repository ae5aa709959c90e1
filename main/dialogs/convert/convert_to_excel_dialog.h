#pragma once
// The options of a conversion to a spreadsheet: as the Word dialog, with the spreadsheet's
// extensions; whether the result can be opened the dialog finds out itself. GUI thread only.

#include "main/dialogs/convert/office_convert_dialog.h"

namespace Dialogs {

class ConvertToExcelDialog : public OfficeConvertDialog {
 public:
  static constexpr int TemplateId = 10200;
  static constexpr Controls Ids{10201, 10202, 10203, 10204, 10205, 10206, 10215, 10216};

  ConvertToExcelDialog(Core::Document& document, std::wstring title, std::wstring path, int currentPage,
                       ContentAnalyzer* analyzer, Platform::Ui::Window* parent = nullptr,
                       FileType type = SystemFileType());

  static FileType SystemFileType();
  // A spreadsheet program is there, or some desktop program opens the default type.
  static bool CanOpenResult(const FileType& type);
};

}  // namespace Dialogs
