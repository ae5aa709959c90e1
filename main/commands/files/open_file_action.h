#pragma once
// Open (57601, 2732): the open-file dialog over PDF, ".wwf", comic books and any file; with a
// main frame and not in hidden mode.

#include "main/command/actions/frame_accessors.h"
#include "main/command/settings/file_kind.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class OpenFileAction : public CommandAction {
 public:
  void Execute(const ActionParams&) override {
    if (FileOpenPort* files = GetFileOpenManager()) {
      files->OpenWithDialog(
          FileKind::Filters({FileKind::kPdf, FileKind::kWwf, FileKind::kAllFiles, FileKind::kComicBook}));
    }
  }
  void Update(const ActionParams&) override { SetEnabled(HasMainFrame() && !IsHiddenMode()); }
};

}  // namespace Commands
