#pragma once
// Keep Signature (2773): the look of the selected signature field kept among the stored
// signatures and shown in the signature gallery. Offered while the view frames a form field that
// is not locked and changing the document is allowed (asked without the notice).

#include "main/commands/table/command_action.h"

namespace Commands {

class ImportSignatureAction : public CommandAction {
 public:
  ImportSignatureAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
