#pragma once
// One row of the action factories that command_factory_rows.inc expands from a declaration: an
// action class's name and the function that makes an action of it.

#include <memory>
#include <string_view>

namespace Command {

class Action;

struct ActionFactory {
  std::string_view classKey;
  std::shared_ptr<Action> (*create)();
};

template <typename T>
std::shared_ptr<Action> MakeAction() {
  return std::make_shared<T>();
}

}  // namespace Command
