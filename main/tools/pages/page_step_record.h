#pragma once
// Where a page tool hands its finished step: applied, the whole change as one undo step. A tool
// given none records the step on its document's undo history itself, as when it runs on its own;
// the document's page edits give one, so that they record the step and tell the views.

#include <functional>
#include <memory>

namespace Core {
class RollableAction;
}

namespace Tools {

using PageStepRecord = std::function<void(std::unique_ptr<Core::RollableAction> step)>;

}  // namespace Tools
