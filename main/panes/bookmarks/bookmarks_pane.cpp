#include "main/panes/bookmarks/bookmarks_pane.h"

#include "common/localization/localization_manager.h"
#include "core/document/history/action_history.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"
#include "platform/ui/leave_watch.h"
#include "platform/ui/modal.h"

namespace Panes {

BookmarksPane::BookmarksPane(BookmarkController::Services services, BookmarksPaneView::Services paneServices,
                             std::shared_ptr<Controls::TreeTextPainter> painter, Controls::TreeView::Metrics metrics)
    : view_(std::make_shared<BookmarksPaneView>(std::move(paneServices), std::move(painter), metrics)),
      controller_(std::make_shared<BookmarkController>(std::move(services), view_)) {}

Platform::Ui::Window* BookmarksPane::GetWindow() { return &view_->GetWindow(); }

void BookmarksPane::Detach() { view_->SetController(nullptr); }

void BookmarksPane::Reattach() { view_->SetController(controller_); }

void BookmarksPane::AddBookmarkAt(const std::optional<Target>& target) { controller_->AddBookmarkAtPoint(target); }

std::shared_ptr<BookmarksPane> BookmarksPane::Program(const std::weak_ptr<Documents::DocumentController>& weak,
                                                      std::function<void(Graphics::SmartBitmap&)> image,
                                                      std::function<void()> showProperties) {
  const auto text = [](const std::wstring& key) { return Common::LocalizationManager::Instance().GetString(key); };
  BookmarkController::Services services;
  services.document = [weak]() -> Core::Document* {
    const auto controller = weak.lock();
    return controller && controller->IsLoaded() && !controller->IsBusy() ? controller->GetDocument() : nullptr;
  };
  services.markModified = [weak] {
    if (const auto controller = weak.lock(); controller && controller->GetDocument())
      controller->GetDocument()->SetModifiedFlag(true);
  };
  services.refresh = [](int command) { Command::ActionRegistry::Refresh(command); };
  services.notify = [](int group) { Command::ActionRegistry::Notify(group); };
  services.runActions = [weak](const std::vector<std::shared_ptr<Core::PDFAction>>& actions) {
    const auto controller = weak.lock();
    if (!controller) return;
    bool ran = false;
    // The first view shows the document; the others follow it.
    controller->ForEachView([&](Documents::DocumentViewLink& view) {
      if (!ran) view.RunActions(actions);
      ran = true;
    });
  };
  services.pickDestination = [weak](std::shared_ptr<Core::PDFActionTree> actions, std::function<void(bool)> ended) {
    const auto controller = weak.lock();
    Documents::DocumentViewLink* first = nullptr;
    if (controller)
      controller->ForEachView([&](Documents::DocumentViewLink& view) {
        if (!first) first = &view;
      });
    if (first)
      first->PickDestination(std::move(actions), std::move(ended));
    else if (ended)
      ended(false);
  };
  services.propertiesView = [weak]() -> std::shared_ptr<Controls::PropertiesPanePort> {
    const auto controller = weak.lock();
    return controller ? controller->GetPropertiesView() : nullptr;
  };
  services.isAllowed = [weak](unsigned kind, bool report) {
    const auto controller = weak.lock();
    return controller && controller->GetPermissions().IsAllowed(kind, report);
  };
  services.textOf = text;
  services.loadImage = std::move(image);
  services.showProperties = std::move(showProperties);

  BookmarksPaneView::Services pane;
  // The document view's undo and redo keys run the commands.
  pane.undo = [] { Command::ActionRegistry::Run(CommandId::kUndo); };
  pane.redo = [] { Command::ActionRegistry::Run(CommandId::kRedo); };
  pane.emptyText = [text] { return text(L"IDS_REPORT_CONTROL_NO_ITEM"); };
  pane.connectLanguageChanged = [](std::function<void()> listener) {
    return Common::LocalizationManager::Instance().ConnectLanguageChanged(std::move(listener));
  };
  pane.faceName = [] { return Dialogs::UIFontProvider::GetCurrentFaceName(); };
  auto made = std::make_shared<BookmarksPane>(std::move(services), std::move(pane));
  BookmarksPaneView* view = &made->View();
  made->controller_->SetPopupMenu([view](const Platform::Ui::Menu& menu, Math::IntegerPoint client) {
    const Math::IntegerPoint at = Platform::Ui::ClientToScreen(view->GetWindow(), client);
    return Platform::Ui::Modal::PopupMenu(menu, at.x, at.y);
  });
  return made;
}

}  // namespace Panes
