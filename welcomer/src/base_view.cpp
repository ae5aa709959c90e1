#include "welcomer/base_view.h"

#include <boost/format.hpp>

#include <array>

namespace Welcomer {

namespace {

constexpr std::array<const char*, 10> kTopicLinks{"a#first", "a#second",  "a#third",  "a#fourth", "a#fifth",
                                                  "a#sixth", "a#seventh", "a#eighth", "a#ninth",  "a#tenth"};

}  // namespace

BaseView::BaseView(const std::wstring& page, const Parameters& parameters, const std::wstring& name)
    : NamedView(page, parameters, name) {}

boost::signals2::connection BaseView::AttachOnLinkClicked(const std::function<void(Attribute::Id)>& slot) {
  return onLinkClicked_.connect(slot);
}

void BaseView::ShowSubview(int number) {
  jquery::object shown = query("div[subview][current]");
  if (shown.size() != 0) shown.hide().removeAttr("current");
  jquery::object next = query((boost::format("div[subview='%1%']") % number).str());
  if (next.size() != 0) next.show(true).attr("current", L"");
  UpdateWindow();
}

int BaseView::HandleEvent(const Panekit::Engine::Element& element, Panekit::BehaviorEventParams& params) {
  // The bubbling phase of a click nobody handled: each click acts once.
  if (params.cmd != Panekit::BehaviorEvent::HyperlinkClick) return 0;
  const jquery::object clicked(params.heTarget.IsNull() ? element : params.heTarget);
  if (clicked.size() == 0) return 0;
  for (std::size_t i = 0; i < kTopicLinks.size(); ++i) {
    if (clicked.test(kTopicLinks[i])) {
      onLinkClicked_(static_cast<Attribute::Id>(i + 1));
      break;
    }
  }
  return 0;
}

}  // namespace Welcomer
