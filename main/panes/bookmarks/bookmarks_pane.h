#pragma once
// A document's bookmarks pane as its controller holds it: the pane's window and the controller
// of its rows, made together for the document and attached to its outline on request.

#include <memory>

#include "main/controls/bookmarks_pane_port.h"
#include "main/panes/bookmarks/bookmark_controller.h"
#include "main/panes/bookmarks/bookmarks_pane_view.h"

namespace Documents {
class DocumentController;
}

namespace Panes {

class BookmarksPane : public Controls::BookmarksPanePort {
 public:
  BookmarksPane(BookmarkController::Services services, BookmarksPaneView::Services paneServices,
                std::shared_ptr<Controls::TreeTextPainter> painter = nullptr,
                Controls::TreeView::Metrics metrics = Controls::TreeView::SystemMetrics());

  // The program's pane of a document: its outline, history, permissions, properties pane and
  // first view's action port; `image` loads the bookmark picture, `showProperties` brings the
  // frame's properties pane into view.
  static std::shared_ptr<BookmarksPane> Program(const std::weak_ptr<Documents::DocumentController>& document,
                                                std::function<void(Graphics::SmartBitmap&)> image,
                                                std::function<void()> showProperties);

  Platform::Ui::Window* GetWindow() override;
  void Detach() override;
  void Reattach() override;
  void AddBookmarkAt(const std::optional<Target>& target) override;

  BookmarksPaneView& View() { return *view_; }
  const std::shared_ptr<BookmarkController>& Controller() const { return controller_; }

 private:
  std::shared_ptr<BookmarksPaneView> view_;
  std::shared_ptr<BookmarkController> controller_;
};

}  // namespace Panes
