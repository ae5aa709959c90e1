#pragma once
// The registry of element behaviours by the name pages give them in their style sheets
// ("behavior: name"): a view asks it for a handler when the page names one. A factory registered
// here comes first; other names go to the behaviour list, which the library's own behaviours
// install. GUI thread.

#include <functional>
#include <memory>
#include <string>

#include "panekit/engine/element.h"

namespace Panekit {

class BehaviorFactory {
 public:
  using Make = std::function<std::shared_ptr<Engine::EventHandler>(const Engine::Element&)>;
  using List = std::function<std::shared_ptr<Engine::EventHandler>(const std::string& name, const Engine::Element&)>;

  // Replaces a factory of the same name.
  static void Register(const std::string& name, Make make);
  static void Unregister(const std::string& name);
  // Where names without a factory are looked up.
  static void SetList(List list);
  // The handler the named factory (or the list) makes for the element; null when there is none.
  static std::shared_ptr<Engine::EventHandler> Create(const std::string& name, const Engine::Element& element);
};

}  // namespace Panekit
