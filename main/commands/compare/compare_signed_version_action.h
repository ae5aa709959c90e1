#pragma once
// Compare Signed Version to Current (2554): the revision that the selected signature field signed,
// written to a temporary file, compared with the active document as it is now (its unsaved
// changes included) under the progress dialog; the result opens as a new document. Always shown.

#include "main/commands/table/command_action.h"

namespace Commands {

class CompareSignedVersionAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
