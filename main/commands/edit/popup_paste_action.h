#pragma once
// Paste from the context menu (2450): Paste at the point where the menu was opened.

#include "main/command/command_ids.h"
#include "main/commands/edit/paste_action.h"

namespace Commands {

class PopupPasteAction : public PasteAction {
 public:
  PopupPasteAction() { SubscribeTo({CommandId::kPaste}); }

 protected:
  bool AtPopupPoint() const override { return true; }
};

}  // namespace Commands
