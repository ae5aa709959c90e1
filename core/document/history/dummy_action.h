#pragma once
// A step that changes nothing, pushed where a command must still leave one step in the history
// (a crop that would leave the element as it is).

#include "core/document/history/rollable_action.h"

namespace Core {

class DummyAction : public RollableAction {
 public:
  explicit DummyAction(int page) : RollableAction(0, page) {}
  void Apply(Document*) override {}
  void Revert(Document*) override {}
};

}  // namespace Core
