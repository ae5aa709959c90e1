/*
 * Lets the search pane work with a document window that may close at any time. The window pointer
 * serves only as a key: calls that need the document look the child frame up afresh through the
 * services, and go on to the text or navigation port of its active view.
 */
#include "main/frame/windows/frame_search_target.h"

#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/frame/windows/c_child_frame.h"
#include "main/frame/windows/child_document.h"

namespace Frame {

// Null when the window has closed or no lookup was supplied. Callers must not keep the result
// between calls.
CChildFrame* FrameSearchTarget::Child() const { return services_.child ? services_.child(window_) : nullptr; }

Core::CCaret* FrameSearchTarget::GetCaret() {
  CChildFrame* child = Child();
  Command::ViewTextPort* text = child ? child->Document().ActiveView().text : nullptr;
  return text ? text->GetLoadedCaret() : nullptr;
}

std::wstring FrameSearchTarget::GetPathName() {
  CChildFrame* child = Child();
  return child ? child->Document().Title() : std::wstring();
}

int FrameSearchTarget::GetPageCount() {
  CChildFrame* child = Child();
  Command::ViewNavigationPort* pages = child ? child->Document().ActiveView().navigation : nullptr;
  return pages ? pages->GetPageCount() : 0;
}

// Compares pointers only, so the window itself is never touched.
bool FrameSearchTarget::IsActive() { return services_.active && services_.active() == window_; }

void FrameSearchTarget::Activate() {
  if (Child() && services_.activate) services_.activate(window_);
}

// The hit is dropped without notice when the window or its text view is gone.
void FrameSearchTarget::ShowSearchResult(const std::shared_ptr<Core::SearchResult>& result) {
  CChildFrame* child = Child();
  if (Command::ViewTextPort* text = child ? child->Document().ActiveView().text : nullptr)
    text->ShowSearchResult(result);
}

}  // namespace Frame
