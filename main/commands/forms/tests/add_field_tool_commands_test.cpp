// The forms tab's field tools over a fake view: each takes its tool and a second press gives it
// back, but the radio tool, which stays for the next button; off in the flipper layout, without a
// loaded document and without a view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"

namespace add_field_tool_commands_test {
namespace {

using Calls = std::vector<std::string>;
using KeloTest::FakeWorkspace;

// Pairs a command with the tool that has to be current after it runs.
struct ToolCase {
  int id;
  int tool;
};
// Both tests walk this table, so a row added here is covered by the toggle test and by the
// disabled cases alike.
constexpr ToolCase kTools[] = {
    {CommandId::kAddTextField, Command::Tool::kTextField},
    {CommandId::kAddPushButton, Command::Tool::kPushButton},
    {CommandId::kAddEmailButton, Command::Tool::kEmailButton},
    {CommandId::kAddSubmitButton, Command::Tool::kSubmitButton},
    {CommandId::kAddPrintButton, Command::Tool::kPrintButton},
    {CommandId::kAddCheckBox, Command::Tool::kCheckBox},
    {CommandId::kAddRadioButton, Command::Tool::kRadioButton},
    {CommandId::kAddListBox, Command::Tool::kListBox},
    {CommandId::kAddComboBox, Command::Tool::kComboBox},
};

TEST(AddFieldToolCommandsTest, EachTakesItsToolAndASecondPressGivesItBackButTheRadios) {
  for (const ToolCase c : kTools) {
    SCOPED_TRACE(c.id);
    // A new workspace for each row, so no tool or logged call carries over from the row before.
    FakeWorkspace workspace;
    // Drops whatever was logged while the workspace was set up; the list compared below must hold
    // the two runs alone.
    workspace.view.calls.clear();
    const auto command = Command::ActionRegistry::Get(c.id);
    ASSERT_TRUE(command);
    Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_TRUE(command->IsEnabled());
    EXPECT_TRUE(command->IsChecked());
    Command::ActionRegistry::Run(c.id);
    // The radio tool's second press logs "on" again where the others log "off", so the command
    // stays checked.
    const bool stays = c.tool == Command::Tool::kRadioButton;
    EXPECT_EQ(workspace.view.calls,
              (Calls{"SwitchTool on " + std::to_string(c.tool),
                     std::string("SwitchTool ") + (stays ? "on " : "off ") + std::to_string(c.tool)}));
    EXPECT_EQ(command->IsChecked(), stays);
    // Another field tool's command unchecks this one.
    const int other = c.id == CommandId::kAddTextField ? CommandId::kAddCheckBox : CommandId::kAddTextField;
    Command::ActionRegistry::Run(other);
    // Read without a Refresh of its own: running the other command has to bring this one up to
    // date.
    EXPECT_FALSE(command->IsChecked());
  }
}

TEST(AddFieldToolCommandsTest, OffInTheFlipperWithoutADocumentAndWithoutAView) {
  struct Case {
    const char* what;
    int layout;
    bool loaded;
  };
  // One condition is broken at a time: the flipper has a loaded document, and the unloaded
  // document has a continuous layout, so each must disable the tools by itself.
  for (const Case& c :
       {Case{"the flipper", PageManager::kFlipper, true}, Case{"not loaded", PageManager::kContinuous, false}}) {
    SCOPED_TRACE(c.what);
    FakeWorkspace workspace;
    workspace.view.layout = c.layout;
    workspace.document.loaded = c.loaded;
    for (const ToolCase t : kTools) {
      Command::ActionRegistry::Refresh(t.id);
      EXPECT_FALSE(Command::ActionRegistry::Get(t.id)->IsEnabled()) << t.id;
    }
  }
  FakeWorkspace workspace;
  // Cleared before the view closes, so the empty log at the end covers the closing as well as the
  // runs.
  workspace.view.calls.clear();
  workspace.CloseView();
  for (const ToolCase t : kTools) {
    Command::ActionRegistry::Run(t.id);
    Command::ActionRegistry::Refresh(t.id);
    EXPECT_FALSE(Command::ActionRegistry::Get(t.id)->IsEnabled()) << t.id;
  }
  EXPECT_TRUE(workspace.view.calls.empty());
}

}  // namespace
}  // namespace add_field_tool_commands_test
