#pragma once
// Where a page tool hands its finished step: applied, the whole change as one undo step. A tool
// records nothing itself: whoever runs it gives one, and the document's edits
// (main/document/edits/history_step.h) are where the program's recorders write the history.

#include <functional>
#include <memory>

namespace Core {
class RollableAction;
}

namespace Tools {

using PageStepRecord = std::function<void(std::unique_ptr<Core::RollableAction> step)>;

}  // namespace Tools
