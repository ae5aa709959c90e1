// The select-text command and its page-range dialog over a fake workspace: the pages chosen are
// selected with the edit tool, a list that is not one run of pages is refused with a message,
// Cancel selects nothing, and pages without text bring the earlier tool back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/commands/text/select_text_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/pages_range_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace select_text_action_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;

std::vector<std::string> SelectCalls(const std::vector<std::string>& calls) {
  std::vector<std::string> selected;
  for (const std::string& call : calls)
    if (call.rfind("SelectText", 0) == 0) selected.push_back(call);
  return selected;
}

// Types the range into the dialog's panel and presses Select.
void TypeRange(Platform::Ui::Dialog& dialog, const std::wstring& range) {
  P& panel = dynamic_cast<Commands::SelectTextDialog&>(dialog).RangePanel();
  panel.Click(P::RangeChoiceId);
  panel.SetItemText(P::RangeTextId, range);
  dialog.Click(Ok);
}

TEST(SelectTextActionTest, OnlyOneRunOfPagesIsAccepted) {
  struct Row {
    std::vector<unsigned> pages;
    bool accepted;
  };
  const Row rows[] = {{{1, 2, 3}, true}, {{4}, true}, {{3, 1, 2}, true}, {{1, 3}, false}, {{2, 2}, false}, {{}, false}};
  for (const Row& row : rows)
    EXPECT_EQ(Commands::SelectTextDialog::IsAcceptedRange(row.pages), row.accepted)
        << testing::PrintToString(row.pages);
}

TEST(SelectTextActionTest, TheChosenPagesAreSelectedWithTheEditTool) {
  KeloTest::FakeWorkspace workspace;
  workspace.view.pageCount = 9;
  workspace.view.page = 5;
  workspace.view.tool = Command::Tool::kHand;
  Command::ActionRegistry::Refresh(CommandId::kSelectText);
  ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kSelectText));
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kSelectText)->IsEnabled());
  KeloTest::ScriptedResponder responder;
  std::vector<std::wstring> messages;
  int toolShown = -1;
  // Pages 2 and 4, then 3 twice, are refused; 2-4 is taken.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Select Text");
    EXPECT_EQ(d.ItemText(Ok), L"Select");
    EXPECT_EQ(d.ItemText(Cancel), L"Cancel");
    // The edit tool is current while the dialog is open; the current page is offered.
    toolShown = workspace.view.tool;
    EXPECT_EQ(dynamic_cast<Commands::SelectTextDialog&>(d).RangePanel().Selection(), std::vector<unsigned>{4});
    TypeRange(d, L"2, 4");
    TypeRange(d, L"3,3");
    TypeRange(d, L"2-4");
  });
  for (int k = 0; k < 2; ++k)
    responder.Dialog([&](Platform::Ui::Dialog& box) {
      messages.push_back(dynamic_cast<Message::Dialog&>(box).Text());
      box.Click(Ok);
    });
  Command::ActionRegistry::Run(CommandId::kSelectText);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(toolShown, Command::Tool::kEdit);
  EXPECT_EQ(messages, (std::vector<std::wstring>{L"Invalid page range", L"Invalid page range"}));
  EXPECT_EQ(SelectCalls(workspace.view.calls), std::vector<std::string>{"SelectText 1 3 report"});
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
}

TEST(SelectTextActionTest, CancelSelectsNothingAndPagesWithoutTextGiveTheToolBack) {
  KeloTest::FakeWorkspace workspace;
  workspace.view.pageCount = 5;
  workspace.view.tool = Command::Tool::kHand;
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Cancel); });
    Command::ActionRegistry::Run(CommandId::kSelectText);
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_TRUE(SelectCalls(workspace.view.calls).empty());
  }
  workspace.view.tool = Command::Tool::kHand;
  workspace.view.pagesHoldText = false;
  workspace.view.calls.clear();
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) { TypeRange(d, L"1-5"); });
  Command::ActionRegistry::Run(CommandId::kSelectText);
  EXPECT_EQ(responder.Remaining(), 0u);
  EXPECT_EQ(SelectCalls(workspace.view.calls), std::vector<std::string>{"SelectText 0 4 report"});
  EXPECT_EQ(workspace.view.tool, Command::Tool::kHand);
}

}  // namespace
}  // namespace select_text_action_test
