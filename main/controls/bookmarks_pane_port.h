#pragma once
// The bookmarks pane of a document as its controller sees it: the window for the docking pane,
// and the re-attach after the document's outline was built anew (open, save, activation).
// GUI thread only.

#include <optional>

#include "common/math/point.h"

namespace Platform::Ui {
class Window;
}

namespace Controls {

class BookmarksPanePort {
 public:
  virtual ~BookmarksPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  // Lets go of the outline's items while the outline is built anew (a save runs meanwhile).
  virtual void Detach() = 0;
  // Shows the outline from its first item again and selects that item.
  virtual void Reattach() = 0;

  // Where a bookmark made from the document view goes: a point of a 0-based page, at a zoom
  // factor (1 for 100 %).
  struct Target {
    int page = -1;
    Math::Point point;
    float zoom = 1;
  };
  // A new bookmark before the top row (the only one of an empty outline) going to `target`;
  // without a target it has no action. One undo step.
  virtual void AddBookmarkAt(const std::optional<Target>& target) { (void)target; }
};

}  // namespace Controls
