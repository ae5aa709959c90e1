// The header commands over a fake workspace: each hands what is marked to its view operation and
// lays the pages out anew after a header was made; nothing marked, nothing made, or no loaded
// document changes nothing; the menu command does nothing itself.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/tests/fake_workspace.h"
#include "platform/ui/testing/gui_testing.h"

namespace header_action_test {
namespace {

std::vector<std::string> HeaderCalls(const std::vector<std::string>& calls) {
  std::vector<std::string> found;
  for (const std::string& call : calls)
    for (const char* name : {"CreateHeader", "RetainHeader", "AfterPagesChanged"})
      if (call.rfind(name, 0) == 0) found.push_back(call);
  return found;
}

TEST(HeaderActionTest, EachCommandHandsTheMarksToItsOperation) {
  struct Row {
    int command;
    bool marks, made, loaded;
    bool enabled;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {CommandId::kCreateAllPagesHeader, true, true, true, true, {"CreateHeader all", "AfterPagesChanged"}},
      {CommandId::kCreateOddEvenPagesHeader, true, true, true, true, {"CreateHeader parity", "AfterPagesChanged"}},
      {CommandId::kHeaderRetain, true, true, true, true, {"RetainHeader", "AfterPagesChanged"}},
      // Not found: nothing to lay out.
      {CommandId::kHeaderRetain, true, false, true, true, {"RetainHeader"}},
      {CommandId::kCreateAllPagesHeader, false, true, true, true, {}},
      {CommandId::kCreateOddEvenPagesHeader, true, true, false, false, {}},
      {CommandId::kCreateHeader, true, true, true, true, {}},
  };
  for (const Row& row : rows) {
    KeloTest::FakeWorkspace workspace;
    workspace.view.headerMarks = row.marks;
    workspace.view.headerMade = row.made;
    workspace.document.loaded = row.loaded;
    Command::ActionRegistry::Refresh(row.command);
    EXPECT_EQ(Command::ActionRegistry::Get(row.command)->IsEnabled(), row.enabled) << row.command;
    Command::ActionRegistry::Run(row.command);
    EXPECT_EQ(HeaderCalls(workspace.view.calls), row.calls) << row.command << " marks " << row.marks;
  }
  KeloTest::FakeWorkspace workspace;
  workspace.CloseView();
  Command::ActionRegistry::Refresh(CommandId::kHeaderRetain);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kHeaderRetain)->IsEnabled());
}

}  // namespace
}  // namespace header_action_test
