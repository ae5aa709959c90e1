/*
 * Joins one document's controller to its window in the main frame, and answers what the child
 * frame and the panes ask about that document. The controller is held weakly: each query locks it
 * for the length of the call and gives an empty answer once it has gone. Queries can also arrive
 * while the window is being built or taken down, so the methods that can run then check the view
 * or the child frame first.
 */
#include "main/frame/windows/document_frame.h"

#include "main/panes/lists/pane_manager.h"

#include "main/document/controller/document_controller.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/frame_view_host.h"
#include "main/frame/windows/main_frame.h"

namespace Frame {

// The order counts. Making the child frame already calls back into this object for the title and
// the loaded and secured states, so controller_ is set before it. view_ is still null during those
// calls.
DocumentFrame::DocumentFrame(MainFrame& frame, const std::shared_ptr<Documents::DocumentController>& controller)
    : frame_(frame), controller_(controller) {
  child_ = std::make_unique<CChildFrame>(frame_, *this);
  view_ =
      std::make_unique<Documents::DocumentViewBinding>(controller, std::make_shared<FrameViewHost>(frame_, controller));
  Platform::Ui::ScrollViewWindow& window = view_->GetView().GetWindow();
  child_->Window().ShowContent(window);
  window.SetFocus();
}

// reset() clears the pointer before it destroys the object, so a call that comes back during the
// teardown finds view_ null and does nothing.
DocumentFrame::~DocumentFrame() {
  view_.reset();
  child_.reset();
}

void DocumentFrame::Activate() {
  frame_.Window().Documents().Activate(&child_->Window());
  view_->GetView().GetWindow().SetFocus();
}

void DocumentFrame::RefreshTitle() {
  child_->OnUpdateFrameTitle(true);
  // The file-open road refreshes the title once the file is in: the panes can show it now (once;
  // later activations attach them anyway).
  if (panesAttached_ || !IsLoaded()) return;
  // Set before the refresh, so a title refresh that it causes stops at the check above. It is also
  // set when another window is active; this document's panes then come with its next activation.
  panesAttached_ = true;
  if (frame_.Window().Documents().Active() == &child_->Window()) frame_.RefreshForActiveDocument();
}

// Doesn't ask whether the document is loaded, unlike the attachments and the panes chosen by
// number.
Platform::Ui::Window* DocumentFrame::PropertiesWindow() {
  const auto controller = controller_.lock();
  const auto pane = controller ? controller->GetPropertiesView() : nullptr;
  return pane ? pane->GetWindow() : nullptr;
}

Platform::Ui::Window* DocumentFrame::BookmarksWindow() {
  const auto controller = controller_.lock();
  const auto pane = controller ? controller->GetBookmarksPaneView() : nullptr;
  return pane ? pane->GetWindow() : nullptr;
}

Platform::Ui::Window* DocumentFrame::AttachmentsWindow() {
  const auto controller = controller_.lock();
  // Made once the document is loaded: it is filled from the document's attachments.
  const auto pane = controller && IsLoaded() ? controller->GetAttachmentView() : nullptr;
  return pane ? pane->GetWindow() : nullptr;
}

void DocumentFrame::SetActive(bool active) {
  if (view_) view_->SetAnnotationsActive(active);
}

// Knows four panes: comments, links, signatures and layers. Any other number gives null, as does a
// document that isn't loaded yet.
Platform::Ui::Window* DocumentFrame::PaneWindow(int id) {
  const auto controller = controller_.lock();
  if (!controller || !IsLoaded()) return nullptr;
  if (id == Panes::PaneManager::kComments) {
    const auto pane = controller->GetCommentsListView();
    return pane ? pane->GetWindow() : nullptr;
  }
  if (id == Panes::PaneManager::kLinks) {
    const auto pane = controller->GetLinksView();
    return pane ? pane->GetWindow() : nullptr;
  }
  if (id == Panes::PaneManager::kSignatures) {
    const auto pane = controller->GetSignaturesView();
    return pane ? pane->GetWindow() : nullptr;
  }
  if (id == Panes::PaneManager::kLayers) {
    const auto pane = controller->GetLayersView();
    return pane ? pane->GetWindow() : nullptr;
  }
  return nullptr;
}

Panes::ThumbnailPane::Document DocumentFrame::PaneDocument() const {
  // The window is activated while its view is still being made.
  if (!view_ || !IsLoaded()) return {};
  return {view_->GetViewSource(), view_->GetCoreDocument()};
}

std::wstring DocumentFrame::Title() const {
  const auto controller = controller_.lock();
  return controller && controller->GetDocument() ? controller->GetDocument()->GetTitle() : std::wstring();
}

bool DocumentFrame::IsLoaded() const {
  const auto controller = controller_.lock();
  return controller && controller->IsLoaded();
}

// The loaded check comes before GetDocument(), whose result is used here without a null check.
bool DocumentFrame::IsSecured() const {
  const auto controller = controller_.lock();
  return controller && controller->IsLoaded() && controller->GetDocument()->IsEncrypted();
}

// With the controller gone there is nothing left to save, so the window may close.
bool DocumentFrame::QueryClose() {
  const auto controller = controller_.lock();
  return !controller || controller->SaveModified();
}

Platform::Ui::WindowId DocumentFrame::ChildWindowId() const {
  return child_ ? child_->Window().Id() : Platform::Ui::WindowId{};
}

// Empty until the constructor has put the view's window into the child frame, and again once the
// child frame has gone.
Platform::Ui::WindowId DocumentFrame::ViewWindowId() const {
  if (!child_ || !child_->Window().Content()) return {};
  return child_->Window().Content()->Id();
}

}  // namespace Frame
