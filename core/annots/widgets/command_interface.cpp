#include "core/annots/widgets/command_interface.h"

namespace Core {

void CommandInterface::AddCommand(std::shared_ptr<Command> command) {
  undone_.clear();
  done_.push_front(std::move(command));
}

void CommandInterface::Undo() {
  if (done_.empty()) return;
  std::shared_ptr<Command> command = done_.front();
  done_.pop_front();
  undone_.push_front(command);
  command->Revert();
}

void CommandInterface::Redo() {
  if (undone_.empty()) return;
  std::shared_ptr<Command> command = undone_.front();
  undone_.pop_front();
  done_.push_front(command);
  command->Apply();
}

}  // namespace Core
