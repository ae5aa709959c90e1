#pragma once
// The undo history of the edits made inside one widget (typing, deleting, choosing an item): two
// stacks of commands, newest first. These edits are undone per widget, not through the document's
// history. The caller makes the edit itself and then records it with AddCommand.

#include <deque>
#include <memory>

namespace Core {

class CommandInterface {
 public:
  class Command {
   public:
    virtual ~Command() = default;
    // Does the edit again.
    virtual void Apply() = 0;
    // Undoes it.
    virtual void Revert() = 0;
  };

  virtual ~CommandInterface() = default;

  // Records an edit already made; what could have been redone is gone.
  void AddCommand(std::shared_ptr<Command> command);
  // Both do nothing on an empty stack.
  void Undo();
  void Redo();
  bool CanUndo() const { return !done_.empty(); }
  bool CanRedo() const { return !undone_.empty(); }
  void ClearUndo() { done_.clear(); }
  void ClearRedo() { undone_.clear(); }

 private:
  std::deque<std::shared_ptr<Command>> done_;
  std::deque<std::shared_ptr<Command>> undone_;
};

}  // namespace Core
