#pragma once
// The bookmarks pane of a document as its controller sees it: the window for the docking pane,
// and the re-attach after the document's outline was built anew (open, save, activation).
// GUI thread only.

namespace Platform::Ui {
class Window;
}

class BookmarksPanePort {
 public:
  virtual ~BookmarksPanePort() = default;
  virtual Platform::Ui::Window* GetWindow() = 0;
  // Lets go of the outline's items while the outline is built anew (a save runs meanwhile).
  virtual void Detach() = 0;
  // Shows the outline from its first item again and selects that item.
  virtual void Reattach() = 0;
};
