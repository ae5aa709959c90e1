#pragma once
// The shape commands of the review tab's shape popup (11454) and its menu entries (2381-2384,
// 11455-11461): an entry's id, handed over as the parameter, sets up the view's shape tools and
// makes the shape's tool current (lines and arrows the line tool, the rectangle and the ellipse
// their own, the named shapes the shape tool); the popup's own button draws the shape chosen
// last again, or switches a running shape tool off. The popup then shows the chosen shape's
// icon and texts with its menu entry checked, and is checked while a shape tool is current;
// without the popup the commands do nothing.

#include <string>

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/frame_port.h"
#include "main/command/shape_popup_port.h"
#include "main/command/tool.h"
#include "main/command/view_comments_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

class PolylineAction : public ToolModeAction {
 public:
  // The popup stands for the four shape tools; the shape tool is its own.
  PolylineAction() : ToolModeAction(Command::Tool::kShape) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewCommentsPort* comments = Command::GetActiveView<Command::ViewCommentsPort>();
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!comments || !tools || !CommentTools::Allowed(CommentTools::kShapes)) return;
    Command::FramePort* frame = Command::GetMainFrame();
    Command::ShapePopupPort* popup = frame ? frame->GetShapePopup() : nullptr;
    // Without the popup nothing changes, the tool neither.
    if (!popup) return;
    popup->CheckEntry(0);
    int shape = 0;
    if (const auto* picked = Command::AsParams<unsigned int>(params)) {
      shape = static_cast<int>(picked->value);
    } else if (IsShapeTool(tools->GetTool())) {
      tools->SetTool(Command::Tool::kEdit);
      return;
    } else {
      shape = popup->GetShape();
    }
    int tool = Command::Tool::kShape;
    switch (shape) {
      case CommandId::kArrow:
        comments->SetLineEndings("None", "OpenArrow");
        tool = Command::Tool::kLine;
        break;
      case CommandId::kLine:
        comments->SetLineEndings("None", "None");
        tool = Command::Tool::kLine;
        break;
      case CommandId::kDoubleArrow:
        comments->SetLineEndings("OpenArrow", "OpenArrow");
        tool = Command::Tool::kLine;
        break;
      case CommandId::kRectangle: tool = Command::Tool::kRectangle; break;
      case CommandId::kEllipse: tool = Command::Tool::kCircle; break;
      case CommandId::kTriangle: comments->SetShapeKind(L"TRIANGLE"); break;
      case CommandId::kBlockArrow: comments->SetShapeKind(L"BLOCK_ARROW"); break;
      case CommandId::kBraces: comments->SetShapeKind(L"BRACES"); break;
      case CommandId::kMultiply: comments->SetShapeKind(L"MULTIPLY"); break;
      case CommandId::kExplosion: comments->SetShapeKind(L"EXPLOSION"); break;
      case CommandId::kStar: comments->SetShapeKind(L"STAR"); break;
      default:
        // An id of no shape: a plain line, the popup keeping what it shows.
        comments->SetLineEndings("None", "None");
        tools->SetTool(Command::Tool::kLine);
        popup->SetChecked(true);
        return;
    }
    tools->SetTool(tool);
    // The popup shows the shape chosen from now on.
    popup->ShowShape(shape);
    popup->CheckEntry(shape);
    popup->SetChecked(true);
  }
  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    SetEnabled(CommentTools::Offered(CommentTools::kShapes) && LoadedActiveDocument());
    SetChecked(IsShapeTool(tools->GetTool()));
    Command::FramePort* frame = Command::GetMainFrame();
    if (Command::ShapePopupPort* popup = frame ? frame->GetShapePopup() : nullptr)
      popup->SetChecked(IsShapeTool(tools->GetTool()));
  }

 private:
  static bool IsShapeTool(int tool) {
    return tool == Command::Tool::kLine || tool == Command::Tool::kRectangle || tool == Command::Tool::kCircle ||
           tool == Command::Tool::kShape;
  }
};

}  // namespace Commands
