// Set Tab Order over a fake workspace: Yes makes the tab-order tool current, No orders the shown
// pages' fields automatically; off where the pages hold no fields, checked while the tool is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace set_tab_order_action_test {
namespace {

using Calls = std::vector<std::string>;

TEST(SetTabOrderActionTest, YesTakesTheToolAndNoOrdersTheFieldsByTheirPlaces) {
  struct Case {
    int answer;
    int tool;
    Calls calls;
  };
  for (const Case& c : {Case{Message::Id::Yes, Command::Tool::kTabOrder, {"SetTool 22"}},
                        Case{Message::Id::No, Command::Tool::kEdit, {"OrderTabsAutomatically"}}}) {
    SCOPED_TRACE(c.answer);
    KeloTest::FakeWorkspace workspace;
    workspace.view.tool = Command::Tool::kEdit;
    workspace.view.calls.clear();
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) { d.Click(c.answer); });
    Command::ActionRegistry::Run(CommandId::kSetTabOrder);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(workspace.view.calls, c.calls);
    EXPECT_EQ(workspace.view.tool, c.tool);
    EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kSetTabOrder)->IsChecked(), c.tool == Command::Tool::kTabOrder);
  }
  KeloTest::FakeWorkspace workspace;
  workspace.view.tabOrderFields = false;
  Command::ActionRegistry::Refresh(CommandId::kSetTabOrder);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kSetTabOrder)->IsEnabled());
}

}  // namespace
}  // namespace set_tab_order_action_test
