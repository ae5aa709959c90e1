#pragma once
// How to split the open document: into files of a fixed number of pages, or by page ranges with
// ";" between files; where the files go (beside the document or a chosen folder); and the number
// of the first file's label. OK builds one page list per file afresh each time, refuses a bad
// setting with a message, and asks for another folder while the one chosen cannot be written.
// GUI thread only.

#include <filesystem>
#include <string>
#include <vector>

#include "main/controls/edits/page_range_edit.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class SplitDocumentDialog : public SkinDialog {
 public:
  static constexpr int TemplateId = 11150;
  static constexpr int ModeGroupId = 11151, OutputGroupId = 11152, SameFolderId = 11153, SpecificFolderId = 11154,
                       BrowseId = 11156, FolderId = 11157, FixedId = 11159, RangeId = 11160, RangeTextId = 11161,
                       PagesPerFileId = 11162, StartNumberId = 11163, PagesLabelId = 11164, HintId = 11165,
                       StartLabelId = 11166;

  // `sameFolder` is the document's folder (or the documents folder for a document without a file).
  SplitDocumentDialog(int pageCount, std::filesystem::path sameFolder, Platform::Ui::Window* parent = nullptr);

  // Valid after OK.
  std::vector<std::vector<unsigned>> GetParts() const { return parts_; }
  const std::filesystem::path& GetOutputFolder() const { return output_; }
  unsigned GetStartNumber() const { return startNumber_; }

  // The page lists of the two modes; false when the setting is refused.
  static bool BuildFixedParts(const std::wstring& perFile, int pageCount, std::vector<std::vector<unsigned>>& parts);
  static bool BuildRangeParts(const std::wstring& ranges, int pageCount, std::vector<std::vector<unsigned>>& parts);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void UpdateMode();
  void UpdateOutput();
  bool BrowseForFolder(std::filesystem::path& folder);
  bool ValidateParts();
  bool CheckOutputFolder();
  void ReadStartNumber();

  int pageCount_;
  Controls::MultiPageRangeEdit rangeEdit_;
  std::vector<std::vector<unsigned>> parts_;
  std::filesystem::path specific_;
  std::filesystem::path sameFolder_;
  std::filesystem::path output_;
  unsigned startNumber_ = 0;
};

}  // namespace Dialogs
