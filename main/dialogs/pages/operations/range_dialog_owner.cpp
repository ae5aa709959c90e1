/*
 * Sets up the embedded range panel in its full or compact form and brings its selection up to date
 * whenever the pages are asked for.
 */
#include "main/dialogs/pages/operations/range_dialog_owner.h"

namespace Dialogs {

RangeDialogOwner::RangeDialogOwner(int pageCount, int currentPage, const Platform::Ui::DialogTemplate& layout,
                                   int hintId, Platform::Ui::Window* parent)
    : SkinDialog(layout, parent), panel_(pageCount, currentPage, hintId, this) {}

// The panel is a member and is destroyed before the base class, so its item has to go first.
RangeDialogOwner::~RangeDialogOwner() { RemoveItem(PagesRangeDialog::TemplateId); }

void RangeDialogOwner::CreateRangeControl(int x, int y, bool allPages, const std::wstring& caption) {
  // Comes first, as it writes the standard "Range" caption over any set earlier.
  panel_.Initialize();
  const PagesRangeDialog::Sizes& sizes = PagesRangeDialog::ScreenSizes();
  if (!allPages) panel_.MakeCompact();
  const int height = allPages ? sizes.fullHeight : sizes.compactHeight;
  panel_.SetClientSize(sizes.width, height);
  if (!caption.empty()) panel_.SetRangeCaption(caption);
  EmbedWindow(PagesRangeDialog::TemplateId, panel_, {x, y, x + sizes.width, y + height});
}

const std::vector<unsigned>& RangeDialogOwner::GetPageRange() {
  // Text put in without typing (pasted) counts too.
  if (panel_.IsInitialized()) panel_.OnRangeTextChanged();
  return panel_.Selection();
}

}  // namespace Dialogs
