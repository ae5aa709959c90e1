#pragma once
// Which pages to extract and where to: the compact page-range panel, then "Same folder as
// original" (a new "Extracted Document N" beside the document) or a file the user picks. OK is
// refused, after a message, for an empty page list; an existing target is confirmed on every OK,
// and a locked one offers to choose another. The running number of the name advances only when an
// extraction into the same folder is confirmed. GUI thread only.

#include <filesystem>
#include <functional>
#include <string>

#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

class ExtractPagesDialog : public RangeDialogOwner {
 public:
  static constexpr int TemplateId = 11200;
  static constexpr int GroupId = 11201, SameFolderId = 11202, SpecificPathId = 11203, BrowseId = 11205, PathId = 11206;
  // The numbered name of a base name ("Extracted Document 1"); with `commit` the number is used up.
  using NextName = std::function<std::wstring(const std::wstring& base, bool commit)>;

  // `documentPath` empty: the document has no file, the documents folder is proposed. `wwf` gives
  // the ".wwf" extension.
  ExtractPagesDialog(const std::filesystem::path& documentPath, bool wwf, int pageCount, int currentPage,
                     NextName nextName, Platform::Ui::Window* parent = nullptr);

  // Valid after OK.
  const std::filesystem::path& GetTargetPath() const { return target_; }
  const std::filesystem::path& GetSameFolderPath() const { return sameFolder_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;

 private:
  void ShowTarget();
  void Browse();
  std::wstring Extension() const { return wwf_ ? L"wwf" : L"pdf"; }

  bool wwf_;
  NextName nextName_;
  std::filesystem::path specific_;
  std::filesystem::path sameFolder_;
  std::filesystem::path target_;
};

}  // namespace Dialogs
