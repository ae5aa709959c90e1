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
#include "main/command/document_view_port.h"
#include "main/command/frame_port.h"
#include "main/command/shape_popup_port.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

class PolylineAction : public CommandAction {
 public:
  static constexpr int kLineTool = 29;
  static constexpr int kRectangleTool = 26;
  static constexpr int kEllipseTool = 27;
  static constexpr int kShapeTool = 30;

  PolylineAction() {
    SubscribeTo({2308, 2306, 2307, 2411, 2300, 2336, 2766, 2769, 2378, 2417,  2388,  2796,  2797, 2799,
                 2566, 2560, 2561, 2562, 2563, 2564, 2366, 2572, 2586, 57603, 57643, 57644, 11454});
  }

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view || !CommentTools::Allowed(CommentTools::kShapes)) return;
    FramePort* frame = GetMainFrame();
    ShapePopupPort* popup = frame ? frame->GetShapePopup() : nullptr;
    // Without the popup nothing changes, the tool neither.
    if (!popup) return;
    popup->CheckEntry(0);
    int shape = 0;
    if (const auto* picked = AsParams<unsigned int>(params)) {
      shape = static_cast<int>(picked->value);
    } else if (IsShapeTool(view->GetTool())) {
      view->SetTool(3);
      return;
    } else {
      shape = popup->GetShape();
    }
    int tool = kShapeTool;
    switch (shape) {
      case 2381:
        view->SetLineEndings("None", "OpenArrow");
        tool = kLineTool;
        break;
      case 2384:
        view->SetLineEndings("None", "None");
        tool = kLineTool;
        break;
      case 11455:
        view->SetLineEndings("OpenArrow", "OpenArrow");
        tool = kLineTool;
        break;
      case 2382: tool = kRectangleTool; break;
      case 2383: tool = kEllipseTool; break;
      case 11456: view->SetShapeKind(L"TRIANGLE"); break;
      case 11457: view->SetShapeKind(L"BLOCK_ARROW"); break;
      case 11458: view->SetShapeKind(L"BRACES"); break;
      case 11459: view->SetShapeKind(L"MULTIPLY"); break;
      case 11460: view->SetShapeKind(L"EXPLOSION"); break;
      case 11461: view->SetShapeKind(L"STAR"); break;
      default:
        // An id of no shape: a plain line, the popup keeping what it shows.
        view->SetLineEndings("None", "None");
        view->SetTool(kLineTool);
        popup->SetChecked(true);
        return;
    }
    view->SetTool(tool);
    // The popup shows the shape chosen from now on.
    popup->ShowShape(shape);
    popup->CheckEntry(shape);
    popup->SetChecked(true);
  }
  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    SetEnabled(CommentTools::Offered(CommentTools::kShapes) && LoadedDocumentOf(view));
    SetChecked(IsShapeTool(view->GetTool()));
    FramePort* frame = GetMainFrame();
    if (ShapePopupPort* popup = frame ? frame->GetShapePopup() : nullptr)
      popup->SetChecked(IsShapeTool(view->GetTool()));
  }

 private:
  static bool IsShapeTool(int tool) {
    return tool == kLineTool || tool == kRectangleTool || tool == kEllipseTool || tool == kShapeTool;
  }
};
