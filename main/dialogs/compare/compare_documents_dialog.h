#pragma once
// The choice of two documents to compare, each an open document or a PDF file loaded for the
// dialog, with a page range of each. Both lists hold the same entries: the open documents first,
// then the files loaded, in the order they came. What needs the documents themselves (loading a
// file, page counts, the final check that both may be read with full rights) is the source's. The
// source keeps what it loaded until the comparison is over. GUI thread only.

#include <optional>
#include <string>
#include <vector>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/dialogs/skin/tool_tip_combo.h"

namespace Dialogs {

class CompareDocumentsDialog : public SkinDialog {
 public:
  static constexpr int kTemplateId = 5851;
  static constexpr int kFromBrowse = 5852, kFromList = 5853, kToBrowse = 5854, kToList = 5855;
  static constexpr int kFromFirst = 5856, kFromLast = 5857, kToFirst = 5858, kToLast = 5859;
  static constexpr int kFromGroup = 5860, kToGroup = 5861;
  static constexpr int kFromFirstLabel = 5862, kToFirstLabel = 5863, kFromLastLabel = 5864, kToLastLabel = 5865;
  // A page field is read as at most this many characters.
  static constexpr int kPageDigits = 9;
  enum Side { kFrom = 0, kTo = 1 };

  class Source {
   public:
    virtual ~Source() = default;
    // Loads a file for the lists; false (nothing listed) when it cannot be read.
    virtual bool LoadFile(const std::wstring& path) = 0;
    // The page count of an entry: an open document, then the loaded files.
    virtual int PageCount(int entry) = 0;
    // The file name of the loaded file `loaded` (0 for the first one loaded).
    virtual std::wstring LoadedFileName(int loaded) = 0;
    virtual bool FileExists(const std::wstring& path) = 0;
    // The PDF file the user picks; nothing when cancelled.
    virtual std::optional<std::wstring> Browse(Platform::Ui::Window* owner) = 0;
    // Makes an entry's document ready to compare (a changed open document through a copy of its
    // current state) and asks for its owner password where it has one; false when refused.
    virtual bool Resolve(int entry, Platform::Ui::Window* owner) = 0;
  };

  // The chosen entries and their pages (1-based; after OK no page is 0).
  struct Selection {
    int from = -1, firstFrom = 0, lastFrom = 0;
    int to = -1, firstTo = 0, lastTo = 0;
  };

  // `openTexts`: each open document's path, or its title when it has none.
  CompareDocumentsDialog(std::vector<std::wstring> openTexts, Source& source, Platform::Ui::Window* parent = nullptr);

  Selection GetSelection() const { return selection_; }
  int OpenCount() const { return static_cast<int>(openCount_); }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnEditChanged(int id) override;

 private:
  struct SideIds {
    int list, browse, first, last;
  };
  static SideIds IdsOf(Side side);
  void SelectDocument(int entry, Side side);
  void EnableSide(bool enabled, Side side);
  void AddDocumentFromFile(const std::wstring& path, Side side);
  void OnTextTyped(Side side);
  void OnBrowse(Side side);
  void ClampPageField(int field, Side side);
  int ReadPage(int field) const;
  bool ValidateAndResolve();

  std::vector<std::wstring> entries_;
  std::size_t openCount_;
  Source& source_;
  int index_[2] = {-1, -1};
  Selection selection_;
  // Set while the dialog itself changes a list or a field.
  bool updating_ = false;
  std::optional<ToolTipCombo> fromTip_, toTip_;
};

}  // namespace Dialogs
