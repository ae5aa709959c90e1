#include "welcomer/default_view.h"

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/settings/settings_read.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "panekit/engine/element_state.h"

namespace Welcomer {

DefaultView::DefaultView(const std::wstring& page, const Parameters& parameters, const std::wstring& name)
    : NamedView(page, parameters, name) {
  namespace Keys = Common::Settings::Keys;
  const std::optional<bool> stored =
      Common::Settings::ReadBool(Common::Settings::GetRoot(Keys::SettingsPath), Keys::ShowPresentation);
  const bool show = stored.value_or(true);
  if (!stored) {
    // Missing or unreadable: the window opens at start, and says so in the settings.
    try {
      Common::Settings::GetRoot(Keys::SettingsPath)->SetBool(Keys::ShowPresentation, true);
    } catch (const Common::WinEx&) {}
  }
  jquery::object box = query("#start-up");
  if (box.size() != 0) {
    if (show) {
      box.set_state(0, Panekit::Engine::kStateChecked, true);
    } else {
      box.set_state(Panekit::Engine::kStateChecked, 0, true);
    }
  }
}

boost::signals2::connection DefaultView::AttachOnInfoButtonClicked(
    const std::function<void(const std::wstring&)>& slot) {
  return onInfoButtonClicked_.connect(slot);
}
boost::signals2::connection DefaultView::AttachOnStartClicked(const std::function<void()>& slot) {
  return onStartClicked_.connect(slot);
}
boost::signals2::connection DefaultView::AttachOnStartUpClicked(const std::function<void()>& slot) {
  return onStartUpClicked_.connect(slot);
}

bool DefaultView::IsStartUpChecked() {
  const jquery::object box = query("#start-up");
  return box.size() != 0 && box.get_state(Panekit::Engine::kStateChecked);
}

int DefaultView::HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) {
  if (params.cmd != Panekit::BehaviorEvent::ButtonClick) return 0;
  const Panekit::Engine::Element target = params.heTarget.IsNull() ? element : params.heTarget;
  const jquery::object clicked(target);
  if (clicked.size() == 0) return 0;
  if (clicked.test(".info-button")) {
    // The button's first attribute in the page, its id; the engine keeps attributes by name, so
    // the id is asked for by name (the first one only for a button without an id).
    const auto document = target.Document();
    const auto attributes = document->Attributes(target.Id());
    const auto id = document->Attribute(target.Id(), "id");
    const std::wstring name = id                   ? Common::Utf8ToWide(*id)
                              : attributes.empty() ? std::wstring()
                                                   : Common::Utf8ToWide(attributes.front().second);
    onInfoButtonClicked_(name);
  } else if (clicked.test(".start-btn")) {
    onStartClicked_();
  } else if (clicked.test("#start-up")) {
    onStartUpClicked_();
  }
  return 0;
}

}  // namespace Welcomer
