#pragma once
// Signature (2366): switches the signature-field tool on or off. Picked from the signature gallery
// it carries a stored signature's path, which the next placed field shows; pressed alone, none.
// Offered while changing the document is, except in the page-flipping layout.

#include "main/commands/table/command_action.h"

namespace Commands {

class SignatureAction : public CommandAction {
 public:
  SignatureAction();

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
