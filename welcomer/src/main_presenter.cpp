#include "welcomer/main_presenter.h"

#include "welcomer/main_view.h"
#include "welcomer/view_controller_impl.h"

namespace Welcomer {

MainPresenter::MainPresenter() : view_(ViewControllerImpl::Instance().GetMainView()) {
  if (!view_) return;
  view_->AttachOnHome([this] { OnHome(); });
  view_->AttachOnNext([this] { OnNext(); });
  view_->AttachOnPrevious([this] { OnPrevious(); });
  view_->AttachOnClose([this] { OnClose(); });
  view_->AttachOnMinimize([this] { OnMinimize(); });
  SetTitle();
}

void MainPresenter::SetTitle() {
  auto& controller = ViewControllerImpl::Instance();
  if (controller.GetPages().empty() || !view_) return;
  view_->SetTitle(controller.GetCurrentTitle());
}

void MainPresenter::OnHome() {
  auto& controller = ViewControllerImpl::Instance();
  if (!controller.GetPages().empty()) {
    controller.HideCurrentPage();
    controller.Current() = controller.GetPages().begin();
    controller.ShowCurrentPage();
  }
  SetTitle();
}

void MainPresenter::OnNext() {
  auto& controller = ViewControllerImpl::Instance();
  auto& pages = controller.GetPages();
  if (!pages.empty()) {
    controller.HideCurrentPage();
    auto& current = controller.Current();
    if (current == pages.end() || ++current == pages.end()) current = pages.begin();
    controller.ShowCurrentPage();
  }
  SetTitle();
}

void MainPresenter::OnPrevious() {
  auto& controller = ViewControllerImpl::Instance();
  auto& pages = controller.GetPages();
  if (!pages.empty()) {
    controller.HideCurrentPage();
    auto& current = controller.Current();
    if (current == pages.begin() || current == pages.end()) current = pages.end();
    --current;
    controller.ShowCurrentPage();
  }
  SetTitle();
}

void MainPresenter::OnClose() {
  if (view_) view_->Close();
}

void MainPresenter::OnMinimize() {
  if (view_) view_->Minimize();
}

}  // namespace Welcomer
