#pragma once
// A compound step whose steps are reverted in the order they were added, as grouped text edits
// need.

#include "core/document/history/multiple_action.h"

namespace Core {

class FIFOMultipleAction : public MultipleAction {
 public:
  void Revert(Document* document) override;
  // The last step's, again the last one reverted.
  ActionLocation GetRevertLocation() const override;
};

}  // namespace Core
