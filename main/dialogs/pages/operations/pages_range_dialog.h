#pragma once
// The page-range panel that every dialog working on a set of pages embeds: "All pages", "Current
// page", "First page", "Last page" or a typed range (the keys a page-range edit takes), turned into
// zero-based page indices in the order produced (duplicates stay; the host decides whether it
// accepts them). A borderless child
// dialog placed in its host by RangeDialogOwner; it reports no error itself. GUI thread only.

#include <string>
#include <vector>

#include "main/controls/edits/page_range_edit.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class PagesRangeDialog : public SkinDialog {
 public:
  static constexpr int TemplateId = 9000;
  static constexpr int AllPagesId = 9001, CurrentPageId = 9002, FirstPageId = 9003, LastPageId = 9004;
  static constexpr int RangeChoiceId = 9005, RangeTextId = 9006, HintId = 9007, GroupId = 9008;
  // The compact form (without "All pages"): the frame's loss of height and the other controls'
  // move up, in plain pixels whatever the resolution.
  static constexpr int CompactGroupShrink = 30, CompactShift = 23;
  // Hint texts of the hosts.
  static constexpr int ListHintId = 60434, SingleRangeHintId = 10401;

  // Panel sizes in pixels for a screen resolution (dots per inch across and down).
  struct Sizes {
    int width = 0;
    int fullHeight = 0;  // with "All pages"
    int compactHeight = 0;  // without
  };
  static Sizes SizesFor(int dpiX, int dpiY);
  // The sizes for the screen, computed on first use.
  static const Sizes& ScreenSizes();

  // `host` is the dialog the panel is placed in (it gets Enter's and Esc's commands).
  PagesRangeDialog(int pageCount, int currentPage, int hintId, Platform::Ui::Dialog* host);

  // Sets the panel up once its window is placed: texts, "Current page" chosen, the selection.
  void Initialize();
  void SetRangeCaption(const std::wstring& text);
  // Hides "All pages" and draws the rest closer together.
  void MakeCompact();
  bool IsCompact() const { return compact_; }

  // A click on one of the five choices.
  void OnChoiceClicked(int id);
  // The range text changed: with the range choice made, the selection follows the text.
  void OnRangeTextChanged();

  const std::vector<unsigned>& Selection() const { return selection_; }
  int PageCount() const { return pageCount_; }
  bool IsInitialized() const { return initialized_; }

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override {}

 private:
  // What the range text takes as it is typed.
  Controls::PageRangeEdit rangeEdit_;
  int pageCount_;
  int currentPage_;
  std::vector<unsigned> selection_;
  int hintId_;
  Platform::Ui::Dialog* host_;
  bool compact_ = false;
  bool initialized_ = false;
};

}  // namespace Dialogs
