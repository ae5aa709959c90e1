#include "welcomer/main_view.h"

#include "welcomer/presenter_holder.h"
#include "welcomer/view_controller_impl.h"

namespace Welcomer {

MainView::MainView(const Parameters& parameters) : Panekit::HtmlCompositeView(L"main.html", parameters) {
  AddStrategy(ViewControllerImpl::Instance().GetMoveWindowStrategy(true));
  SetTitleFromHtml();
}

boost::signals2::connection MainView::AttachOnPrevious(const std::function<void()>& slot) {
  return onPrevious_.connect(slot);
}
boost::signals2::connection MainView::AttachOnNext(const std::function<void()>& slot) { return onNext_.connect(slot); }
boost::signals2::connection MainView::AttachOnHome(const std::function<void()>& slot) { return onHome_.connect(slot); }
boost::signals2::connection MainView::AttachOnClose(const std::function<void()>& slot) {
  return onClose_.connect(slot);
}
boost::signals2::connection MainView::AttachOnMinimize(const std::function<void()>& slot) {
  return onMinimize_.connect(slot);
}

void MainView::Minimize() { Panekit::HtmlCompositeView::Minimize(); }

void MainView::Close() {
  Panekit::HtmlCompositeView::Close();
  ViewControllerImpl::Instance().ReleaseViews();
  PresenterHolder::Instance().Clear();
}

void MainView::OnClose() {
  Panekit::HtmlCompositeView::OnClose();
  // Closed by the window system (or by the end signal): the pages go too, so that the loop ends.
  if (!ViewControllerImpl::Instance().GetPages().empty()) {
    ViewControllerImpl::Instance().ReleaseViews();
    PresenterHolder::Instance().Clear();
  }
}

void MainView::SetTitle(const std::wstring& text) {
  jquery::object title = query("#main-title");
  if (title.size() != 0) title.html(text, 0);
  UpdateWindow();
}

int MainView::HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) {
  if (params.cmd != Panekit::BehaviorEvent::ButtonClick) return 0;
  const jquery::object clicked(params.heTarget.IsNull() ? element : params.heTarget);
  if (clicked.size() == 0) return 0;
  if (clicked.test(".home")) {
    onHome_();
  } else if (clicked.test(".previous")) {
    onPrevious_();
  } else if (clicked.test(".next")) {
    onNext_();
  } else if (clicked.test(".minimize")) {
    onMinimize_();
  } else if (clicked.test(".close")) {
    onClose_();
  }
  return 0;
}

}  // namespace Welcomer
