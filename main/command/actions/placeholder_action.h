#pragma once
// The action of a command whose class is not built yet: shown, disabled, and doing nothing.

#include "main/command/actions/action.h"

namespace Command {

class PlaceholderAction : public Action {
 public:
  void Execute(const ActionParams&) override {}
  void Update(const ActionParams&) override { Disable(); }
};

}  // namespace Command
