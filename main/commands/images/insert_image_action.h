#pragma once
// Inserts an image file (2380) that the user picks on the page in view, as one undo step; a file
// that cannot be read is reported and changes nothing.

#include <filesystem>

#include "main/commands/table/command_action.h"

namespace Command {
class ViewImagesPort;
}

namespace Commands {

class InsertImageAction : public CommandAction {
 public:
  InsertImageAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
  // The picked file placed, or its failure shown; the path an open-file dialog gave.
  static void InsertFile(Command::ViewImagesPort& view, const std::filesystem::path& path);
};

}  // namespace Commands
