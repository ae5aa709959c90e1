#pragma once
// Every field of the form back to its default value (2621); not an undoable step, and the undo
// history is cleared.

#include "main/commands/forms/form_data_action.h"

namespace Commands {

class FormResetAction : public FormDataAction {
 public:
  FormResetAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
