#pragma once
// The choices for converting a document to plain text: the pages, the target file (beside the
// document or a path of the user's), whether cropped text is kept, the page divider, recognition,
// and whether the result is opened. A plain controller: the view shows its state and hands it
// the clicks; the caller reads the results after OnOK answered true. The view hands it the pages
// of its page-range panel and the content check of its export dialog base. The dividers are offered by
// their display names; the caller makes the divider of the chosen text (an empty one when the
// divider is not used).

#include <functional>
#include <string>
#include <vector>

#include "main/dialogs/convert/export_prompts.h"

namespace Dialogs {

class ConvertToTxtDialog {
 public:
  static constexpr int TemplateId = 10600;
  static constexpr int CropCheckId = 10608, DividerCheckId = 10609, DividerListId = 10610, OcrCheckId = 10612;
  static constexpr int SameFolderId = 10602, SpecificPathId = 10603, BrowseId = 10605, PathTextId = 10606;
  static constexpr int OpenAfterId = 10604;

  // `documentPath` may be empty (a document never saved): the target then lies in the program's
  // documents folder, named after `documentName`.
  ConvertToTxtDialog(std::wstring documentPath, std::wstring documentName, std::wstring initialTarget, int currentPage,
                     std::vector<std::wstring> dividerNames, ExportPrompts prompts);

  // The target beside the document: a ".pdf" extension (any case) becomes ".txt", ".txt" stays,
  // any other name gets ".txt" appended.
  static std::wstring SameFolderTarget(const std::wstring& documentPath);
  // A name chosen in the Save As dialog: kept when it ends in ".txt" (any case), else ".txt" is
  // appended.
  static std::wstring WithTxtExtension(const std::wstring& path);

  // --- The controls' state, for the view ---
  // The pages of the page-range panel (0-based, in the user's order); at first the current page.
  std::vector<unsigned> pages;
  // The content check before the target is taken: false keeps the dialog open; it may turn the
  // OCR choice on. None: no check.
  std::function<bool(bool& useOcr)> confirmContent;
  bool cropChecked = true;
  bool dividerChecked = true;
  bool dividerListEnabled = true;
  std::wstring dividerText;  // the divider list's edit text
  bool ocrChecked = true;
  bool sameFolderChecked = true;
  bool browseEnabled = false;
  bool okEnabled = true;
  bool openAfterChecked = true;
  // The target shown under the output choice.
  std::wstring ShownPath() const { return sameFolderChecked ? sameFolderPath_ : specificPath_; }
  const std::vector<std::wstring>& DividerNames() const { return dividerNames_; }

  // --- Handlers ---
  void OnUseDividerClicked();
  void OnOutputRadio(int id);
  void OnBrowse();
  // True when the dialog may close with OK; the results are then set.
  bool OnOK();

  // --- Results ---
  const std::vector<int>& GetPageIndices() const { return pageIndices_; }
  const std::wstring& GetTargetPath() const { return targetPath_; }
  bool GetOpenAfter() const { return openAfter_; }
  bool GetConvertCropped() const { return convertCropped_; }
  bool GetUseOcr() const { return useOcr_; }
  bool GetUseDivider() const { return useDivider_; }
  const std::wstring& GetDividerText() const { return dividerChoice_; }
  const std::wstring& GetSameFolderPath() const { return sameFolderPath_; }

 private:
  std::wstring documentName_;
  ExportPrompts prompts_;
  std::wstring openedWith_;
  std::wstring specificPath_;
  std::wstring sameFolderPath_;
  std::vector<std::wstring> dividerNames_;
  std::vector<int> pageIndices_;
  std::wstring targetPath_;
  bool openAfter_ = true;
  bool convertCropped_ = true;
  bool useOcr_ = true;
  bool useDivider_ = true;
  std::wstring dividerChoice_;
};

}  // namespace Dialogs
