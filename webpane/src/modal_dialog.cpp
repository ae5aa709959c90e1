#include "webpane/modal_dialog.h"

#include <boost/make_shared.hpp>

#include "panekit/host/html_dialog_impl.h"
#include "panekit/host/html_move_window_strategy2.h"

namespace Webpane {

ModalDialog::ModalDialog(boost::shared_ptr<Panekit::HtmlView> view, boost::shared_ptr<Panekit::IPresenter> presenter)
    : view_(std::move(view)), presenter_(std::move(presenter)) {
  window_ = view_->GetWindowHandler();
  parentWindow_ = view_->GetParentWindowHandler();
  // The presenter connects to the view's signals before anything is shown.
  if (presenter_) presenter_->SetView(boost::shared_ptr<Panekit::IView>(view_, view_.get()));
  moveStrategy_ = boost::make_shared<Panekit::HtmlMoveWindowStrategy2>();
  view_->AddStrategy(moveStrategy_);
  width_ = view_->PageMinWidth();
  height_ = view_->PageMinHeight(width_);
}

int ModalDialog::DoModal() {
  // The host disables the parent, sizes the window to the page, centres it and runs until it goes.
  Panekit::HtmlDialogImpl host(view_, parentWindow_);
  host.ModalLoop();
  view_->Destroy();
  return view_->GetDialogResult();
}

void ModalDialog::Close() {
  // The result stays what the view has: a close of the dialog is neither accept nor cancel.
  view_->Close(view_->GetDialogResult());
}

int ModalDialog::GetDialogResult() { return view_->GetDialogResult(); }

}  // namespace Webpane
