#pragma once
// A topic page: a text column of numbered links, each showing its screenshot.

#include <boost/signals2/signal.hpp>

#include "welcomer/i_base_view.h"
#include "welcomer/named_view.h"

namespace Welcomer {

class BaseView : public IBaseView, public NamedView {
 public:
  BaseView(const std::wstring& page, const Parameters& parameters, const std::wstring& name);

  boost::signals2::connection AttachOnLinkClicked(const std::function<void(Attribute::Id)>& slot) override;
  void ShowSubview(int number) override;

  int HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) override;

 private:
  boost::signals2::signal<void(Attribute::Id)> onLinkClicked_;
};

}  // namespace Welcomer
