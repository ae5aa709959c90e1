#pragma once
// The options of a conversion to HTML pages: the pages, OCR, the output folder (beside the
// document, named after it with "_pdf", or one the user picks) and whether the result is opened.
// At OK the folder is checked: an existing one may be replaced, a missing one is created, a file
// in the way or a locked folder asks for another. After OK the caller reads GetOutputFolder,
// GetOpenAfterConversion, GetFolderCreated, GetPageRange and GetDocumentStatistics. GUI thread.

#include <string>

#include "main/dialogs/convert/conversion_dialog.h"

namespace Dialogs {

class ConvertToHtmlDialog : public ConversionDialog {
 public:
  static constexpr int TemplateId = 9800;
  static constexpr Controls Ids{9801, 9802, 9803, 9804, 9805, 9806, 9808, 9809};

  // `title`: the document's title; `folder`: a folder chosen before, else empty.
  ConvertToHtmlDialog(Core::Document& document, std::wstring title, std::wstring folder, int currentPage,
                      ContentAnalyzer* analyzer, Platform::Ui::Window* parent = nullptr);

  const std::wstring& GetOutputFolder() const { return outputFolder_; }
  // Whether the dialog made the output folder itself.
  bool GetFolderCreated() const { return folderCreated_; }
  const std::wstring& GetSameFolderFolder() const { return sameFolderFolder_; }

  // The folder beside the document: its path without an exact ".pdf" ending, then "_pdf".
  static std::wstring SameFolderFolder(const std::wstring& documentPath, const std::wstring& title);

  // True when `folder` may take the output: an existing folder the user lets replace, or a
  // missing one made now. A file in the way or a locked folder asks for another one.
  bool ValidateOutputFolder(std::wstring& folder);

 protected:
  std::wstring SameFolderTarget() const override { return sameFolderFolder_; }
  std::wstring SpecificTarget() const override { return specificFolder_; }
  void OnBrowse() override;
  void OnOK() override;

 private:
  // The folder picker; on a choice `folder` becomes the chosen folder, with the document's title
  // (dots made "_") appended unless the choice already ends with it. False when cancelled.
  bool ChooseHtmlOutputFolder(std::wstring& folder);
  // Asks whether to pick another folder; true with `folder` picked.
  bool AskForOtherFolder(std::wstring& folder, const std::wstring& text, const std::wstring& title, unsigned icon);

  std::wstring title_;
  std::wstring specificFolder_;
  std::wstring sameFolderFolder_;
  std::wstring outputFolder_;
  bool folderCreated_ = false;
};

}  // namespace Dialogs
