#pragma once
// The contents of the page-thumbnail pane: one thumbnail view per open document, made hidden on
// the first request for it and fed by that document's thumbnail thread. The pane shows the view
// of the active document; the views of closed documents go at the next request. The cell of
// the page its document's view shows as current is marked, and moves when that view's page
// number changes (the pane follows the page box's command). GUI thread only.

#include <functional>
#include <memory>
#include <vector>

#include "main/view/pages/pages_preview.h"

namespace Core {
class Document;
}

namespace Platform::Ui {
class Window;
}

namespace Panes {

class ThumbnailPane {
 public:
  // A document as the pane sees it: its controller, which the view holds weakly, and the core
  // document whose pages it draws. Either null: no document.
  struct Document {
    std::shared_ptr<View::ViewDocumentController> controller;
    Core::Document* document = nullptr;
  };

  // The 1-based current page of the view that shows the core document; 0 for none.
  using CurrentPageOf = std::function<int(const Core::Document* document)>;

  // `services` reach every view; the menu's screen point, owner and current page are each view's
  // own, the last asked of `currentPageOf`.
  explicit ThumbnailPane(View::PagesPreview::Services services, CurrentPageOf currentPageOf = {});
  ~ThumbnailPane();
  ThumbnailPane(const ThumbnailPane&) = delete;
  ThumbnailPane& operator=(const ThumbnailPane&) = delete;

  // The program's services: commands through the registry, the menu through the modal entry,
  // texts through the localisation manager.
  static View::PagesPreview::Services ProgramServices(bool hiddenMode);

  // The document's view, made on first request; null without a document. A controller that now
  // shows another core document gets a new view.
  View::PagesPreview* GetPagesPreview(const Document& document);
  // The view's window for the pane.
  Platform::Ui::Window* ViewFor(const Document& document);
  // Drops the views whose controller has gone; their windows must no longer be in the pane.
  void DropClosed();
  std::size_t GetViewCount() const { return entries_.size(); }
  // Repaints the views, so that the current page's mark follows the document views.
  void RefreshCurrentPage();

 private:
  struct Entry;
  class PageWatch;

  View::PagesPreview::Services services_;
  CurrentPageOf currentPageOf_;
  std::unique_ptr<PageWatch> pageWatch_;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace Panes
