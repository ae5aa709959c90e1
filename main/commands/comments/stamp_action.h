#pragma once
// Stamp (2417): with a stamp chosen in the gallery the stamp tool becomes current, and the next
// click or band on a page places it; with the gallery's entry for a new custom stamp, the
// custom-stamp dialog makes one, which the gallery stores. Checked while the view holds the tool.

#include <memory>

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/controls/stamps/stamps_gallery_manager.h"

namespace Commands {

class StampAction : public ToolModeAction {
 public:
  StampAction() : ToolModeAction(Command::Tool::kStamp) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!tools) return;
    Command::FramePort* frame = Command::GetMainFrame();
    if (CommentTools::Allowed(CommentTools::kStamps) && frame) {
      Controls::StampsGalleryManager* gallery = frame->GetStampGallery();
      if (frame->GetChosenStamp()) {
        tools->SwitchTool(true, Command::Tool::kStamp);
      } else if (gallery && gallery->IsCreateCustomSelected()) {
        // A new custom stamp: stored once its dialog ends with OK.
        auto stamp = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, L"", L"", L"");
        if (frame->RunCustomStampDialog(stamp)) gallery->AddCustomStamp(stamp);
      }
    }
    Refresh(params);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kStamps) && LoadedActiveDocument());
    CheckOwnTool(*tools);
  }
};

}  // namespace Commands
