#pragma once
// The options of a conversion to a word-processing document: the pages, OCR, the output file and
// whether it is opened afterwards. After OK the caller reads GetOutputPath,
// GetOpenAfterConversion, GetPageRange and GetDocumentStatistics. GUI thread only.

#include "main/dialogs/convert/office_convert_dialog.h"

namespace Dialogs {

class ConvertToWordDialog : public OfficeConvertDialog {
 public:
  static constexpr int TemplateId = 9500;
  static constexpr Controls Ids{9501, 9502, 9503, 9504, 9505, 9506, 9511, 9512};

  // `title`: the document's title, which names the output of a document never saved. `path`: a
  // target already cleared for replacing, else empty. `installed`: whether a program that opens
  // the result is there (the open-result box is offered only then).
  ConvertToWordDialog(Core::Document& document, std::wstring title, std::wstring path, int currentPage, bool installed,
                      ContentAnalyzer* analyzer, Platform::Ui::Window* parent = nullptr,
                      FileType type = SystemFileType());

  // The extensions and filter that follow the installed generations.
  static FileType SystemFileType();
};

}  // namespace Dialogs
