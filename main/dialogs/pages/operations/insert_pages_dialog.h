#pragma once
// Where new pages come from and where they go: a number of blank pages (copies of the blank
// template's page), pages of another file (converted into a private PDF first when it is no PDF;
// ".wwf" files are not taken), or copies of pages of the document itself; all pages or a typed
// range of the source; before or after the current, first, last or a numbered page. A path typed
// into the file text is taken as one chosen with Browse when "Insert" is pressed. OK refuses an invalid page list or a
// location outside the document with a message that names the pages there are. Nothing is kept between runs. GUI thread
// only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "main/controls/edits/page_range_edit.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Core {
class Document;
}

namespace Dialogs {

class InsertPagesDialog : public SkinDialog {
 public:
  static constexpr int TemplateId = 3800;
  static constexpr int FileTextId = 3801, BrowseId = 3802, AllPagesId = 3803, RangeChoiceId = 3804, RangeTextId = 3805,
                       LocationId = 3806, CurrentPageId = 3807, FirstPageId = 3808, LastPageId = 3809,
                       PageChoiceId = 3810, PageNumberId = 3811, HintId = 3812, RangeGroupId = 3813,
                       PlaceGroupId = 3814, LocationLabelId = 3815, BlankId = 3816, FromFileId = 3817,
                       BlankCountId = 3818, SourceGroupId = 3819, DuplicateId = 3822;
  static constexpr int kBefore = 0, kAfter = 1;

  struct Services {
    // The file opened as a document of its own (asking for its passwords); null when it cannot be.
    std::function<std::shared_ptr<Core::Document>(const std::filesystem::path& pdf)> open;
    // A file of another kind converted into a new private PDF file; none when it cannot be.
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& file)> convert;
    std::filesystem::path emptyTemplate;
    // Whether a page of the document itself has unsaved changes.
    std::function<bool(unsigned page)> pageModified;
    // Runs a command by id (the save commands).
    std::function<void(int command)> runCommand;
  };

  // `current` is the document itself (null: "Duplicate pages" has no source); `currentPage` 0-based.
  InsertPagesDialog(int pageCount, int currentPage, std::shared_ptr<Core::Document> current, Services services,
                    Platform::Ui::Window* parent = nullptr);

  // Valid after OK.
  bool IsBlank() const { return blank_; }
  std::shared_ptr<Core::Document> GetSource() const { return duplicate_ ? current_ : source_; }
  int GetInsertAfter() const { return insertAfter_; }
  const std::vector<unsigned>& GetPages() const { return pages_; }

  // The file a source is read from: a PDF as it is, another kind converted; none for ".wwf" or a
  // failed conversion.
  std::optional<std::filesystem::path> SourceFileOf(const std::filesystem::path& chosen) const;
  void OpenSource(const std::filesystem::path& chosen);

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;

 private:
  // The path typed into the file text when it names no source opened yet; none otherwise.
  std::optional<std::filesystem::path> TypedPath() const;
  void Refresh();
  void RefreshRangeText();
  void Browse();
  bool BuildPageList();
  bool ComputeInsertAfter();
  int SourcePageCount() const;

  int pageCount_;
  int currentPage_;
  std::shared_ptr<Core::Document> current_;
  Services services_;
  Controls::PageRangeEdit rangeEdit_;
  bool blank_ = true;
  bool duplicate_ = false;
  std::shared_ptr<Core::Document> source_;
  int insertAfter_ = 0;
  std::vector<unsigned> pages_;
};

}  // namespace Dialogs
