#include "main/panes/bookmarks/first_visible_bookmark_action.h"

#include "main/panes/bookmarks/bookmark_controller.h"
#include "main/panes/bookmarks/bookmarks_pane_view.h"

namespace Panes {

void FirstVisibleBookmarkAction::Act() {
  const auto controller = controller_.lock();
  BookmarksPaneView* pane = controller ? controller->GetPane() : nullptr;
  if (pane) pane->SetTopItem(item_);
}

}  // namespace Panes
