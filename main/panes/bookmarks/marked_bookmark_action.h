#pragma once
// The undo step that puts the bookmarks pane's selection back with an outline edit.

#include "main/panes/bookmarks/bookmark_view_action.h"

namespace Panes {

class MarkedBookmarkAction : public BookmarkViewAction {
 public:
  using BookmarkViewAction::BookmarkViewAction;

 protected:
  // Selects the item, repaints and shows its properties.
  void Act() override;
};

}  // namespace Panes
