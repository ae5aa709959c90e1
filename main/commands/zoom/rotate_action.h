#pragma once
// Rotate the view left (2359) or right (2360); not in the flipper layout.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/command/settings/view_modes.h"
#include "main/commands/table/command_action.h"

namespace Commands {

template <bool Left>
class RotateAction : public CommandAction {
 public:
  RotateAction() { SubscribeTo({CommandId::kZoom, CommandId::kGoToPage}); }

  void Execute(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    if (!view) return;
    view->InvalidateAnnotations();
    if constexpr (Left) {
      view->RotateLeft();
    } else {
      view->RotateRight();
    }
    view->UpdateCaret();
  }
  void Update(const Command::ActionParams&) override {
    Command::DocumentViewPort* view = Command::GetActiveDocumentView();
    SetEnabled(view && view->GetLayout() != PageManager::kFlipper);
  }
};

using LeftRotateAction = RotateAction<true>;
using RightRotateAction = RotateAction<false>;

}  // namespace Commands
