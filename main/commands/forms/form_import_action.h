#pragma once
// Fills the form's fields from an FDF file the user picks (2619). The import is not an undoable
// step and clears the undo history.

#include "main/commands/forms/form_data_action.h"

namespace Commands {

class FormImportAction : public FormDataAction {
 public:
  FormImportAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
