#pragma once
// The undo step that puts the bookmarks pane's top row back with an outline edit.

#include "main/panes/bookmarks/bookmark_view_action.h"

namespace Panes {

class FirstVisibleBookmarkAction : public BookmarkViewAction {
 public:
  using BookmarkViewAction::BookmarkViewAction;

 protected:
  // Makes the item the top row.
  void Act() override;
};

}  // namespace Panes
