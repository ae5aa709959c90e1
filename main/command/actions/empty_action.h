#pragma once
// The action of a ribbon group or of a command without work of its own: it keeps its state.

#include "main/command/actions/action.h"

namespace Command {

class EmptyAction : public Action {
 public:
  void Execute(const ActionParams&) override {}
  void Update(const ActionParams&) override {}
};

}  // namespace Command
