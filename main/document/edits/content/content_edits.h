#pragma once
// The undo history of a document as the content edits reach it: the steps of page content moved,
// changed or deleted and of images placed are recorded through it, what the caret's typing and
// text changes recorded is asked of it, and the steps are undone, redone or forgotten through it.
// A handle over the document's own history, made where it is needed; it needs only the core, so
// the edit tools under the documents reach it too. GUI thread only.

#include <cstdint>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {
class Document;
}

namespace Documents::Edits {

class ContentEdits {
 public:
  // Where the history stands: taken before an edit, it tells afterwards what the edit recorded.
  struct Mark {
    int current = -1;
    int last = -1;
    std::uint64_t pushes = 0;
  };

  explicit ContentEdits(Core::Document& document) : document_(document) {}

  Mark GetMark() const;

  // The step, applied already, becomes the newest of the history; the steps undone before it go.
  void Record(std::unique_ptr<Core::RollableAction> step);
  // Hands back the newest step as applied, for its recorder to record in another form; null when
  // there is none or it has been undone.
  std::unique_ptr<Core::RollableAction> TakeLast();

  // Whether a step was recorded since `mark`: what the caret's typing asks before it reports text
  // placed or typed. An undo, a redo or a forgotten history is none; a step recorded after one
  // undo is one, though it leaves the end of the history where it was.
  bool StepRecordedSince(const Mark& mark) const;
  // Whether the position moved since `mark`: a step recorded, or the history forgotten.
  bool PositionMovedSince(const Mark& mark) const;
  // Whether one step was recorded since `mark` and it is the newest. The position, not the end,
  // counts: a step recorded after undos drops the undone steps first.
  bool RecordedOneStepSince(const Mark& mark) const;
  // Whether the position or the end moved since `mark`.
  bool ChangedSince(const Mark& mark) const;

  bool HasSteps() const;
  bool CanUndo() const;
  bool CanRedo() const;
  // Where the step undone or redone took place; page -1 with no point when there was none.
  Core::ActionLocation Undo();
  Core::ActionLocation Redo();
  // Every step goes: nothing done before can be undone.
  void Forget();

 private:
  Core::Document& document_;
};

}  // namespace Documents::Edits
