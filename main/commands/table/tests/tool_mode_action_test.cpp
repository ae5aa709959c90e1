// The view's tools as one exclusive group over a fake view: each command of the list shows
// checked while the view holds its tool, and once another tool's command has run it shows
// unchecked, as do the commands that follow the tool.

#include <gtest/gtest.h>

#include <string>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/command/tool_commands.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/tests/fake_workspace.h"

namespace tool_mode_action_test {
namespace {

using KeloTest::FakeWorkspace;

bool Checked(int id) { return Command::ActionRegistry::Get(id)->IsChecked(); }
bool Enabled(int id) { return Command::ActionRegistry::Get(id)->IsEnabled(); }

TEST(ToolModeActionTest, EachToolsCommandIsCheckedForItsToolAndUncheckedOnceAnotherTakesOver) {
  for (const Command::ToolCommand& entry : Command::kToolCommands) {
    const int taker = entry.tool == Command::Tool::kHand ? CommandId::kCopyMode : CommandId::kHandMode;
    const int taken = entry.tool == Command::Tool::kHand ? Command::Tool::kSelectText : Command::Tool::kHand;
    SCOPED_TRACE(entry.command);
    FakeWorkspace workspace;
    workspace.view.tool = entry.tool;
    // The crop tool is offered over a selected image.
    workspace.view.transformerKind = ImageCommands::kImageKind;
    workspace.view.transformerSelected = true;
    Command::ActionRegistry::RefreshAll();
    ASSERT_TRUE(Command::ActionRegistry::Get(entry.command));
    EXPECT_TRUE(Checked(entry.command));
    EXPECT_FALSE(Checked(taker));
    Command::ActionRegistry::Run(taker);
    EXPECT_EQ(workspace.view.tool, taken);
    EXPECT_FALSE(Checked(entry.command));
    EXPECT_TRUE(Checked(taker));
  }
}

TEST(ToolModeActionTest, LeavingTheClippingOrCropToolGivesThePageCommandsBack) {
  struct Case {
    int tool;
    int taker;
  };
  for (const Case c :
       {Case{Command::Tool::kClipping, CommandId::kHandMode}, Case{Command::Tool::kClipping, CommandId::kCopyMode},
        Case{Command::Tool::kCrop, CommandId::kHandMode}, Case{Command::Tool::kCrop, CommandId::kSticker}}) {
    SCOPED_TRACE(std::to_string(c.tool) + " then " + std::to_string(c.taker));
    FakeWorkspace workspace;
    workspace.view.tool = c.tool;
    Command::ActionRegistry::RefreshAll();
    ASSERT_FALSE(Enabled(CommandId::kRotatePage));
    Command::ActionRegistry::Run(c.taker);
    EXPECT_NE(workspace.view.tool, c.tool);
    EXPECT_TRUE(Enabled(CommandId::kRotatePage));
    EXPECT_TRUE(Enabled(CommandId::kDeletePage));
  }
}

}  // namespace
}  // namespace tool_mode_action_test
