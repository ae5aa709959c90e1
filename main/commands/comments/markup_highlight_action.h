#pragma once
// The text markup commands: highlight (2336-2338, 2796), underline (2766-2768, 2797) and
// strike-out (2769-2771, 2799). With text selected they mark it at once in the view's colour of
// their kind; otherwise their tool becomes current and the user marks text by dragging. A colour
// picked in the command's selector becomes the colour of the kind first. Checked while the view
// holds their tool; disabled with comments hidden, in the flipper and without markup permission.

#include "main/command/actions/action_params.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/document_view_port.h"
#include "main/command/settings/view_modes.h"
#include "main/commands/comments/comment_tool_rules.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/command_action.h"

class MarkupHighlightActon : public CommandAction {
 public:
  MarkupHighlightActon() {
    SubscribeTo({2331, 2333, 2334, 2335, 2332, 2339, 2340, 2599, 2600, 2765, 2308,  2306,  2307, 2411,
                 2300, 2378, 2417, 2388, 2566, 2560, 2561, 2562, 2563, 2564, 2366,  2572,  2586, 2336,
                 2337, 2338, 2766, 2769, 2796, 2797, 2799, 2382, 2383, 2384, 57603, 57643, 57644});
  }
  virtual int GetMarkupKind() const = 0;
  virtual int GetTool() const = 0;

  void Execute(const ActionParams& params) override {
    DocumentViewPort* view = GetActiveDocumentView();
    if (!view) return;
    if (!CommentTools::Allowed(CommentTools::kTextMarkup)) {
      Refresh(params);
      return;
    }
    view->FinishPencil();
    if (const auto* color = AsParams<unsigned long>(params))
      view->SetMarkupColor(static_cast<std::uint32_t>(color->value) & 0x00FFFFFFu, GetMarkupKind());
    if (!LoadedDocumentOf(view)) return;
    if (view->HasTextSelection()) {
      if (view->HasColontitles()) return;
      view->ApplyTextMarkup(GetMarkupKind());
      Uncheck();
    } else {
      view->SwitchTool(true, GetTool());
      Check();
    }
    Refresh(params);
  }

  void Update(const ActionParams&) override {
    DocumentViewPort* view = ActiveViewOrDisable();
    if (!view) return;
    if (!LoadedDocumentOf(view) || view->HasColontitles()) {
      Disable();
      return;
    }
    SetEnabled(!view->AreCommentsHidden() && CommentTools::Offered(CommentTools::kTextMarkup) &&
               view->GetLayout() != PageManager::kFlipper);
    SetChecked(view->GetTool() == GetTool());
  }
};

class HighlightAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 1; }
  int GetTool() const override { return 5; }
};

class MarkupHighlightUnderlineAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 2; }
  int GetTool() const override { return 6; }
};

class MarkupHighlightStrikeOutAction : public MarkupHighlightActon {
 public:
  int GetMarkupKind() const override { return 4; }
  int GetTool() const override { return 7; }
};
