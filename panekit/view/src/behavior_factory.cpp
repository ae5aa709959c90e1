#include "panekit/view/behavior_factory.h"

#include <map>

namespace Panekit {

namespace {
std::map<std::string, BehaviorFactory::Make>& Factories() {
  static std::map<std::string, BehaviorFactory::Make> factories;
  return factories;
}

BehaviorFactory::List& ListLookup() {
  static BehaviorFactory::List list;
  return list;
}
}  // namespace

void BehaviorFactory::Register(const std::string& name, Make make) { Factories()[name] = std::move(make); }

void BehaviorFactory::Unregister(const std::string& name) { Factories().erase(name); }

void BehaviorFactory::SetList(List list) { ListLookup() = std::move(list); }

std::shared_ptr<Engine::EventHandler> BehaviorFactory::Create(const std::string& name, const Engine::Element& element) {
  const auto found = Factories().find(name);
  if (found != Factories().end() && found->second) return found->second(element);
  return ListLookup() ? ListLookup()(name, element) : nullptr;
}

}  // namespace Panekit
