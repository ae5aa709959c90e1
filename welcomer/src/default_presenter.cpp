#include "welcomer/default_presenter.h"

#include <array>
#include <utility>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"
#include "welcomer/base_view.h"
#include "welcomer/default_view.h"
#include "welcomer/main_view.h"
#include "welcomer/view_controller_impl.h"

namespace Welcomer {

DefaultPresenter::DefaultPresenter() : view_(ViewControllerImpl::Instance().GetDefaultView()) {
  if (!view_) return;
  view_->AttachOnInfoButtonClicked([this](const std::wstring& name) { OnInfoButtonClicked(name); });
  view_->AttachOnStartClicked([this] { OnStartClicked(); });
  view_->AttachOnStartUpClicked([this] { OnStartUpClicked(); });
}

void DefaultPresenter::OnInfoButtonClicked(const std::wstring& name) {
  auto& controller = ViewControllerImpl::Instance();
  const std::array<std::pair<const wchar_t*, boost::shared_ptr<BaseView>>, 8> topics{{
      {L"using", controller.GetUsingView()},
      {L"view", controller.GetViewView()},
      {L"create", controller.GetCreateView()},
      {L"edit", controller.GetEditView()},
      {L"review", controller.GetReviewView()},
      {L"forms", controller.GetFormsView()},
      {L"secure", controller.GetSecureView()},
      {L"ocr", controller.GetOcrView()},
  }};
  for (const auto& [topic, view] : topics) {
    if (name == topic) {
      controller.ShowPage(view);
      break;
    }
  }
  if (const auto main = controller.GetMainView(); main && !controller.GetPages().empty()) {
    main->SetTitle(controller.GetCurrentTitle());
  }
}

void DefaultPresenter::OnStartClicked() {
  if (const auto main = ViewControllerImpl::Instance().GetMainView()) main->Close();
}

void DefaultPresenter::OnStartUpClicked() {
  namespace Keys = Common::Settings::Keys;
  const bool checked = view_->IsStartUpChecked();
  try {
    Common::Settings::GetRoot(Keys::SettingsPath)->SetBool(Keys::ShowPresentation, !checked);
  } catch (const Common::WinEx&) {
    // The window goes on; the box keeps its state.
  }
}

}  // namespace Welcomer
