#pragma once
// The choices for exporting pages as image files: the pages, the format, the output folder (a
// folder beside the document named after it with its dots made underscores, or one the user
// picks) and whether the folder is opened afterwards. A plain controller: the view shows its
// state and hands it the clicks and the pages of its page-range panel; the caller reads the
// results after OnOK answered true.

#include <string>
#include <vector>

#include "main/dialogs/convert/export_prompts.h"

namespace Dialogs {

class ConvertToImageDialog {
 public:
  static constexpr int TemplateId = 11050;
  static constexpr int FormatListId = 11063, SameFolderId = 11052, SpecificPathId = 11053, BrowseId = 11055;
  static constexpr int PathTextId = 11056, OpenFolderId = 11054;

  // `documentPath` may be empty: the folder then lies in the program's documents folder.
  ConvertToImageDialog(std::wstring documentPath, std::wstring documentName, int currentPage, ExportPrompts prompts);

  // The format words in list order; the first is chosen at start.
  static const std::vector<std::wstring>& ImageFormatNames();
  // The document's folder and, in it, the document's name with every "." made "_".
  static std::wstring SameFolderPath(const std::wstring& documentPath, const std::wstring& documentName);

  // --- The controls' state, for the view ---
  // The pages of the page-range panel (0-based, in the user's order); at first the current page.
  std::vector<unsigned> pages;
  int formatIndex = 0;
  bool sameFolderChecked = true;
  bool browseEnabled = false;
  bool okEnabled = true;
  bool openFolderChecked = true;
  std::wstring ShownPath() const { return sameFolderChecked ? sameFolderPath_ : specificPath_; }

  // --- Handlers ---
  void OnOutputRadio(int id);
  void OnBrowse();
  bool OnOK();

  // --- Results ---
  const std::vector<int>& GetPageIndices() const { return pageIndices_; }
  const std::wstring& GetTargetPath() const { return targetPath_; }
  const std::wstring& GetFormat() const { return format_; }
  bool GetOpenFolder() const { return openFolder_; }
  const std::wstring& GetSpecificPath() const { return specificPath_; }

 private:
  ExportPrompts prompts_;
  std::wstring openedWith_;
  std::wstring specificPath_;
  std::wstring sameFolderPath_;
  std::vector<int> pageIndices_;
  std::wstring targetPath_;
  std::wstring format_;
  bool openFolder_ = true;
};

}  // namespace Dialogs
