#pragma once
// The start page: eight topic buttons, the start button and the check box "Do not show this
// window at startup", which shows the opposite of the setting "ShowPresentation".

#include <boost/signals2/signal.hpp>

#include "welcomer/i_default_view.h"
#include "welcomer/named_view.h"

namespace Welcomer {

class DefaultView : public IDefaultView, public NamedView {
 public:
  DefaultView(const std::wstring& page, const Parameters& parameters, const std::wstring& name);

  boost::signals2::connection AttachOnInfoButtonClicked(const std::function<void(const std::wstring&)>& slot) override;
  boost::signals2::connection AttachOnStartClicked(const std::function<void()>& slot) override;
  boost::signals2::connection AttachOnStartUpClicked(const std::function<void()>& slot) override;
  bool IsStartUpChecked() override;

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override;

 private:
  boost::signals2::signal<void(const std::wstring&)> onInfoButtonClicked_;
  boost::signals2::signal<void()> onStartClicked_;
  boost::signals2::signal<void()> onStartUpClicked_;
};

}  // namespace Welcomer
