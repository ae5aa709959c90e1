#include "main/frame/windows/frame_search_target.h"

#include "main/command/document_view_port.h"
#include "main/frame/windows/c_child_frame.h"
#include "main/frame/windows/child_document.h"

namespace Frame {

CChildFrame* FrameSearchTarget::Child() const { return services_.child ? services_.child(window_) : nullptr; }

Core::CCaret* FrameSearchTarget::GetCaret() {
  CChildFrame* child = Child();
  Command::DocumentViewPort* view = child ? child->Document().ActiveView() : nullptr;
  return view ? view->GetLoadedCaret() : nullptr;
}

std::wstring FrameSearchTarget::GetPathName() {
  CChildFrame* child = Child();
  return child ? child->Document().Title() : std::wstring();
}

int FrameSearchTarget::GetPageCount() {
  CChildFrame* child = Child();
  Command::DocumentViewPort* view = child ? child->Document().ActiveView() : nullptr;
  return view ? view->GetPageCount() : 0;
}

bool FrameSearchTarget::IsActive() { return services_.active && services_.active() == window_; }

void FrameSearchTarget::Activate() {
  if (Child() && services_.activate) services_.activate(window_);
}

void FrameSearchTarget::ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) {
  CChildFrame* child = Child();
  if (Command::DocumentViewPort* view = child ? child->Document().ActiveView() : nullptr)
    view->ShowSearchResult(result);
}

}  // namespace Frame
