#pragma once
// The base of the dialogs that work on a set of pages: it owns one page-range panel, places it in
// itself at initialisation and hands out the chosen zero-based page indices. GUI thread only.

#include <vector>

#include "main/dialogs/pages/operations/pages_range_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Dialogs {

class RangeDialogOwner : public SkinDialog {
 public:
  RangeDialogOwner(int pageCount, int currentPage, const Platform::Ui::DialogTemplate& layout, int hintId,
                   Platform::Ui::Window* parent = nullptr);
  ~RangeDialogOwner() override;

  // Places the panel at (x, y) of the client area, with "All pages" or in its compact form, and
  // with `caption` over it in place of "Range" when not empty. Called from OnInitDialog.
  void CreateRangeControl(int x, int y, bool allPages, const std::wstring& caption = {});
  // The chosen pages; read after the dialog closed with OK, before it is destroyed.
  const std::vector<unsigned>& GetPageRange();
  int GetPageCount() const { return panel_.PageCount(); }

  PagesRangeDialog& RangePanel() { return panel_; }

 private:
  PagesRangeDialog panel_;
};

}  // namespace Dialogs
