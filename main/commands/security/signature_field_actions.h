#pragma once
// The commands of a selected signature field's menu: check its signature again (2552), view the
// revision it signed (2553), delete the field (2557) and show its properties (2555). Each acts
// on the signature field selected in the active view and does nothing without one.

#include "main/commands/table/command_action.h"

namespace Commands {

class ValidateSignatureAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

class ViewSignedVersionAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

// Deleting changes the document: offered and asked as changing it is.
class DeleteSignatureAction : public CommandAction {
 public:
  DeleteSignatureAction();
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

// The properties pane shows the field and comes up.
class ShowSignaturePropertiesAction : public CommandAction {
 public:
  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams& params) override;
};

}  // namespace Commands
