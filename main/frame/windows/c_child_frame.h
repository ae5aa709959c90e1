#pragma once
// One document's window in the main frame's document area. It adds the " - SECURED" title
// suffix, and hands activation, closing and size changes on to the panes, the document and the
// main frame. GUI thread only.

#include <memory>
#include <string>

#include "platform/ui/child_frame.h"

namespace Frame {

class ChildDocument;
class MainFrame;

class CChildFrame {
 public:
  static constexpr wchar_t kSecuredSuffix[] = L" - SECURED";

  // Adds a new child frame to `frame`'s document area; `document` must outlive it.
  CChildFrame(MainFrame& frame, ChildDocument& document);
  ~CChildFrame();
  CChildFrame(const CChildFrame&) = delete;
  CChildFrame& operator=(const CChildFrame&) = delete;

  Platform::Ui::ChildFrame& Window() { return *window_; }
  ChildDocument& Document() { return document_; }

  // Sets the title from the document, with the suffix when it is loaded and secured.
  void OnUpdateFrameTitle(bool addToTitle);
  void OnMove();
  void OnSize();
  void OnChildActivate();
  // Asks the document; when it may close, the window leaves the area. False keeps it.
  bool OnClose();

 private:
  MainFrame& frame_;
  ChildDocument& document_;
  Platform::Ui::ChildFrame* window_ = nullptr;  // owned by the document area
};

}  // namespace Frame
