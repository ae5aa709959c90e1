#pragma once
// The steps of one caret edit, each applied as it is added. Left without Release (an exception on
// the way), the steps are reverted, the last first, so the text is as it was before the edit.

#include <memory>
#include <utility>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/objects/base/caught_exception.h"

namespace Core {

class Document;
class TextPosition;

// Where each block from `from`'s to `to`'s stands before an edit (applied), so that undo gives the
// content back as it was written: the layout alone places phrases only to float precision.
std::unique_ptr<MultipleAction> RecordBlocks(Document& document, const TextPosition& from, const TextPosition& to);

class AppliedSteps {
 public:
  explicit AppliedSteps(Document& document) : document_(document), steps_(std::make_unique<MultipleAction>()) {}
  ~AppliedSteps() {
    if (!steps_) return;
    try {
      steps_->Revert(&document_);
    } catch (...) {
      // The edit's own failure is the one reported.
      LogCaught("core/text", "a failed edit's steps were not all reverted");
    }
  }
  AppliedSteps(const AppliedSteps&) = delete;
  AppliedSteps& operator=(const AppliedSteps&) = delete;

  // Applies the step, then keeps it; a step that fails to apply is not kept.
  void Apply(std::unique_ptr<RollableAction> step) {
    if (!step) return;
    step->Apply(&document_);
    steps_->Add(std::move(step));
  }
  // A compound that was applied while it was built.
  void Add(std::unique_ptr<RollableAction> applied) { steps_->Add(std::move(applied)); }
  std::unique_ptr<MultipleAction> Release() { return std::move(steps_); }

 private:
  Document& document_;
  std::unique_ptr<MultipleAction> steps_;
};

// The frame of a whole edit: the steps it applied, by pointer (their owners outlive it), reverted
// the last first unless the edit is done; the caret is the caller's to put back.
class AppliedFrame {
 public:
  explicit AppliedFrame(Document& document) : document_(document) {}
  ~AppliedFrame() {
    if (done_) return;
    for (auto it = applied_.rbegin(); it != applied_.rend(); ++it) {
      try {
        (*it)->Revert(&document_);
      } catch (...) {
        // The edit's own failure is the one reported.
        LogCaught("core/text", "a step of a failed edit was not reverted");
      }
    }
  }
  AppliedFrame(const AppliedFrame&) = delete;
  AppliedFrame& operator=(const AppliedFrame&) = delete;

  // Applies the step and remembers it.
  template <class Step>
  Step* Apply(Step* step) {
    step->Apply(&document_);
    applied_.push_back(step);
    return step;
  }
  // A step that was applied while it was built.
  void Applied(RollableAction* step) {
    if (step) applied_.push_back(step);
  }
  void Done() { done_ = true; }

 private:
  Document& document_;
  std::vector<RollableAction*> applied_;
  bool done_ = false;
};

}  // namespace Core
