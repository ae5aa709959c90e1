#pragma once
// Hosts a dialog view: hands it to the presenter, lets its caption areas drag it, and runs it
// modally over its parent until the view closes.

#include <boost/shared_ptr.hpp>

#include "panekit/interfaces/i_html_view_strategy.h"
#include "panekit/interfaces/i_presenter.h"
#include "panekit/view/html_view.h"
#include "webpane/i_modal_dialog.h"

namespace Webpane {

class ModalDialog : public IModalDialog {
 public:
  ModalDialog(boost::shared_ptr<Panekit::HtmlView> view, boost::shared_ptr<Panekit::IPresenter> presenter);
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;
  virtual ~ModalDialog() = default;

  int DoModal() override;
  void Close() override;
  int GetDialogResult() override;
  Panekit::WindowHandle GetWindowHandler() override { return window_; }
  int GetWidth() override { return width_; }
  int GetHeight() override { return height_; }

 private:
  Panekit::WindowHandle window_ = nullptr;
  Panekit::WindowHandle parentWindow_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  boost::shared_ptr<Panekit::HtmlView> view_;
  boost::shared_ptr<Panekit::IPresenter> presenter_;
  boost::shared_ptr<Panekit::IHtmlViewStrategy> moveStrategy_;
};

}  // namespace Webpane
