// The availability rules of the file, navigation, zoom, fitting, layout and rotation commands,
// and what running them does to the view, over a fake workspace.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/command/tests/recording_control.h"
#include "main/command/tool.h"
#include "main/commands/tests/fake_workspace.h"

namespace command_rules_test {
namespace {

using KeloTest::FakeWorkspace;

// Refreshes the command in the workspace and answers whether it is enabled.
bool EnabledAfterRefresh(int id) {
  // The registry hands out one shared action per id and outlives the tests, so its enabled flag
  // may still reflect an earlier workspace. Refreshing before reading makes the answer depend on
  // the workspace that is alive now, which the caller must have set up first.
  const auto action = Command::ActionRegistry::Get(id);
  EXPECT_TRUE(action) << id;
  action->Refresh(Command::EmptyParams);
  return action->IsEnabled();
}

// Each row gives a scene that alters a new workspace, then the ids expected to be enabled and
// disabled after a refresh. The lists are samples: a command missing from both is simply not
// checked in that scene.
TEST(CommandRulesTest, AvailabilityOfFileAndNavigationCommands) {
  struct Case {
    const char* name;
    std::function<void(FakeWorkspace&)> scene;
    std::vector<int> enabled;
    std::vector<int> disabled;
  };
  // The scene for rows that test the workspace just as it is constructed: a view is open, and the
  // document counts as unmodified.
  const auto none = [](FakeWorkspace&) {};
  const Case cases[] = {
      {"a modified document in a view",
       [](FakeWorkspace& w) { w.document.modified = true; },
       {CommandId::kNewFile, CommandId::kNewFileMenu, CommandId::kNewFileFromTemplate, CommandId::kOpenFile,
        CommandId::kOpenFileAlternate, CommandId::kOpenFileFromWeb, CommandId::kCloseFile, CommandId::kSaveFile,
        CommandId::kSaveFileAs, CommandId::kPrintOptions},
       {}},
      {"hidden mode",
       [](FakeWorkspace& w) {
         // Modified is set as well because it is what enables Save in the first row. With both
         // set, the disabled Save here can be put down to hidden mode and not to an unchanged
         // document.
         w.application.hidden = true;
         w.document.modified = true;
       },
       {CommandId::kSaveFileAs, CommandId::kNewFileFromTemplate, CommandId::kPrintOptions},
       {CommandId::kNewFile, CommandId::kNewFileMenu, CommandId::kOpenFile, CommandId::kOpenFileAlternate,
        CommandId::kOpenFileFromWeb, CommandId::kCloseFile, CommandId::kSaveFile}},
      {"unmodified", none, {CommandId::kSaveFileAs}, {CommandId::kSaveFile}},
      {"still loading",
       [](FakeWorkspace& w) {
         // As in hidden mode, the document is marked modified so that loading is the reason Save
         // is off. Save As stays available while loading.
         w.document.loaded = false;
         w.document.modified = true;
       },
       {CommandId::kSaveFileAs},
       {CommandId::kSaveFile}},
      {"clipping tool",
       [](FakeWorkspace& w) {
         // Stricter than an unmodified document, which turns off Save alone: with the clipping or
         // crop tool active, Save As is refused too, even though there are changes to save.
         w.view.tool = Command::Tool::kClipping;
         w.document.modified = true;
       },
       {},
       {CommandId::kSaveFile, CommandId::kSaveFileAs}},
      {"crop tool",
       [](FakeWorkspace& w) {
         w.view.tool = Command::Tool::kCrop;
         w.document.modified = true;
       },
       {},
       {CommandId::kSaveFile, CommandId::kSaveFileAs}},
      {"no view",
       [](FakeWorkspace& w) { w.CloseView(); },
       {CommandId::kOpenFile, CommandId::kNewFile, CommandId::kPrintOptions},
       {CommandId::kCloseFile, CommandId::kSaveFile, CommandId::kSaveFileAs, CommandId::kGoToPrevPage,
        CommandId::kGoToNextPage, CommandId::kGoToHomePage, CommandId::kGoToEndPage, CommandId::kGoToPage,
        CommandId::kZoom, CommandId::kZoomIn, CommandId::kZoomOut, CommandId::kActualSize, CommandId::kSingle,
        CommandId::kFullscreen, CommandId::kLeftRotate}},
      {"first page",
       [](FakeWorkspace& w) { w.view.page = 1; },
       {CommandId::kGoToNextPage, CommandId::kGoToEndPage, CommandId::kGoToPage},
       {CommandId::kGoToPrevPage, CommandId::kGoToHomePage}},
      {"last page",
       [](FakeWorkspace& w) { w.view.page = 10; },
       {CommandId::kGoToPrevPage, CommandId::kGoToHomePage, CommandId::kGoToPage},
       {CommandId::kGoToNextPage, CommandId::kGoToEndPage}},
      {"one page",
       [](FakeWorkspace& w) { w.view.pageCount = 1; },
       {},
       {CommandId::kGoToPrevPage, CommandId::kGoToNextPage, CommandId::kGoToHomePage, CommandId::kGoToEndPage,
        CommandId::kGoToPage}},
      {"zoom at the top",
       [](FakeWorkspace& w) { w.view.zoom = 6400; },
       {CommandId::kZoomOut, CommandId::kZoom},
       {CommandId::kZoomIn}},
      {"zoom at the bottom", [](FakeWorkspace& w) { w.view.zoom = 25; }, {CommandId::kZoomIn}, {CommandId::kZoomOut}},
      {"flipper layout",
       [](FakeWorkspace& w) { w.view.layout = 4; },
       {CommandId::kSingle, CommandId::kFlipper, CommandId::kFullscreen},
       {CommandId::kActualSize, CommandId::kFitPage, CommandId::kFitWidth, CommandId::kLeftRotate,
        CommandId::kRightRotate}},
      // Quick find is offered with a view while no search runs.
      {"combine and quick find",
       none,
       {CommandId::kQuickFind, CommandId::kQuickFindNext, CommandId::kQuickFindPrev},
       {CommandId::kCombine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop so that one row's scene cannot carry over into the next, and before
    // the scene and the refreshes, which both work on it.
    FakeWorkspace workspace;
    c.scene(workspace);
    for (const int id : c.enabled) EXPECT_TRUE(EnabledAfterRefresh(id)) << id;
    for (const int id : c.disabled) EXPECT_FALSE(EnabledAfterRefresh(id)) << id;
  }
}

// Zooming moves to the next stop in the given direction, also from a value between stops: 99 goes
// up to 100, and 66.7 goes up to 75 or down to 50. The steps are not symmetrical: from 100 it is
// 130 up but 88 down. The stops end at 25 and 6400.
TEST(CommandRulesTest, ZoomStepsAndTheirEnds) {
  struct Case {
    float from;
    int id;
    float to;
    // Read after the run with no further refresh, so running the command has to bring its own
    // availability up to date. Going from 3200 to 6400 must leave zoom-in disabled at once.
    bool stillEnabled;
  };
  const Case cases[] = {
      {66.7f, CommandId::kZoomIn, 75, true}, {66.7f, CommandId::kZoomOut, 50, true},
      {99, CommandId::kZoomIn, 100, true},   {100, CommandId::kZoomIn, 130, true},
      {100, CommandId::kZoomOut, 88, true},  {3200, CommandId::kZoomIn, 6400, false},
      {33, CommandId::kZoomOut, 25, false},  {6400, CommandId::kZoomIn, 6400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " with " + std::to_string(c.id));
    FakeWorkspace workspace;
    workspace.view.zoom = c.from;
    const auto action = Command::ActionRegistry::Get(c.id);
    // The rows share the registry's actions, and a row that ends at 25 or 6400 leaves its command
    // disabled. Refreshing brings the state in line with this row's starting zoom before the run.
    action->Refresh(Command::EmptyParams);
    action->Run(Command::EmptyParams);
    EXPECT_FLOAT_EQ(workspace.view.zoom, c.to);
    EXPECT_EQ(action->IsEnabled(), c.stillEnabled);
  }
}

// The zoom box is tested both ways: first what a refresh sends to an attached control, then how
// values of different types passed to Run change the view.
TEST(CommandRulesTest, TheZoomBoxShowsAndSetsTheZoom) {
  FakeWorkspace workspace;
  workspace.view.zoom = 125.5f;
  const auto zoom = Command::ActionRegistry::Get(CommandId::kZoom);
  zoom->Disable();  // the registry outlives each test: start from a known state
  KeloTest::RecordingControl control;
  zoom->AddControl(&control);
  zoom->Refresh(Command::EmptyParams);
  // The whole sequence is compared, so order counts. The value goes out in three forms, with 125.5
  // rounded up to 126 for the integer and the text, and the Enable entry follows from the command
  // having been disabled above.
  EXPECT_EQ(control.seen,
            (std::vector<std::string>{"Refresh float", "Refresh int 126", "Refresh text 126%", "Enable", "Refresh"}));
  struct Case {
    const char* name;
    std::function<void()> run;
    float expected;
  };
  // The rows run in order on one workspace, so a row that does nothing expects the previous row's
  // result: zero and text leave 200, NaN leaves 6400. Numbers out of range are clamped instead of
  // refused, 1 to 25 and 1e30 to 6400.
  const Case cases[] = {
      {"a float", [&] { zoom->Run(Command::Params<float>(150)); }, 150},
      {"an int", [&] { zoom->Run(Command::Params<int>(200)); }, 200},
      {"zero does nothing", [&] { zoom->Run(Command::Params<int>(0)); }, 200},
      {"text does nothing", [&] { zoom->Run(Command::Params<Command::CString>(Command::CString(L"300"))); }, 200},
      {"clamped below", [&] { zoom->Run(Command::Params<float>(1)); }, 25},
      {"clamped above", [&] { zoom->Run(Command::Params<float>(1e30f)); }, 6400},
      {"NaN does nothing", [&] { zoom->Run(Command::Params<float>(std::nanf(""))); }, 6400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    EXPECT_FLOAT_EQ(workspace.view.zoom, c.expected);
  }
  // The registry keeps the action after this test, while the control is a local. It must be
  // detached before it goes out of scope, or the action would hold a dangling pointer.
  zoom->RemoveControl(&control);
}

TEST(CommandRulesTest, OneFittingIsCheckedAtMostAndNoneAtAFreeZoom) {
  FakeWorkspace workspace;
  const int fittings[] = {CommandId::kActualSize, CommandId::kFitPage, CommandId::kFitWidth};
  // Refreshes all three commands before reading them, so the result reflects the view's present
  // state. Returning a list instead of one id lets the test catch two fittings checked together.
  const auto checked = [&] {
    std::vector<int> ids;
    for (const int id : fittings) {
      const auto action = Command::ActionRegistry::Get(id);
      action->Refresh(Command::EmptyParams);
      if (action->IsChecked()) ids.push_back(id);
    }
    return ids;
  };
  for (const int id : fittings) {
    Command::ActionRegistry::Run(id);
    EXPECT_EQ(checked(), std::vector<int>{id});
  }
  // 77 is set through the zoom box and belongs to no fitting, so it must also clear the check left
  // by the fit-width command that ran last in the loop.
  Command::ActionRegistry::RunWith(CommandId::kZoom, Command::Params<float>(77));
  EXPECT_TRUE(checked().empty());
}

TEST(CommandRulesTest, LayoutsAreCheckedOneAtATime) {
  FakeWorkspace workspace;
  for (int layout = 0; layout <= 4; ++layout) {
    // Relies on the five layout ids being consecutive, in the order of the view's layout numbers:
    // kSingle is layout 0 and kSingle + 4 is layout 4, the flipper.
    Command::ActionRegistry::Run(CommandId::kSingle + layout);
    EXPECT_EQ(workspace.view.layout, layout);
    for (int other = 0; other <= 4; ++other) {
      Command::ActionRegistry::Refresh(CommandId::kSingle + other);
      EXPECT_EQ(Command::ActionRegistry::Get(CommandId::kSingle + other)->IsChecked(), other == layout)
          << layout << " " << other;
    }
  }
}

// Four quarter turns add up to 360 degrees, so the stored angle has to wrap to get back to 90.
// Starting from 90 instead of 0 also catches a command that merely resets the angle. The right and
// left pair must cancel out; neither check fixes which direction counts as positive.
TEST(CommandRulesTest, FourLeftRotationsAreTheIdentity) {
  FakeWorkspace workspace;
  workspace.view.rotation = 90;
  Command::ActionRegistry::Refresh(CommandId::kLeftRotate);
  for (int i = 0; i < 4; ++i) Command::ActionRegistry::Run(CommandId::kLeftRotate);
  EXPECT_EQ(workspace.view.rotation, 90);
  Command::ActionRegistry::Refresh(CommandId::kRightRotate);
  Command::ActionRegistry::Run(CommandId::kRightRotate);
  Command::ActionRegistry::Run(CommandId::kLeftRotate);
  EXPECT_EQ(workspace.view.rotation, 90);
}

TEST(CommandRulesTest, NavigationMovesAndReportsThePage) {
  FakeWorkspace workspace;
  workspace.view.page = 5;
  struct Case {
    int id;
    int page;
  };
  // The steps build on one another from page 5: next gives 6, previous 5, end 10, home 1. Changing
  // their order would change the expected pages.
  for (const Case& c : {Case{CommandId::kGoToNextPage, 6}, Case{CommandId::kGoToPrevPage, 5},
                        Case{CommandId::kGoToEndPage, 10}, Case{CommandId::kGoToHomePage, 1}}) {
    Command::ActionRegistry::Refresh(c.id);
    Command::ActionRegistry::Run(c.id);
    EXPECT_EQ(workspace.view.page, c.page) << c.id;
  }
  // At page 1 the previous-page command ended disabled, the next-page one is enabled.
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kGoToPrevPage)->IsEnabled());
  // Neither command is refreshed by hand on page 1. The previous-page command was last refreshed
  // explicitly on page 6, where it was available, so its disabled state must come from the
  // commands run after that.
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kGoToNextPage)->IsEnabled());
}

TEST(CommandRulesTest, ThePageBoxShowsPagesAndGoesToTypedPages) {
  FakeWorkspace workspace;
  workspace.view.page = 3;
  const auto box = Command::ActionRegistry::Get(CommandId::kGoToPage);
  // Picks out the pair of texts the page box sends, the page and the count. Other kinds of
  // parameters are ignored, so both strings keep the last pair received.
  struct Shown : KeloTest::RecordingControl {
    std::wstring page, count;
    void Refresh(const Command::ActionParams& params) override {
      if (const auto* pair = Command::AsParams<std::pair<Command::CString, Command::CString>>(params)) {
        page = pair->value.first;
        count = pair->value.second;
      }
    }
  } control;
  box->AddControl(&control);
  box->Refresh(Command::EmptyParams);
  EXPECT_EQ(control.page, L"3");
  EXPECT_EQ(control.count, L" [IDS_OF] 10");
  // Layout 4 shows two pages side by side, so the box gives a range: page 3 becomes 3-4. The
  // layout stays set for the typed pages below.
  workspace.view.layout = 4;
  box->Refresh(Command::EmptyParams);
  EXPECT_EQ(control.page, L"3-4");

  struct Case {
    const wchar_t* typed;
    int page;
  };
  // The rows run in order, so a refused text leaves page 8 from the second row. Leading spaces and
  // trailing letters are tolerated. Zero, negative numbers and 11, past the 10 pages, are refused
  // and not clamped, unlike the zoom. The last two do not fit a 32-bit int, whose maximum is
  // 2147483647, and must not wrap round to some page.
  const Case cases[] = {
      {L"7", 7}, {L" 8abc", 8}, {L"0", 8}, {L"11", 8}, {L"-2", 8}, {L"99999999999999999999", 8}, {L"2147483648", 8},
  };
  for (const Case& c : cases) {
    box->Run(Command::Params<Command::CString>(Command::CString(c.typed)));
    EXPECT_EQ(workspace.view.page, c.page) << std::wstring(c.typed).size();
  }
  box->Run(Command::Params<int>(2));
  EXPECT_EQ(workspace.view.page, 2);
  box->RemoveControl(&control);
}

TEST(CommandRulesTest, FullScreenToggles) {
  FakeWorkspace workspace;
  Command::ActionRegistry::Refresh(CommandId::kFullscreen);
  Command::ActionRegistry::Run(CommandId::kFullscreen);
  EXPECT_TRUE(workspace.view.fullScreen);
  // No refresh comes between the run and this check, so the toggle has to update its own checked
  // state.
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kFullscreen)->IsChecked());
  Command::ActionRegistry::Run(CommandId::kFullscreen);
  EXPECT_FALSE(workspace.view.fullScreen);
}

TEST(CommandRulesTest, HandAndEditModesSwitchTheToolAndAreCheckedByIt) {
  FakeWorkspace workspace;
  const auto hand = Command::ActionRegistry::Get(CommandId::kHandMode);
  const auto edit = Command::ActionRegistry::Get(CommandId::kEditMode);
  ASSERT_TRUE(hand && edit);
  workspace.view.tool = Command::Tool::kHand;
  Command::ActionRegistry::Run(CommandId::kEditMode);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kEdit);
  // Each refreshes the other after it ran: one of the two is checked.
  EXPECT_TRUE(edit->IsChecked());
  EXPECT_FALSE(hand->IsChecked());
  Command::ActionRegistry::Run(CommandId::kHandMode);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kHand);
  EXPECT_TRUE(hand->IsChecked());
  EXPECT_FALSE(edit->IsChecked());
  // A tool set elsewhere (the note tool) leaves both unchecked once they are refreshed.
  workspace.view.tool = Command::Tool::kNote;
  // The tool was changed directly in the view and not by a command, so nothing has told the two
  // actions yet; their checks follow the tool once they are refreshed.
  Command::ActionRegistry::Refresh(CommandId::kHandMode);
  Command::ActionRegistry::Refresh(CommandId::kEditMode);
  EXPECT_FALSE(hand->IsChecked());
  EXPECT_FALSE(edit->IsChecked());

  struct Case {
    const char* name;
    int layout;
    bool searching;
    bool handEnabled;
    bool editEnabled;
  };
  // Hand mode stays available in all three rows, while edit mode is refused in the flipper layout
  // and during a text search. The last row matters beyond the loop: it leaves the search running,
  // which keeps edit mode disabled for the run that follows.
  const Case cases[] = {
      {"continuous", PageManager::kContinuous, false, true, true},
      {"flipper", PageManager::kFlipper, false, true, false},
      {"a text search running", PageManager::kSingle, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    workspace.view.layout = c.layout;
    workspace.view.searching = c.searching;
    EXPECT_EQ(EnabledAfterRefresh(CommandId::kHandMode), c.handEnabled);
    EXPECT_EQ(EnabledAfterRefresh(CommandId::kEditMode), c.editEnabled);
  }
  // A disabled edit mode does nothing when run.
  workspace.view.tool = Command::Tool::kHand;
  // Drops the calls recorded so far, so that an empty list afterwards shows that the disabled
  // command did not reach the view at all.
  workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kEditMode);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kHand);
  EXPECT_TRUE(workspace.view.calls.empty());
  workspace.CloseView();
  EXPECT_FALSE(EnabledAfterRefresh(CommandId::kHandMode));
  EXPECT_FALSE(EnabledAfterRefresh(CommandId::kEditMode));
}

TEST(CommandRulesTest, SelectTextModeSwitchesToTheSelectTextToolAndIsCheckedByIt) {
  FakeWorkspace workspace;
  const auto select = Command::ActionRegistry::Get(CommandId::kCopyMode);
  const auto hand = Command::ActionRegistry::Get(CommandId::kHandMode);
  ASSERT_TRUE(select && hand);
  workspace.view.tool = Command::Tool::kHand;
  EXPECT_TRUE(EnabledAfterRefresh(CommandId::kCopyMode));
  Command::ActionRegistry::Run(CommandId::kCopyMode);
  EXPECT_EQ(workspace.view.tool, Command::Tool::kSelectText);
  EXPECT_TRUE(select->IsChecked());
  EXPECT_FALSE(hand->IsChecked());
  // Select text is not refreshed by hand here: its check has to go away as a result of running
  // hand mode, just as running select text cleared the hand's check above.
  Command::ActionRegistry::Run(CommandId::kHandMode);
  EXPECT_FALSE(select->IsChecked()) << "the hand mode refreshes it";
  workspace.view.layout = PageManager::kFlipper;
  EXPECT_FALSE(EnabledAfterRefresh(CommandId::kCopyMode));
  workspace.CloseView();
  EXPECT_FALSE(EnabledAfterRefresh(CommandId::kCopyMode));
}

TEST(CommandRulesTest, TabsKeepOrSetTheirState) {
  FakeWorkspace workspace;
  // Brings every action in line with this workspace, so the states read below do not depend on
  // what earlier tests left behind. The View tab is expected to be disabled even though a view is
  // open.
  Command::ActionRegistry::RefreshAll();
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kViewTab)->IsEnabled());
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kCreateAndConvertTab)->IsEnabled());
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kCustomTab)->IsVisible());
}

}  // namespace
}  // namespace command_rules_test
