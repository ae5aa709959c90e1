#include "main/panes/bookmarks/marked_bookmark_action.h"

#include "main/panes/bookmarks/bookmark_controller.h"
#include "main/panes/bookmarks/bookmarks_pane_view.h"

namespace Panes {

void MarkedBookmarkAction::Act() {
  const auto controller = controller_.lock();
  BookmarksPaneView* pane = controller ? controller->GetPane() : nullptr;
  if (!pane) return;
  pane->SelectItem(item_);
  pane->Redraw();
  controller->UpdatePropertiesView();
}

}  // namespace Panes
