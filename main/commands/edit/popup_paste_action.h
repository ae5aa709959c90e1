#pragma once
// Paste from the context menu (2450): Paste at the point where the menu was opened.

#include "main/commands/edit/paste_action.h"

class PopupPasteAction : public PasteAction {
 public:
  PopupPasteAction() { SubscribeTo({57637}); }

 protected:
  bool AtPopupPoint() const override { return true; }
};
