#pragma once
// Open (57601, 2732): the open-file dialog over PDF, ".wwf", comic books and any file; with a
// main frame and not in hidden mode.

#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/file_kind.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class OpenFileAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (Command::FileOpenPort* files = Command::GetFileOpenManager()) {
      files->OpenWithDialog(Command::FileKind::Filters({Command::FileKind::kPdf, Command::FileKind::kWwf,
                                                        Command::FileKind::kAllFiles, Command::FileKind::kComicBook}));
    }
  }
  void Update(const Command::ActionParams&) override {
    SetEnabled(Command::HasMainFrame() && !Command::IsHiddenMode());
  }
};

}  // namespace Commands
