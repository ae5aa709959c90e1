/*
 * Puts a Yes/No question over the main window and turns the answer into one call on the active
 * view: SetTool for an order set by hand, OrderTabsAutomatically otherwise. The command keeps no
 * state of its own; Update reads enabled and checked from the view each time.
 */
#include "main/commands/forms/set_tab_order_action.h"

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

SetTabOrderAction::SetTabOrderAction() {
  SubscribeTo(
      {CommandId::kEditMode, CommandId::kCopy, CommandId::kHandMode, CommandId::kHideComments, CommandId::kSaveFile});
}

void SetTabOrderAction::Execute(const Command::ActionParams& params) {
  // Without an active view the command ends here, before any question is shown.
  Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
  if (!view) return;
  Message::Buttons buttons;
  Message::MakeButtons(Message::MakeButtons(buttons, Message::Id::Yes), Message::Id::No);
  const int answer = Message::ShowButtons(
      Common::kProductNameW, Common::LocalizationManager::Instance().GetString(L"ID_SET_TAB_ORDER_MANUALLY"), buttons,
      Message::Icon::Question, Dialogs::SkinDialog::MainWindow());
  if (answer == Message::Id::Yes) {
    view->SetTool(Command::Tool::kTabOrder);
  } else {
    view->OrderTabsAutomatically();
  }
  // Yes has just changed the current tool, so the checked state has to be read again: GetTool()
  // now gives kTabOrder and the command shows as checked.
  Refresh(params);
}

void SetTabOrderAction::Update(const Command::ActionParams&) {
  Command::ViewToolsPort* view = ActiveViewOrDisable<Command::ViewToolsPort>();
  if (!view) return;
  SetEnabled(view->HasTabOrderFields());
  SetChecked(view->GetTool() == Command::Tool::kTabOrder);
}

}  // namespace Commands
