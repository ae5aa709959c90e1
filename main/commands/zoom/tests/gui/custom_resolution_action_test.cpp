// The custom resolution command and its dialog over a fake workspace: what the dialog shows, which
// values it takes and what it asks of the view.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/commands/zoom/image_resolution_dlg.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"

namespace custom_resolution_action_test {
namespace {

using Platform::Ui::DialogResult::Cancel;
using Platform::Ui::DialogResult::Ok;

// A workspace whose view holds a selected image, the state in which the command is enabled. Each
// test case builds a fresh one and changes only what it is about.
struct SelectedImage {
  SelectedImage() {
    workspace.view.transformerKind = 0x2;
    workspace.view.transformerSelected = true;
    workspace.view.resolution = 299.5f;  // rounds half away from zero to 300
    // Refreshed last, so the enabled state is worked out from the values set above.
    Command::ActionRegistry::Refresh(CommandId::kCustomResolution);
  }
  KeloTest::FakeWorkspace workspace;
};

TEST(CustomResolutionActionTest, ShowsThePresentResolutionAndLowersOnlyToALowerWholeNumber) {
  struct Case {
    const char* what;
    std::wstring typed;
    std::vector<std::string> calls;
  };
  // The fixture's 299.5 counts as 300, so typing 300 is the no-change case although it differs
  // from the raw value. 150 and 1 are lower and reach the view as typed.
  const Case cases[] = {
      {"the present value closes without a change", L"300", {}},
      {"a lower value", L"150", {"ChangeImageResolution 150"}},
      {"the lowest", L"1", {"ChangeImageResolution 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SelectedImage s;
    ASSERT_TRUE(Command::ActionRegistry::Get(CommandId::kCustomResolution));
    EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kCustomResolution)->IsEnabled());
    KeloTest::ScriptedResponder responder;
    // The script is handed over before Run, because the dialog is opened and answered inside that
    // call.
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Image Resolution");
      EXPECT_EQ(d.ItemText(Commands::ImageResolutionDlg::kCurrent),
                L"Current image resolution is 300x300 dots (pixels) per inch.");
      EXPECT_EQ(d.ItemText(Commands::ImageResolutionDlg::kResolution), L"300");
      d.SetItemText(Commands::ImageResolutionDlg::kResolution, c.typed);
      d.Click(Ok);
    });
    // Drops what the set-up caused, so that the list compared below holds only the calls made by
    // Run.
    s.workspace.view.calls.clear();
    Command::ActionRegistry::Run(CommandId::kCustomResolution);
    // Nothing left over proves that the dialog did open; otherwise the expectations inside the
    // script would have been skipped without a failure.
    EXPECT_EQ(responder.Remaining(), 0u);
    EXPECT_EQ(s.workspace.view.calls, c.calls);
  }
}

TEST(CustomResolutionActionTest, RefusesValuesOutsideOneToThePresentAndPutsThePresentBack) {
  // One above the present value, one below the lowest, digits followed by a letter, no text, and a
  // number of twenty digits that is too large even for a 64-bit integer.
  for (const std::wstring typed : {L"301", L"0", L"12a", L"", L"99999999999999999999"}) {
    SCOPED_TRACE(std::string(typed.begin(), typed.end()));
    SelectedImage s;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      // Pasted text is not filtered: it reaches the check on OK.
      d.SetItemText(Commands::ImageResolutionDlg::kResolution, typed);
      // The refusal message is answered by the second script while this click is still running, so
      // the next line already sees the restored text. The dialog stays open after a refused OK,
      // hence the Cancel.
      d.Click(Ok);
      EXPECT_EQ(d.ItemText(Commands::ImageResolutionDlg::kResolution), L"300");
      d.Click(Cancel);
    });
    responder.Dialog([](Platform::Ui::Dialog& message) {
      EXPECT_EQ(message.Title(), L"Kelo PDF 5");
      message.Click(Ok);
    });
    s.workspace.view.calls.clear();
    Command::ActionRegistry::Run(CommandId::kCustomResolution);
    EXPECT_EQ(responder.Remaining(), 0u);
    // The two are the dialog itself and its message.
    EXPECT_EQ(responder.Seen().size(), 2u);
    EXPECT_TRUE(s.workspace.view.calls.empty());
  }
}

// With a present value of 3 the range is 1 to 3, small enough to reach both ends in a few steps.
TEST(CustomResolutionActionTest, TheEditTakesDigitsAndItsSpinStopsAtOneAndThePresentValue) {
  SelectedImage s;
  s.workspace.view.resolution = 3;
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    constexpr int edit = Commands::ImageResolutionDlg::kResolution;
    // A step up from 3 stays at 3; the three steps down give 2, 1 and again 1.
    d.StepItem(edit, 1);
    EXPECT_EQ(d.ItemText(edit), L"3");
    d.StepItem(edit, -1);
    d.StepItem(edit, -1);
    d.StepItem(edit, -1);
    EXPECT_EQ(d.ItemText(edit), L"1");
    // Emptied first, so that the text afterwards shows exactly which typed characters were taken.
    d.SetItemText(edit, L"");
    EXPECT_FALSE(d.TypeInItem(edit, U'x'));
    EXPECT_TRUE(d.TypeInItem(edit, U'2'));
    EXPECT_EQ(d.ItemText(edit), L"2");
    d.Click(Ok);
  });
  // The resolution was changed after the fixture had refreshed the command, so it is refreshed
  // again.
  Command::ActionRegistry::Refresh(CommandId::kCustomResolution);
  s.workspace.view.calls.clear();
  Command::ActionRegistry::Run(CommandId::kCustomResolution);
  EXPECT_EQ(s.workspace.view.calls, std::vector<std::string>{"ChangeImageResolution 2"});
}

// Each variant spoils one condition of the otherwise enabled fixture: the kind of the selection,
// the selection itself, or the image not being a vector one.
TEST(CustomResolutionActionTest, IsDisabledWithoutASelectedImageAndOpensNothingThen) {
  const std::function<void(KeloTest::FakeView&)> variants[] = {
      [](KeloTest::FakeView& v) { v.transformerKind = 0; },
      [](KeloTest::FakeView& v) { v.transformerSelected = false; },
      [](KeloTest::FakeView& v) { v.vectorImage = true; },
  };
  for (const auto& variant : variants) {
    SelectedImage s;
    variant(s.workspace.view);
    Command::ActionRegistry::Refresh(CommandId::kCustomResolution);
    EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kCustomResolution)->IsEnabled());
    // Run anyway (a stale button): no dialog; the responder would throw on one.
    KeloTest::ScriptedResponder responder;
    // Execute is called on the action directly, so its own check of the view has to keep the
    // dialog shut, not the disabled state.
    Command::ActionRegistry::Get(CommandId::kCustomResolution)->Execute(Command::EmptyParams);
    EXPECT_TRUE(responder.Seen().empty());
  }
}

}  // namespace
}  // namespace custom_resolution_action_test
