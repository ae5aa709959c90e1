#pragma once
// Refreshes a page both ways: a step of compound actions whose other steps change the page's
// content without refreshing it.

#include "core/document/history/rollable_action.h"

namespace Core {

class UpdatePageAction : public RollableAction {
 public:
  explicit UpdatePageAction(int page) : RollableAction(1, page) {}

  void Apply(Document* document) override;
  void Revert(Document* document) override { Apply(document); }
};

}  // namespace Core
