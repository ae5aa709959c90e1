#pragma once
// Open from the web (2738): asks for an address until a document opens or the user cancels.

#include "main/commands/files/open_file_action.h"

namespace Commands {

class OpenFileFromWebAction : public OpenFileAction {
 public:
  void Execute(const Command::ActionParams&) override {
    Command::FileOpenPort* files = Command::GetFileOpenManager();
    if (!files) return;
    // A loop, not a recursion: a user retrying many times must not grow the stack.
    for (;;) {
      const auto address = files->AskWebAddress();
      if (!address) return;
      if (files->OpenFileFromWeb(*address)) return;
    }
  }
};

}  // namespace Commands
