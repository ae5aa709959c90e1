#include "panekit/behaviors/custom_behavior_list.h"

#include <cstring>

#include "panekit/view/behavior_factory.h"

namespace Panekit {

namespace {
// Constant-initialised: valid before any static object of the library is made.
custom_behavior_base* listHead = nullptr;
bool ownBehaviorsMade = false;

// Views ask the list for every name the page's style gives without a factory of its own.
[[maybe_unused]] const bool kListInstalled = [] {
  BehaviorFactory::SetList(
      [](const std::string& name, const Element& element) -> std::shared_ptr<Engine::EventHandler> {
        return FindCustomBehavior(name, element);
      });
  return true;
}();
}  // namespace

namespace detail {

custom_behavior_base* CustomBehaviorListHead(custom_behavior_base* behavior) {
  if (!ownBehaviorsMade) {
    ownBehaviorsMade = true;
    MakePanekitBehaviors();
  }
  if (behavior != nullptr) listHead = behavior;
  return listHead;
}

void RegisterCustomBehavior(custom_behavior_base* behavior) {
  if (behavior == nullptr) return;
  // Entered twice, an object would close the list into a ring that lookups never leave.
  for (custom_behavior_base* at = CustomBehaviorListHead(nullptr); at != nullptr; at = at->next) {
    if (at == behavior) return;
  }
  behavior->next = CustomBehaviorListHead(nullptr);
  CustomBehaviorListHead(behavior);
}

}  // namespace detail

std::shared_ptr<event_handler> FindCustomBehavior(const std::string& name, const Element& element) {
  for (custom_behavior_base* at = detail::CustomBehaviorListHead(nullptr); at != nullptr; at = at->next) {
    if (at->name != nullptr && std::strcmp(at->name, name.c_str()) == 0) return at->attach(element);
  }
  return nullptr;
}

custom_behavior_base::custom_behavior_base(unsigned subscription, const char* behaviorName)
    : event_handler(subscription), name(behaviorName) {
  detail::RegisterCustomBehavior(this);
}

custom_behavior_base::custom_behavior_base(const custom_behavior_base& other)
    : event_handler(other), next(other.next), name(other.name) {}

custom_behavior_base& custom_behavior_base::operator=(const custom_behavior_base& other) {
  event_handler::operator=(other);
  next = other.next;
  name = other.name;
  return *this;
}

}  // namespace Panekit
