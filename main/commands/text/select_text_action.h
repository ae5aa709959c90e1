#pragma once
// Select text (2679): the edit tool, then the page-range dialog; after OK the text of the chosen
// pages is selected, the earlier tool coming back when they hold none. Always offered.

#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/table/command_action.h"

namespace Commands {

class SelectTextAction : public CommandAction {
 public:
  SelectTextAction() {
    SubscribeTo({CommandId::kFontFace, CommandId::kTextColor, CommandId::kTextColorButton, CommandId::kTextColorGrid,
                 CommandId::kBold, CommandId::kItalicize, CommandId::kFontGrow, CommandId::kFontShrink,
                 CommandId::kLink, CommandId::kCopy, CommandId::kHandMode, CommandId::kEditMode});
  }

  void Execute(const Command::ActionParams& params) override;
  void Update(const Command::ActionParams&) override { SetEnabled(true); }
};

}  // namespace Commands
