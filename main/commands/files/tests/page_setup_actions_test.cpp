// The Options tab's unit and default-paper selectors: the application keeps the pair.

#include <gtest/gtest.h>

#include <algorithm>

#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tests/recording_control.h"
#include "main/commands/tests/fake_workspace.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "testing/temp_store_home.h"

namespace page_setup_actions_test {
namespace {

constexpr int kA4 = 9;

// What the selectors are shown on refresh.
struct Seen : KeloTest::RecordingControl {
  // -1 means nothing shown yet; no pick in these tests that is expected to succeed has that value.
  int unit = -1;
  int paper = -1;
  void Refresh(const Command::ActionParams& params) override {
    // One type serves both selectors: the parameter's type tells which value arrived. The unit is
    // shown as `Measurment::Enum` but picked as a plain int, so an int here can only be a paper.
    if (const auto* value = Command::AsParams<Measurment::Enum>(params)) unit = value->value;
    if (const auto* value = Command::AsParams<int>(params)) paper = value->value;
  }
};

// Counts exact matches in the fake view's list of recorded calls.
int Invalidations(const KeloTest::FakeView& view) {
  return static_cast<int>(std::count(view.calls.begin(), view.calls.end(), "Invalidate"));
}

TEST(PageSetupActionsTest, APickChangesOnlyItsHalfOfThePairAndEveryViewRepaints) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  // Both halves start at values other than those picked below, so a pick that did nothing would be
  // noticed.
  workspace.application.pageSetup = {1, 0};
  Seen units, papers;
  Command::ActionRegistry::Get(CommandId::kMeasurmentUnits)->AddControl(&units);
  Command::ActionRegistry::Get(CommandId::kDefaultPageSize)->AddControl(&papers);
  // A baseline, because refills may already have happened before the first pick.
  const int refills = workspace.frame.unitRefills;

  Command::ActionRegistry::RunWith(CommandId::kMeasurmentUnits, Command::Params<int>(Measurment::Centimeter));
  // Centimeter is 3, so {1, 0} becomes {3, 0}; the paper pick below then turns {3, 0} into {3, 9}.
  EXPECT_EQ(workspace.application.pageSetup, (Command::PageSetupPreferences{3, 0}));
  EXPECT_EQ(units.unit, Measurment::Centimeter);
  EXPECT_GT(workspace.frame.unitRefills, refills);
  Command::ActionRegistry::RunWith(CommandId::kDefaultPageSize, Command::Params<int>(kA4));
  EXPECT_EQ(workspace.application.pageSetup, (Command::PageSetupPreferences{3, kA4}));
  EXPECT_EQ(papers.paper, kA4);
  // At least one repaint for each of the two picks; further ones are tolerated.
  EXPECT_GE(Invalidations(workspace.view), 2);

  // Without a view the pair still changes.
  workspace.CloseView();
  Command::ActionRegistry::RunWith(CommandId::kMeasurmentUnits, Command::Params<int>(Measurment::Point));
  EXPECT_EQ(workspace.application.pageSetup.unit, Measurment::Point);
  // The controls are locals registered by pointer, so they are taken off before they go out of
  // scope.
  Command::ActionRegistry::Get(CommandId::kMeasurmentUnits)->RemoveControl(&units);
  Command::ActionRegistry::Get(CommandId::kDefaultPageSize)->RemoveControl(&papers);
}

// Starts from the pair {2, 9} and expects it unchanged after each refused value, so a value that
// slipped through or was clamped would show.
TEST(PageSetupActionsTest, ValuesOutsideTheTablesChangeNothing) {
  KeloTest::TempStoreHome home;
  KeloTest::FakeWorkspace workspace;
  workspace.application.pageSetup = {2, kA4};
  struct Case {
    int command;
    int value;
  };
  // For units both 0 and 5 are outside the table, as is -1. Paper 0 is not listed here: the test
  // above uses it as a starting value.
  for (const Case& c : {Case{CommandId::kMeasurmentUnits, 0}, Case{CommandId::kMeasurmentUnits, 5},
                        Case{CommandId::kMeasurmentUnits, -1}, Case{CommandId::kDefaultPageSize, -1},
                        Case{CommandId::kDefaultPageSize, 100000}}) {
    Command::ActionRegistry::RunWith(c.command, Command::Params<int>(c.value));
    EXPECT_EQ(workspace.application.pageSetup, (Command::PageSetupPreferences{2, kA4})) << c.command << " " << c.value;
  }
  // A parameter of another type is not a pick.
  Command::ActionRegistry::RunWith(CommandId::kMeasurmentUnits, Command::Params<bool>(true));
  // Parameters that carry no value at all are ignored too.
  Command::ActionRegistry::RunWith(CommandId::kDefaultPageSize, Command::EmptyParams);
  EXPECT_EQ(workspace.application.pageSetup, (Command::PageSetupPreferences{2, kA4}));
}

}  // namespace
}  // namespace page_setup_actions_test
