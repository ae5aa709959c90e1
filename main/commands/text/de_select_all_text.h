/*
 * Drops the text selection through the active view's text port, then has its navigation port
 * redraw.
 */
#pragma once
// Deselect all (2779): the text selection of the active view goes. Always offered.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_port.h"
#include "main/command/view_navigation_port.h"
#include "main/command/view_text_port.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class DeSelectAllText : public CommandAction {
 public:
  DeSelectAllText() {
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kBold, CommandId::kItalicize, CommandId::kFontGrow, CommandId::kFontShrink,
                 CommandId::kLink, CommandId::kCopy, CommandId::kHandMode, CommandId::kEditMode});
  }

  void Execute(const Command::ActionParams&) override {
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    Command::ViewTextPort* text = Command::GetActiveView<Command::ViewTextPort>();
    Command::DocumentPort* document = Command::GetActiveDocument();
    // Everything is fetched and checked before the first change, so with no view or no loaded
    // document the selection stays and nothing is invalidated. Update enables the command
    // regardless, which leaves this as the check that counts.
    if (!pages || !text || !document || !document->IsLoaded()) return;
    // Deselecting comes before the two invalidations, so that what they cause to be redrawn is
    // drawn from the cleared selection.
    text->DeselectText();
    pages->InvalidateAnnotations();
    pages->Invalidate();
  }
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
