/*
 * Makes, hands out and drops the thumbnail views, kept in `entries_` by document controller. A
 * request first clears entries whose controller has gone, then returns the matching view or builds
 * a new one with its page source, its own copy of the services and a subscription to page-list
 * changes. Callbacks hold raw pointers to an entry, so an entry's address and the order in which
 * its parts go matter throughout. Repaints come from finished thumbnails and from the page watch,
 * new layouts from the page-list signal.
 */
#include "main/panes/thumbnails/thumbnail_pane.h"

#include <algorithm>

#include <boost/signals2/connection.hpp>

#include "common/localization/localization_manager.h"
#include "core/document/document/document.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/controls/action_control.h"
#include "main/panes/thumbnails/thumbnail_page_source.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/modal.h"
#include "platform/ui/scroll_view_window.h"

namespace Panes {

// Held by unique_ptr so that its address stays the same when the vector grows or erases: the
// callbacks capture that address. Members are destroyed in reverse order, so `alive` goes first,
// then the connection, then the view.
struct ThumbnailPane::Entry {
  std::weak_ptr<View::ViewDocumentController> controller;
  Core::Document* document = nullptr;
  std::unique_ptr<View::PagesPreview> preview;
  // A change of the page list (undo too) lays the thumbnails out anew, on the GUI thread.
  boost::signals2::scoped_connection pagesChanged;
  // A token for posted layouts: they hold it weakly and do nothing once the entry has gone.
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// The page box's command is refreshed whenever a document view's current page changes; its
// news repaints the thumbnails.
class ThumbnailPane::PageWatch : public Command::ActionControl {
 public:
  explicit PageWatch(ThumbnailPane& pane) : ActionControl(CommandId::kGoToPage), pane_(pane) { Attach(); }
  // Only the refresh news matters here; the command's enabled, checked and shown states have
  // nothing to act on.
  void Enable() override {}
  void Disable() override {}
  void Check() override {}
  void Uncheck() override {}
  void Show() override {}
  void Hide() override {}
  void Refresh(const Command::ActionParams&) override { pane_.RefreshCurrentPage(); }

 private:
  ThumbnailPane& pane_;
};

ThumbnailPane::ThumbnailPane(View::PagesPreview::Services services, CurrentPageOf currentPageOf)
    : services_(std::move(services)), currentPageOf_(std::move(currentPageOf)) {
  if (currentPageOf_) pageWatch_ = std::make_unique<PageWatch>(*this);
}

// The views go before the entries that their thumbnail news refers to.
ThumbnailPane::~ThumbnailPane() {
  // The watch refers to this pane, so it goes before anything it could repaint.
  pageWatch_.reset();
  for (auto& entry : entries_) entry->preview.reset();
}

void ThumbnailPane::RefreshCurrentPage() {
  for (auto& entry : entries_)
    if (entry->preview) entry->preview->Invalidate();
}

View::PagesPreview::Services ThumbnailPane::ProgramServices(bool hiddenMode) {
  View::PagesPreview::Services services;
  services.runCommand = [](int command, const Command::ActionParams& params) {
    Command::ActionRegistry::RunWith(command, params);
  };
  services.popupMenu = [](const Platform::Ui::Menu& menu, int x, int y) {
    return Platform::Ui::Modal::PopupMenu(menu, x, y);
  };
  services.text = [](int id) { return Common::LocalizationManager::Instance().LoadStringById(id); };
  // Widens byte by byte, which is right for ASCII keys only.
  services.keyText = [](const std::string& key) {
    return Common::LocalizationManager::Instance().GetString(std::wstring(key.begin(), key.end()));
  };
  services.hiddenMode = hiddenMode;
  return services;
}

View::PagesPreview* ThumbnailPane::GetPagesPreview(const Document& document) {
  if (!document.controller || !document.document) return nullptr;
  DropClosed();
  const auto same = [&](const std::unique_ptr<Entry>& entry) {
    return entry->controller.lock() == document.controller;
  };
  const auto found = std::find_if(entries_.begin(), entries_.end(), same);
  if (found != entries_.end()) {
    if ((*found)->document == document.document) return (*found)->preview.get();
    // The controller has moved to another document. Erasing destroys the old view, so a pointer
    // returned earlier for it is no longer valid.
    entries_.erase(found);
  }
  auto entry = std::make_unique<Entry>();
  Entry* made = entry.get();
  made->controller = document.controller;
  made->document = document.document;
  // Each finished thumbnail repaints the view; the news stops with the view's page source.
  auto pages = std::make_shared<ThumbnailPageSource>(*document.document, [made] {
    if (made->preview) made->preview->Invalidate();
  });
  // A copy, because the current page and screen point below belong to this view alone.
  View::PagesPreview::Services services = services_;
  if (currentPageOf_) services.currentPage = [query = currentPageOf_, core = document.document] { return query(core); };
  services.toScreen = [made](int& x, int& y) {
    const Math::IntegerPoint point = Platform::Ui::ClientToScreen(made->preview->Window(), Math::IntegerPoint{x, y});
    x = point.x;
    y = point.y;
  };
  made->preview = std::make_unique<View::PagesPreview>(document.controller, std::move(services), std::move(pages));
  made->preview->Window().Hide();
  // The signal below reports only later changes, so the first layout is asked for here.
  made->preview->Relayout();
  made->pagesChanged = document.document->ConnectPagesChanged([made, alive = std::weak_ptr<int>(made->alive)] {
    const auto relayout = [made, alive] {
      if (alive.lock() && made->preview) made->preview->Relayout();
    };
    // On another thread the layout is posted, and the entry may go before it runs; `alive` is
    // therefore tested before `made` is touched.
    if (Platform::Ui::GuiThread::IsCurrent()) {
      relayout();
    } else {
      Platform::Ui::GuiThread::Post(relayout);
    }
  });
  entries_.push_back(std::move(entry));
  return made->preview.get();
}

Platform::Ui::Window* ThumbnailPane::ViewFor(const Document& document) {
  View::PagesPreview* preview = GetPagesPreview(document);
  return preview ? &preview->Window() : nullptr;
}

void ThumbnailPane::DropClosed() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& entry) { return entry->controller.expired(); });
}

}  // namespace Panes
