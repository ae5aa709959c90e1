/*
 * Answers a document view's requests by passing them to the main frame, the document's controller,
 * the stored settings or static helpers. The controller is held weakly and locked anew for each
 * call that needs it, so this object does not keep a document alive. Once the controller has gone,
 * no operation is allowed and relayouts do nothing.
 */
#include "main/frame/windows/frame_view_host.h"

#include "common/product_name.h"
#include "main/command/actions/frame_accessors.h"
#include "main/dialogs/actions/link_opener.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_view_link.h"
#include "main/frame/windows/main_frame.h"
#include "main/panes/lists/pane_manager.h"
#include "main/ribbon/bar/command_icons.h"

namespace Frame {

bool FrameViewHost::IsHiddenMode() const { return frame_.IsHiddenMode(); }

int FrameViewHost::GetMeasurementUnit() const { return Command::GetMeasurementUnit(); }

bool FrameViewHost::IsFrameFullScreen() const { return frame_.IsFullScreen(); }

void FrameViewHost::SetFrameFullScreen(bool on) {
  // The frame offers a toggle, not a setter: without the comparison, asking twice for full screen
  // would leave it again.
  if (on != frame_.IsFullScreen()) frame_.ToggleFullScreen();
}

bool FrameViewHost::IsAllowed(int operation, bool report) {
  const auto controller = controller_.lock();
  return controller && controller->GetPermissions().IsAllowed(static_cast<unsigned>(operation), report);
}

void FrameViewHost::RepaintViews() { RelayoutViews(); }

void FrameViewHost::RelayoutViews() {
  if (const auto controller = controller_.lock())
    controller->ForEachView([](Documents::DocumentViewLink& view) { view.Relayout(); });
}

void FrameViewHost::ShowCaretTextProperties() { frame_.ShowCaretTextAttributes(); }

void FrameViewHost::ShellOpen(const std::wstring& address) { Message::OpenLink(address); }

void FrameViewHost::OpenPropertiesPane() {
  // The frame may have no pane manager, and then the request is dropped.
  if (Panes::PaneManager* panes = frame_.GetPaneManager()) panes->OpenIfClosed(Panes::PaneManager::kProperties);
}

bool FrameViewHost::LoadPicture(int id, Graphics::SmartBitmap& picture) {
  // The second source is asked, at 32 pixels, when the first has no picture for the id.
  return Ribbon::CommandIcons::LoadPicture(id, picture) || Ribbon::CommandIcons::Load(id, 32, picture);
}

void FrameViewHost::ShowBookFailure() {
  Message::Show(Common::kProductNameW, L"There is not enough memory to show the pages as a book.", Message::Id::Ok,
                Message::Icon::Error, nullptr);
}

}  // namespace Frame
