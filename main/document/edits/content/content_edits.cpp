/*
 * Everything here forwards to the document's own action history, so two handles on one document
 * see the same steps. An edit takes a mark first, and the queries afterwards read the history
 * again and compare.
 */
#include "main/document/edits/content/content_edits.h"

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"

namespace Documents::Edits {

ContentEdits::Mark ContentEdits::GetMark() const {
  const Core::ActionHistory& history = document_.GetActionHistory();
  return Mark{history.GetCurrent(), history.GetLast(), history.GetPushCount()};
}

void ContentEdits::Record(std::unique_ptr<Core::RollableAction> step) {
  document_.GetActionHistory().Push(std::move(step));
}

std::unique_ptr<Core::RollableAction> ContentEdits::TakeLast() { return document_.GetActionHistory().TakeLast(); }

// Positions alone would miss one case: at step 5, one undo and one new step end at 5 again, while
// the push count has grown.
bool ContentEdits::StepRecordedSince(const Mark& mark) const { return GetMark().pushes != mark.pushes; }

bool ContentEdits::PositionMovedSince(const Mark& mark) const { return GetMark().current != mark.current; }

bool ContentEdits::RecordedOneStepSince(const Mark& mark) const {
  const Mark now = GetMark();
  // From current 2 and last 5, a new step drops the undone ones and gives 3 and 3, a match; a redo
  // gives 3 and 5, none.
  return now.current == mark.current + 1 && now.current == now.last;
}

bool ContentEdits::ChangedSince(const Mark& mark) const {
  const Mark now = GetMark();
  return now.current != mark.current || now.last != mark.last;
}

bool ContentEdits::HasSteps() const { return document_.GetActionHistory().HasActions(); }

bool ContentEdits::CanUndo() const { return document_.GetActionHistory().CanUndo(); }

bool ContentEdits::CanRedo() const { return document_.GetActionHistory().CanRedo(); }

Core::ActionLocation ContentEdits::Undo() { return document_.GetActionHistory().Undo(&document_); }

Core::ActionLocation ContentEdits::Redo() { return document_.GetActionHistory().Redo(&document_); }

void ContentEdits::Forget() { document_.GetActionHistory().Clear(); }

}  // namespace Documents::Edits
