#pragma once
// The form-field tools of the forms tab (2566, 2560–2564, 2776–2778): each switches the view to
// its field tool, and pressing the command of the current tool switches it off again (but the
// radio tool's: radios are placed one after another). Checked while the view holds the tool; offered only where the
// document lets fields be created and not in the flipper layout. The field is made when the user
// clicks or drags on a page with the tool.

#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/command/tool_commands.h"
#include "main/command/view_tools_port.h"
#include "main/command/view_zoom_port.h"
#include "main/commands/table/active_document.h"
#include "main/commands/table/tool_mode_action.h"

namespace Commands {

template <int CommandIdOfTool, int ToolOfCommand>
class AddFieldToolAction : public ToolModeAction {
  static_assert(Command::ToolOfCommand(CommandIdOfTool) == ToolOfCommand,
                "the tools' list gives the command another tool");

 public:
  AddFieldToolAction() : ToolModeAction(ToolOfCommand) {}

  void Execute(const Command::ActionParams& params) override {
    Command::ViewToolsPort* tools = Command::GetActiveView<Command::ViewToolsPort>();
    if (!tools) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    if (!permissions || permissions->IsAllowed(Command::Permission::kCreateFormFields, true)) {
      // The radio tool is not switched off by its own command: it stays for the next button.
      tools->SwitchTool(tools->GetTool() != ToolOfCommand || ToolOfCommand == Command::Tool::kRadioButton,
                        ToolOfCommand);
    }
    Refresh(params);
  }

  void Update(const Command::ActionParams&) override {
    Command::ViewToolsPort* tools = ActiveViewOrDisable<Command::ViewToolsPort>();
    if (!tools) return;
    Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
    const Command::ViewZoomPort* zoom = Command::GetActiveView<Command::ViewZoomPort>();
    SetEnabled((!permissions || permissions->IsOffered(Command::Permission::kCreateFormFields)) &&
               LoadedActiveDocument() && !(zoom && zoom->GetLayout() == PageManager::kFlipper));
    CheckOwnTool(*tools);
  }
};

using AddTextFieldAction = AddFieldToolAction<CommandId::kAddTextField, Command::Tool::kTextField>;
using AddPushButtonAction = AddFieldToolAction<CommandId::kAddPushButton, Command::Tool::kPushButton>;
using AddEmailButtonAction = AddFieldToolAction<CommandId::kAddEmailButton, Command::Tool::kEmailButton>;
using AddSubmitButtonAction = AddFieldToolAction<CommandId::kAddSubmitButton, Command::Tool::kSubmitButton>;
using AddPrintButtonAction = AddFieldToolAction<CommandId::kAddPrintButton, Command::Tool::kPrintButton>;
using AddCheckBoxAction = AddFieldToolAction<CommandId::kAddCheckBox, Command::Tool::kCheckBox>;
using AddRadioButtonAction = AddFieldToolAction<CommandId::kAddRadioButton, Command::Tool::kRadioButton>;
using AddListBoxAction = AddFieldToolAction<CommandId::kAddListBox, Command::Tool::kListBox>;
using AddComboBoxAction = AddFieldToolAction<CommandId::kAddComboBox, Command::Tool::kComboBox>;

}  // namespace Commands
