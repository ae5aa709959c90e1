// The command-bar controls of every kind bound to an action: the state they show from the start,
// the parameter they run with and the values a refresh gives them, and their copies.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/command/controls/action_link_label.h"
#include "main/command/controls/color_popup_button.h"
#include "main/command/controls/xtp_action_check_box.h"
#include "main/command/controls/xtp_action_color_selector.h"
#include "main/command/controls/xtp_action_combo.h"
#include "main/command/controls/xtp_action_edit.h"
#include "main/command/controls/xtp_action_group.h"
#include "main/command/controls/xtp_action_radio.h"
#include "main/command/controls/xtp_action_split_popup.h"
#include "main/command/controls/xtp_action_tab.h"
#include "main/command/controls/xtp_action_value_button.h"

namespace action_controls_test {
namespace {

// An action that keeps what it ran with, by parameter type.
class RecordingAction : public Command::Action {
 public:
  RecordingAction() { Enable(); }
  void Execute(const Command::ActionParams& params) override {
    if (const auto* text = Command::AsParams<Command::CString>(params)) {
      runs.push_back(L"text " + text->value);
    } else if (const auto* colour = Command::AsParams<unsigned long>(params)) {
      runs.push_back(L"colour " + std::to_wstring(colour->value));
    } else if (const auto* whole = Command::AsParams<unsigned int>(params)) {
      runs.push_back(L"unsigned " + std::to_wstring(whole->value));
    } else {
      runs.push_back(L"empty");
    }
  }
  void Update(const Command::ActionParams&) override {}
  std::vector<std::wstring> runs;
};

using Maker = std::function<std::unique_ptr<Command::XTPActionButton>(std::shared_ptr<Command::Action>)>;

struct Kind {
  const char* name;
  Maker make;
};

const Kind kKinds[] = {
    {"button", [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionButton>(a, 1); }},
    {"value button",
     [](std::shared_ptr<Command::Action> a) {
       return std::make_unique<Command::XTPActionValueButton<unsigned int>>(a, 1, 3u);
     }},
    {"radio", [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionRadio>(a, 1); }},
    {"check box",
     [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionCheckBox>(a, 1); }},
    {"combo", [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionCombo>(a, 1); }},
    {"popup", [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionPopup>(a, 1); }},
    {"split popup",
     [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionSplitPopup>(a, 1); }},
    {"edit", [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::XTPActionEdit>(a, 1); }},
    {"markup label",
     [](std::shared_ptr<Command::Action> a) { return std::make_unique<Command::ActionLinkLabel>(a, 1); }},
};

TEST(ActionControlsTest, AControlShowsItsActionsStateFromItsConstruction) {
  for (const Kind& kind : kKinds) {
    auto action = std::make_shared<RecordingAction>();
    action->Disable();
    action->Check();
    action->Hide();
    auto control = kind.make(action);
    EXPECT_FALSE(control->IsEnabled()) << kind.name;
    EXPECT_TRUE(control->IsChecked()) << kind.name;
    EXPECT_TRUE(control->IsHidden()) << kind.name;
    // A clone follows the same action: a later change reaches both.
    auto clone = control->Clone();
    action->Enable();
    action->SetVisible(true);
    EXPECT_TRUE(control->IsEnabled() && clone->IsEnabled()) << kind.name;
    EXPECT_FALSE(control->IsHidden() || clone->IsHidden()) << kind.name;
    action->Disable();
    EXPECT_FALSE(control->IsEnabled() || clone->IsEnabled()) << kind.name;
  }
}

TEST(ActionControlsTest, EachKindRunsWithItsOwnParameter) {
  auto action = std::make_shared<RecordingAction>();
  Command::XTPActionValueButton<unsigned int> value(action, CommandId::kPageNumber, CommandId::kPageNumber);
  Command::XTPActionRadio radio(action, CommandId::kPrintResolution);
  Command::XTPActionCombo combo(action, CommandId::kTextSize);
  combo.SetText(L"12");
  Command::XTPActionEdit edit(action, CommandId::kPageNumberField);
  edit.SetText(L"5");
  Command::XTPActionButton goTo(action, CommandId::kGoToPage, &edit);
  Command::XTPActionColorSelector grid(action, CommandId::kTextColorGrid);
  grid.SelectColor(0x0000FF);
  for (Command::ActionControl* control :
       std::initializer_list<Command::ActionControl*>{&value, &radio, &combo, &edit, &goTo, &grid})
    control->Execute();
  EXPECT_EQ(action->runs, (std::vector<std::wstring>{L"unsigned 2612", L"empty", L"text 12", L"text 5", L"text 5",
                                                     L"colour " + std::to_wstring(0xFF0000FFu)}));
}

// A combo runs only with a text the user changed; giving the typing up shows the action's text.
TEST(ActionControlsTest, AComboLeftAsItWasShownRunsNothingAndRevertShowsTheActionsText) {
  auto action = std::make_shared<RecordingAction>();
  Command::XTPActionCombo combo(action, CommandId::kTextSize);
  Command::XTPActionEdit edit(action, CommandId::kPageNumberField);
  int changes = 0;
  combo.onChange = [&](const Command::XTPActionButton&) { ++changes; };
  combo.Refresh(Command::Params<Command::CString>(Command::CString(L"24")));
  combo.Execute();
  EXPECT_TRUE(action->runs.empty()) << "focused and left";
  combo.SetText(L"18");
  EXPECT_TRUE(combo.IsEdited());
  combo.Revert();
  EXPECT_EQ(combo.GetText(), L"24");
  EXPECT_EQ(changes, 2) << "the field is told to show it";
  combo.Execute();
  EXPECT_TRUE(action->runs.empty()) << "Escape, then left";
  combo.SetText(L"18");
  combo.Execute();
  // The copy on the quick-access row knows the shown text too.
  const auto copy = combo.Clone();
  auto& copied = dynamic_cast<Command::XTPActionCombo&>(*copy);
  copied.Revert();
  EXPECT_EQ(copied.GetText(), L"24");
  // An empty field the action showed empty is no change either.
  combo.Refresh(Command::Params<Command::CString>(Command::CString(L"")));
  combo.Execute();
  EXPECT_EQ(action->runs, std::vector<std::wstring>{L"text 18"});
  edit.Refresh(Command::Params<std::pair<Command::CString, Command::CString>>(
      {Command::CString(L"3"), Command::CString(L" of 7")}));
  edit.SetText(L"35");
  edit.Revert();
  EXPECT_EQ(edit.GetText(), L"3");
}

TEST(ActionControlsTest, AValueButtonAnswersOnlyToItsOwnTypeAndValue) {
  auto action = std::make_shared<RecordingAction>();
  Command::XTPActionValueButton<int> button(action, CommandId::kZoom, 3);
  const std::pair<std::function<void()>, bool> cases[] = {
      {[&] { action->NotifyControls(Command::Params<int>(3)); }, true},
      {[&] { action->NotifyControls(Command::Params<int>(4)); }, false},
      // Another type changes nothing: the button stays unchecked, then checked.
      {[&] { action->NotifyControls(Command::Params<unsigned int>(3)); }, false},
      {[&] { action->NotifyControls(Command::Params<int>(3)); }, true},
      {[&] { action->NotifyControls(Command::Params<unsigned int>(4)); }, true},
  };
  int step = 0;
  for (const auto& [notify, checked] : cases) {
    notify();
    EXPECT_EQ(button.IsChecked(), checked) << "step " << step++;
  }
}

TEST(ActionControlsTest, ThePageFieldTakesTheWidthOfTheCountsDigits) {
  // Seven pixels a character.
  const auto measure = [](const std::wstring& text) { return static_cast<int>(text.size()) * 7; };
  const auto wide = [](const std::wstring& text) { return static_cast<int>(text.size()) * 25; };
  struct Case {
    const wchar_t* label;
    int layout;
    std::function<int(const std::wstring&)> measure;
    int width;
  };
  const Case cases[] = {
      {L"/ 17", 0, measure, 40},  // "17" is 14 wide: the minimum
      {L"/ 17", 4, measure, 40},  // 28 doubled: still the minimum
      {L" of 1234", 0, wide, 100},  // the digits alone, not " of "
      {L" of 1234", 4, wide, 200},  // the flipper doubles before the minimum
      {L"no digits", 0, wide, 40},  // nothing to measure
      {L"", 4, wide, 40},          {L"/ 17", 0, nullptr, 40},  // no way to measure
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Command::XTPActionEdit::LabelFieldWidth(c.label, c.layout, c.measure), c.width)
        << c.label << " " << c.layout;
  }

  // A refresh with the field's text and the label sets both and the width.
  auto action = std::make_shared<RecordingAction>();
  Command::XTPActionEdit edit(action, CommandId::kPageNumberField);
  edit.SetShowLabel(true);
  edit.measureText = wide;
  int told = 0;
  edit.onChange = [&](const Command::XTPActionButton&) { ++told; };
  action->NotifyControls(Command::Params<std::pair<Command::CString, Command::CString>>(
      {Command::CString(L"3"), Command::CString(L" of 1234")}));
  EXPECT_EQ(edit.GetText(), L"3");
  EXPECT_EQ(edit.GetLabel(), L" of 1234");
  EXPECT_TRUE(edit.HasLabel());
  EXPECT_EQ(edit.GetWidth(), 100);
  EXPECT_EQ(told, 1);
  // A parameter of another type changes nothing.
  action->NotifyControls(Command::Params<Command::CString>(Command::CString(L"9")));
  EXPECT_EQ(edit.GetText(), L"3");
  Command::Params<Command::CString> typed{Command::CString()};
  edit.FillParams(typed);
  EXPECT_EQ(typed.value, L"3");
}

TEST(ActionControlsTest, TheColourPopupKeepsTheColourItIsSent) {
  auto action = std::make_shared<RecordingAction>();
  Command::ColorPopupButton button(CommandId::kTextColor);
  const std::pair<std::uint32_t, std::pair<bool, std::uint32_t>> cases[] = {
      {0u, {false, 0u}},
      {0xFF0000FFu, {true, 0x0000FFu}},  // red, the top byte dropped
      {0xFF000000u, {true, 0xFF000000u}},  // black as the selector sends it stays apart from none
  };
  for (const auto& [sent, expected] : cases) {
    button.Refresh(Command::Params<unsigned long>(sent));
    EXPECT_EQ(button.HasColor(), expected.first) << sent;
    EXPECT_EQ(button.GetColor(), expected.second) << sent;
  }
  // Its clone is a plain popup.
  std::unique_ptr<Command::XTPActionButton> clone = button.Clone();
  EXPECT_EQ(dynamic_cast<Command::ColorPopupButton*>(clone.get()), nullptr);
  EXPECT_NE(dynamic_cast<Command::XTPActionPopup*>(clone.get()), nullptr);
}

TEST(ActionControlsTest, APopupsCloneCarriesItsBarBoundToTheSameActions) {
  auto action = std::make_shared<RecordingAction>();
  auto other = std::make_shared<RecordingAction>();
  Command::XTPActionSplitPopup popup(action, CommandId::kPageNumber);
  popup.SetBarIconSize(32);
  popup.AddBarControl(std::make_unique<Command::XTPActionValueButton<unsigned int>>(action, CommandId::kPageNumber,
                                                                                    CommandId::kPageNumber));
  popup.AddBarControl(std::make_unique<Command::XTPActionValueButton<unsigned int>>(
      other, CommandId::kRemovePageNumbers, CommandId::kRemovePageNumbers));
  std::unique_ptr<Command::XTPActionButton> clone = popup.Clone();
  auto* split = dynamic_cast<Command::XTPActionSplitPopup*>(clone.get());
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->GetBarIconSize(), 32);
  ASSERT_EQ(split->GetBarControls().size(), 2u);
  split->GetBarControls()[1]->Execute();
  EXPECT_EQ(other->runs, std::vector<std::wstring>{L"unsigned 2699"});
  // The action now shows on the popup, its first item and their two copies.
  EXPECT_EQ(action->GetControls().size(), 4u);
}

TEST(ActionControlsTest, TabsAndGroupsFollowOnlyTheVisibleState) {
  auto action = std::make_shared<RecordingAction>();
  Command::XTPActionTab tab(action, CommandId::kViewTab);
  Command::XTPActionGroup group(action, CommandId::kNavigationGroup);
  std::vector<bool> seen;
  tab.onVisibility = [&](bool hidden) { seen.push_back(hidden); };
  action->Disable();
  action->Hide();
  action->SetVisible(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(group.IsHidden());
}

}  // namespace
}  // namespace action_controls_test
