#include "panekit/behaviors/behavior_element_visibility_switcher.h"

#include "element_helpers.h"
#include "panekit/behaviors/behavior_element_visibility_switcher_factory.h"

namespace Panekit {

behavior_element_visibility_switcher::behavior_element_visibility_switcher()
    : event_handler(Engine::kGroupBehavior | Engine::kGroupMethod) {}

void behavior_element_visibility_switcher::attached(const Element& he) {
  const auto document = he.Document();
  if (!document) return;
  // A selector may stand in the sheet as a quoted string.
  const auto selector = [&](const char* property) {
    std::string text = StyleOf(*document, he.Id(), property);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
      text = text.substr(1, text.size() - 2);
    }
    return text;
  };
  firstSelector_ = selector("-to-switch-first");
  secondSelector_ = selector("-to-switch-second");
  const auto match = [&](const std::string& selector) {
    const ElementId found = selector.empty() ? kNoElement : FirstMatch(*document, he.Id(), selector);
    return found == kNoElement ? Element() : he.Sibling(found);
  };
  first_ = match(firstSelector_);
  second_ = match(secondSelector_);
}

bool behavior_element_visibility_switcher::handle_event(const Element& he, BehaviorEventParams& params) {
  if (params.cmd != kSwitchApply) return event_handler::handle_event(he, params);
  const auto document = he.Document();
  if (!document) return true;
  const bool hideFirst = params.reason != 0;
  if (first_) document->SetStyle(first_.Id(), "visibility", hideFirst ? "collapse" : "visible");
  if (second_) document->SetStyle(second_.Id(), "visibility", hideFirst ? "visible" : "collapse");
  return true;
}

bool behavior_element_visibility_switcher::on_script_call(const Element& he, const std::string& name,
                                                          const std::vector<HtmlValue>&, HtmlValue& result) {
  if (name != "switch") return false;
  const auto document = he.Document();
  if (!document) return false;
  const ElementId self = he.Id();
  document->SendEvent(self, kSwitchRequested, 0, self);
  const bool firstShown = first_ && document->Visible(first_.Id());
  document->SendEvent(self, kSwitchStarting, firstShown ? 1 : 0, self);
  if (firstShown) {
    document->SendEvent(self, kSwitchApply, 1, self);
    document->PostEvent(self, kSwitchDone, 1, self);
    document->Update(self, true);
  } else {
    document->PostEvent(self, kSwitchApply, 0, self);
    document->PostEvent(self, kSwitchDone, 0, self);
  }
  result = true;
  return true;
}

behavior_element_visibility_switcher_factory::behavior_element_visibility_switcher_factory()
    : custom_behavior(Engine::kGroupBehavior, "element-visibility-switcher") {}

std::shared_ptr<event_handler> behavior_element_visibility_switcher_factory::attach(const Element&) {
  return std::make_shared<behavior_element_visibility_switcher>();
}

}  // namespace Panekit
