#pragma once
// Splits the document (2739) into the files its dialog describes, under a progress dialog; the
// document itself is not changed.

#include "main/commands/pages/pages_action.h"

namespace Commands {

class SplitDocumentAction : public PagesAction {
 public:
  SplitDocumentAction();
  void Execute(const Command::ActionParams& params) override;
  // Not used: the command runs its own steps.
  bool Perform(int, int, Platform::Ui::Window*, Command::ViewPagesPort&, const Command::ActionParams&) override {
    return true;
  }
};

}  // namespace Commands
