/*
 * Pushes steps onto a document's undo history, passing over null ones, either as they come or
 * after applying them.
 */
#include "main/document/edits/history_step.h"

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/rollable_action.h"

namespace Documents::Edits {

void RecordStep(Core::Document& document, std::unique_ptr<Core::RollableAction> step) {
  if (step) document.GetActionHistory().Push(std::move(step));
}

void ApplyStep(Core::Document& document, std::unique_ptr<Core::RollableAction> step) {
  if (!step) return;
  // Applied before the move, which leaves `step` null.
  step->Apply(&document);
  RecordStep(document, std::move(step));
}

Tools::PageStepRecord StepRecorder(Core::Document& document) {
  // Holds a reference to the document, so each step handed over lands in that document's history.
  return [&document](std::unique_ptr<Core::RollableAction> step) { RecordStep(document, std::move(step)); };
}

}  // namespace Documents::Edits
