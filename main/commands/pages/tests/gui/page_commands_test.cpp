// The page commands over a fake workspace: each runs its dialog and hands the choice to the view,
// which then lays the pages out anew; Cancel changes nothing; a run from the thumbnails works on
// its page (the move command keeps the current page); all are off in the page-flip layout and
// under the crop and clipping tools; the gallery commands act only with their item's value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/settings/view_modes.h"
#include "main/command/tool.h"
#include "main/commands/pages/page_margin_change_action.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/dialogs/pages/operations/relocate_pages_dialog.h"
#include "main/dialogs/pages/operations/rotate_pages_dialog.h"
#include "main/dialogs/pages/operations/split_document_dialog.h"
#include "main/dialogs/pages/setup/page_background_dialog.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace page_commands_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;
using P = Dialogs::PagesRangeDialog;

// The calls of the pages role, in order.
std::vector<std::string> PageCalls(const std::vector<std::string>& calls) {
  // Keeps the calls that start with one of the names. "ApplyPage" thereby covers both margins and
  // size, and "ExtractPages" covers "ExtractPagesToDocument". No name is the start of another, so
  // a call is collected once; a new name must keep that true or calls would appear twice.
  std::vector<std::string> found;
  for (const std::string& call : calls) {
    for (const char* name : {"DeletePages", "MovePages", "RotatePages", "SetPageBackground", "ApplyPage",
                             "AfterPagesChanged", "ExtractPages"})
      if (call.rfind(name, 0) == 0) found.push_back(call);
  }
  return found;
}

// Works only for dialogs that own a range panel: the cast throws for any other, which fails the
// test.
P& Panel(Platform::Ui::Dialog& dialog) { return dynamic_cast<Dialogs::RangeDialogOwner&>(dialog).RangePanel(); }

// Chooses the range option before filling its text. The range is written as a user types it, with
// pages counted from 1.
void TypeRange(Platform::Ui::Dialog& dialog, const std::wstring& range) {
  Panel(dialog).Click(P::RangeChoiceId);
  Panel(dialog).SetItemText(P::RangeTextId, range);
}

// Compares the exact calls that reach the view, so both the converted page indexes and the layout
// step after the change are covered.
TEST(PageCommandsTest, EachCommandHandsItsDialogsChoiceToTheView) {
  struct Row {
    int command;
    // Plays the user: it is run on the command's dialog and has to close it.
    std::function<void(Platform::Ui::Dialog&)> answer;
    std::vector<std::string> calls;
  };
  const Row rows[] = {
      {CommandId::kDeletePage,
       [](Platform::Ui::Dialog& d) {
         // Typed pages 2 and 5 reach the view as indexes 1 and 4.
         TypeRange(d, L"2,5");
         d.Click(Ok);
       },
       {"DeletePages 1,4", "AfterPagesChanged annotations"}},
      {CommandId::kMovePage,
       [](Platform::Ui::Dialog& d) {
         // Pages 5-6 become indexes 4 and 5, and the target, page 1, becomes 0.
         TypeRange(d, L"5-6");
         d.SelectItem(Dialogs::RelocatePagesDialog::LocationId, Dialogs::RelocatePagesDialog::kAfter);
         d.SetItemText(Dialogs::RelocatePagesDialog::PageNumberId, L"1");
         d.Click(Ok);
       },
       {"MovePages 4,5 0", "AfterPagesChanged annotations"}},
      {CommandId::kRotatePage,
       [](Platform::Ui::Dialog& d) {
         // All pages means indexes 0 to 9, as the fake document has ten; the right-hand button
         // stands for 90 degrees.
         Panel(d).Click(P::AllPagesId);
         d.Click(Dialogs::RotatePagesDialog::RightId);
         d.Click(Ok);
       },
       {"RotatePages 0,1,2,3,4,5,6,7,8,9 90", "AfterPagesChanged"}},
      {CommandId::kPageBackground,
       [](Platform::Ui::Dialog& d) {
         // This click opens the colour dialog on top, which takes the second answer queued below.
         // The range is left as offered, so current page 3 gives index 2, and the colour 0x0000FF
         // is logged as 255.
         d.Click(Dialogs::PageBackgroundDialog::ColorId);
         d.Click(Ok);
       },
       {"SetPageBackground 2 255", "AfterPagesChanged"}},
  };
  for (const Row& row : rows) {
    KeloTest::FakeWorkspace workspace;
    workspace.view.page = 3;
    // Starts from another tool, so that the check for the edit tool at the end shows a real
    // switch.
    workspace.view.tool = Command::Tool::kHand;
    Command::ActionRegistry::Refresh(row.command);
    ASSERT_TRUE(Command::ActionRegistry::Get(row.command)->IsEnabled()) << row.command;
    KeloTest::ScriptedResponder responder;
    responder.Dialog(row.answer);
    if (row.command == CommandId::kPageBackground) responder.ColorDialog(0x0000FFu);
    Command::ActionRegistry::Run(row.command);
    EXPECT_EQ(responder.Remaining(), 0u) << row.command;
    EXPECT_EQ(PageCalls(workspace.view.calls), row.calls) << row.command;
    EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit) << row.command;
  }
}

// The check on remaining answers matters here: a command that never opened its dialog would also
// leave the list of calls empty.
TEST(PageCommandsTest, CancelAndAnUnchangedRotationChangeNothing) {
  for (const int command :
       {CommandId::kDeletePage, CommandId::kMovePage, CommandId::kRotatePage, CommandId::kPageBackground}) {
    KeloTest::FakeWorkspace workspace;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Cancel); });
    Command::ActionRegistry::Run(command);
    EXPECT_EQ(responder.Remaining(), 0u) << command;
    EXPECT_TRUE(PageCalls(workspace.view.calls).empty()) << command;
  }
  // The dial opens on the page's own angle; OK without turning it changes no page.
  KeloTest::FakeWorkspace workspace;
  workspace.view.pageRotation = 270;
  KeloTest::ScriptedResponder responder;
  bool leftChecked = false;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    // Noted inside the callback, while the dialog exists, and asserted after the run. An angle of
    // 270 shows as the left-hand button.
    leftChecked = d.IsChecked(Dialogs::RotatePagesDialog::LeftId);
    d.Click(Ok);
  });
  Command::ActionRegistry::Run(CommandId::kRotatePage);
  EXPECT_TRUE(leftChecked);
  // The view is still asked to rotate index 0 to 270, but no "AfterPagesChanged" follows, since no
  // page was altered.
  EXPECT_EQ(PageCalls(workspace.view.calls), std::vector<std::string>{"RotatePages 0 270"});
}

// The run carries index 2 while the current page is 7. Commands that honour the carried page offer
// 2; the move offers 6, the current page's index. Cancel closes the dialog, as only the offered
// selection is of interest.
TEST(PageCommandsTest, AThumbnailsRunWorksOnItsPageExceptTheMove) {
  struct Row {
    int command;
    std::vector<unsigned> offered;
  };
  // The current page is 7; the thumbnail's page index is 2.
  const Row rows[] = {{CommandId::kDeletePage, {2}},
                      {CommandId::kRotatePage, {2}},
                      {CommandId::kPageBackground, {2}},
                      {CommandId::kMovePage, {6}}};
  for (const Row& row : rows) {
    KeloTest::FakeWorkspace workspace;
    workspace.view.page = 7;
    KeloTest::ScriptedResponder responder;
    std::vector<unsigned> offered;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      offered = Panel(d).Selection();
      d.Click(Cancel);
    });
    Command::ActionRegistry::RunWith(row.command, Command::Params<int>(2));
    EXPECT_EQ(offered, row.offered) << row.command;
  }
}

// The blocking rows each combine one blocking layout or tool with an otherwise permitted state, so
// a failure points to a single condition.
TEST(PageCommandsTest, OffInThePageFlipLayoutAndUnderTheCropAndClippingTools) {
  struct Row {
    int layout;
    int tool;
    bool enabled;
  };
  const Row rows[] = {{PageManager::kContinuous, Command::Tool::kEdit, true},
                      {PageManager::kSingle, Command::Tool::kHand, true},
                      {PageManager::kFlipper, Command::Tool::kEdit, false},
                      {PageManager::kContinuous, Command::Tool::kCrop, false},
                      {PageManager::kContinuous, Command::Tool::kClipping, false}};
  for (const Row& row : rows) {
    KeloTest::FakeWorkspace workspace;
    workspace.view.layout = row.layout;
    workspace.view.tool = row.tool;
    // The size and margin commands need this as well; without it they would be off even in the
    // rows that expect enabled.
    workspace.view.canSetUpPages = true;
    for (const int command : {CommandId::kInsertPage, CommandId::kMovePage, CommandId::kDeletePage,
                              CommandId::kExtractPages, CommandId::kRotatePage, CommandId::kPageBackground,
                              CommandId::kPageSizeChange, CommandId::kPageMarginChange, CommandId::kSplitDocument}) {
      Command::ActionRegistry::Refresh(command);
      EXPECT_EQ(Command::ActionRegistry::Get(command)->IsEnabled(), row.enabled)
          << command << " layout " << row.layout << " tool " << row.tool;
    }
  }
  KeloTest::FakeWorkspace workspace;
  // With no active view the ports are missing, which alone has to turn the command off.
  workspace.CloseView();
  Command::ActionRegistry::Refresh(CommandId::kDeletePage);
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kDeletePage)->IsEnabled());
}

TEST(PageCommandsTest, ExtractAndSplitWriteNewFilesAndLeaveTheDocumentUnchanged) {
  KeloTest::FakeWorkspace workspace;
  // A document without protection.
  workspace.controller.permissions.Assign(nullptr);
  workspace.view.page = 3;
  // Runs before a responder exists, as extraction asks for no dialog; current page 3 is logged as
  // index 2.
  Command::ActionRegistry::Run(CommandId::kExtractPages);
  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    // Ten pages at four per file give groups of 4, 4 and 2, and the files are numbered from 3.
    d.SetItemText(Dialogs::SplitDocumentDialog::PagesPerFileId, L"4");
    d.SetItemText(Dialogs::SplitDocumentDialog::StartNumberId, L"3");
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  Command::ActionRegistry::Run(CommandId::kSplitDocument);
  EXPECT_EQ(responder.Remaining(), 0u);
  // Neither marks the document changed nor lays it out anew.
  std::vector<std::string> calls = PageCalls(workspace.view.calls);
  // The split is not among the names PageCalls collects, so it is added here. Only the call's name
  // and the part from the last " 3 " on are kept; whatever stands between them is dropped. The
  // page groups join their indexes with commas, so " 3 " cannot match inside them.
  for (const std::string& call : workspace.view.calls)
    if (call.rfind("SplitDocument", 0) == 0)
      calls.push_back(call.substr(0, call.find(' ')) + call.substr(call.rfind(" 3 ")));
  EXPECT_EQ(calls, (std::vector<std::string>{"ExtractPagesToDocument 2", "SplitDocument 3 0,1,2,3 4,5,6,7 8,9"}));
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
}

TEST(PageCommandsTest, TheMarginPresetsInPoints) {
  using M = Command::ViewPagesPort::Margins;
  using A = Commands::PageMarginChangeAction;
  // Sides run left, top, right, bottom, at 72 points to the inch: 1.18 inches give 84.96, half an
  // inch gives 36. The gallery's own id and 0 are not presets and therefore yield zeros.
  const std::pair<int, M> rows[] = {{A::kNormal, {84.96f, 56.88f, 42.48f, 56.88f}},
                                    {A::kNarrow, {36, 36, 36, 36}},
                                    {A::kModerate, {54, 72, 54, 72}},
                                    {A::kWide, {144, 72, 144, 72}},
                                    {CommandId::kPageMarginGallery, {0, 0, 0, 0}},
                                    {0, {0, 0, 0, 0}}};
  for (const auto& [item, points] : rows) {
    const M margins = A::PresetMargins(item);
    // Compared with a tolerance, because the values are floating-point numbers.
    for (std::size_t side = 0; side < 4; ++side) EXPECT_NEAR(margins[side], points[side], 1e-3) << item << " " << side;
  }
}

TEST(PageCommandsTest, TheGalleryCommandsActOnTheCurrentPageWithTheirItemOnly) {
  KeloTest::FakeWorkspace workspace;
  // Page 4 is logged below as index 3.
  workspace.view.page = 4;
  // Until the view can set pages up, both stay off.
  for (const int command : {CommandId::kPageSizeChange, CommandId::kPageMarginChange}) {
    Command::ActionRegistry::Refresh(command);
    EXPECT_FALSE(Command::ActionRegistry::Get(command)->IsEnabled()) << command;
  }
  workspace.view.canSetUpPages = true;
  Command::ActionRegistry::Refresh(CommandId::kPageSizeChange);
  Command::ActionRegistry::Refresh(CommandId::kPageMarginChange);
  // Both commands are enabled by now, so the empty list of calls that follows is due to the
  // missing item value, not to a disabled command.
  Command::ActionRegistry::Run(CommandId::kPageMarginChange);
  Command::ActionRegistry::Run(CommandId::kPageSizeChange);
  EXPECT_TRUE(PageCalls(workspace.view.calls).empty());
  Command::ActionRegistry::RunWith(CommandId::kPageMarginChange,
                                   Command::Params<int>(Commands::PageMarginChangeAction::kNormal));
  // Paper 1 is US Letter.
  Command::ActionRegistry::RunWith(CommandId::kPageSizeChange, Command::Params<int>(1));
  // One list for both runs also fixes the order: each change is followed by its own layout step
  // before the next begins.
  EXPECT_EQ(PageCalls(workspace.view.calls),
            (std::vector<std::string>{"ApplyPageMargins 3", "AfterPagesChanged", "ApplyPageSize 3 612x792",
                                      "AfterPagesChanged"}));
  // The logged call names only the page, so the margins handed over are checked separately; the
  // assertion stops the test before an unset value is read.
  ASSERT_TRUE(workspace.view.margins);
  EXPECT_NEAR((*workspace.view.margins)[0], 84.96f, 1e-3);
}

}  // namespace
}  // namespace page_commands_test
