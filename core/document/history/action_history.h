#pragma once
// The undo history of one document: the actions done, oldest first, with the index of the last
// one applied. Undo reverts at that index and moves back; redo moves forward and applies. Pushing
// drops the redo tail; a save that writes the document clears the whole history.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/document/history/rollable_action.h"

namespace Core {

class ActionHistory {
 public:
  ActionHistory() = default;
  ~ActionHistory();
  ActionHistory(const ActionHistory&) = delete;
  ActionHistory& operator=(const ActionHistory&) = delete;

  // Takes an action its caller has applied (or applies next); answers the new current index.
  int Push(std::unique_ptr<RollableAction> action);
  // Hands back the newest action, applied as it stands, for its pusher to record in another form;
  // null when there is none or it has been undone.
  std::unique_ptr<RollableAction> TakeLast();
  // Nothing to undo: page -1 with no point, and nothing changes. An action that raises leaves
  // the position where it was.
  ActionLocation Undo(Document* document);
  // Nothing to redo: page -1 with no point. The position moves before the action applies, so an
  // action that raises leaves it advanced.
  ActionLocation Redo(Document* document);
  bool HasActions() const { return !actions_.empty(); }
  bool CanUndo() const { return !actions_.empty() && current_ != -1; }
  bool CanRedo() const { return !actions_.empty() && current_ != GetLast(); }
  // Answers -1, the position of an empty history.
  int Clear();

  int GetCurrent() const { return current_; }
  // How many actions were ever pushed: it tells a recorded step from an undo even where pushing
  // after an undo leaves the end of the history where it was.
  std::uint64_t GetPushCount() const { return pushes_; }
  int GetLast() const { return static_cast<int>(actions_.size()) - 1; }

 private:
  std::vector<std::unique_ptr<RollableAction>> actions_;
  int current_ = -1;
  std::uint64_t pushes_ = 0;
};

}  // namespace Core
