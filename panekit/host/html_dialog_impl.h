#pragma once
// Runs a view modally over an owner: the owner takes no input meanwhile, the view's window is sized
// to its page's narrowest layout, centred on the owner, and the run ends when the window goes. The
// view's dialog result is the answer. The view's own window is the dialog: a caption area drags it.

#include <boost/shared_ptr.hpp>

#include "panekit/view/html_view.h"
#include "panekit/view/window_style.h"

namespace Panekit {

class HtmlDialogImpl {
 public:
  HtmlDialogImpl(boost::shared_ptr<HtmlView> view, WindowHandle owner);
  HtmlDialogImpl(const HtmlDialogImpl&) = default;
  HtmlDialogImpl& operator=(const HtmlDialogImpl&) = default;
  virtual ~HtmlDialogImpl();

  // Shows the view and runs until its window is gone; the view's dialog result. GUI thread.
  virtual int ModalLoop();

  void SetStyles(WindowStyle::Bits style, WindowStyle::Bits exStyle);
  // Asks the view to close, as its close box does.
  void Close();
  // Sizes the window to the page, centres it and shows the view.
  void Positioning();
  // Centres the dialog on `center` (null: its owner) within the work area of the nearest screen,
  // kept inside that area; whether the window was moved.
  int CenterWindow(WindowHandle center);

  WindowHandle DialogWindow() const { return dialogWindow_; }

 private:
  WindowStyle::Bits style_ = 0x96000000;
  WindowStyle::Bits exStyle_ = 0;
  WindowHandle dialogWindow_ = nullptr;
  WindowHandle ownerWindow_ = nullptr;
  boost::shared_ptr<HtmlView> view_;
};

}  // namespace Panekit
