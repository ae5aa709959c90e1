#pragma once
// Moves a page to follow the page at a target index, and back. Mode 1 moves on apply and moves
// back on revert, mode 0 the other way.

#include <functional>

#include "core/document/history/rollable_action.h"

namespace Core {

class CMove_Page_Action : public RollableAction {
 public:
  // The base's page is the source index. `refresh` runs after each move; it may be empty.
  CMove_Page_Action(int mode, int source, int target, std::function<void()> refresh = {});

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void Move(Document* document);
  void MoveBack(Document* document);

  int target_;
  bool towardsFront_;
  std::function<void()> refresh_;
};

}  // namespace Core
