#include "main/frame/windows/c_child_frame.h"

#include "main/dialogs/files/select_destination_dialog.h"
#include "main/frame/windows/child_document.h"
#include "main/frame/windows/main_frame.h"

namespace Frame {

CChildFrame::CChildFrame(MainFrame& frame, ChildDocument& document) : frame_(frame), document_(document) {
  auto window = std::make_unique<Platform::Ui::ChildFrame>(document_.Title());
  window_ = window.get();
  // The active view lays out again when its frame moves.
  window_->onMove = [this] { OnMove(); };
  // Known to the frame before the area activates it.
  frame_.AttachChild(*this);
  frame_.Window().Documents().Add(std::move(window));
  OnUpdateFrameTitle(true);
}

CChildFrame::~CChildFrame() {
  window_->onMove = nullptr;
  frame_.DetachChild(*this);
  Platform::Ui::DocumentArea& area = frame_.Window().Documents();
  // The area activates the next child, or reports that none is left.
  if (area.IndexOf(window_) >= 0) area.Remove(window_);
  window_ = nullptr;
}

void CChildFrame::OnUpdateFrameTitle(bool addToTitle) {
  std::wstring title = document_.Title();
  if (addToTitle && document_.IsLoaded() && document_.IsSecured()) title += kSecuredSuffix;
  window_->SetTitle(title);
  frame_.Window().Documents().UpdateTitle(window_);
  if (frame_.Window().Documents().Active() == window_) frame_.RefreshTitle();
}

void CChildFrame::OnMove() { frame_.RelayoutActiveView(true); }

void CChildFrame::OnSize() { frame_.RelayoutActiveView(true); }

void CChildFrame::OnChildActivate() {
  frame_.RefreshForActiveDocument();
  document_.AttachPanes();
}

bool CChildFrame::OnClose() {
  // A link's destination being picked: the close ends the pick and the link's dialog comes back.
  if (Dialogs::SelectDestinationDialog::CancelActivePick()) return false;
  if (!document_.QueryClose()) return false;
  frame_.CentreStatusBarGroup();
  return true;
}

}  // namespace Frame
