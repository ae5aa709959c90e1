// Command-bar buttons bound to an action: what they run and what a refresh does to them.

#include "main/command/controls/xtp_action_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "main/command/actions/action_params.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_value_button.h"

namespace xtp_action_button_test {
namespace {

// An enabled action that keeps the parameters it ran with.
class ParamsAction : public Command::Action {
 public:
  ParamsAction() { Enable(); }
  void Execute(const Command::ActionParams& params) override {
    if (const auto* whole = Command::AsParams<int>(params)) {
      ints.push_back(whole->value);
    } else if (const auto* text = Command::AsParams<Command::CString>(params)) {
      texts.push_back(text->value);
    } else {
      ++empties;
    }
  }
  void Update(const Command::ActionParams&) override {}
  std::vector<int> ints;
  std::vector<std::wstring> texts;
  int empties = 0;
};

// A text source, as the ribbon's page-number edit is for its go-to button.
class TextSource : public Command::XTPActionButton {
 public:
  void FillParams(Command::ActionParams& params) override {
    if (auto* text = dynamic_cast<Command::Params<Command::CString>*>(&params)) text->value = L"12";
  }
};

TEST(XTPActionButtonTest, ZoomStepsBehaveAsAGroupOfOptions) {
  auto action = std::make_shared<ParamsAction>();
  std::vector<std::unique_ptr<Command::XTPActionValueButton<int>>> steps;
  for (int value : {400, 200, 150, 100})
    steps.push_back(std::make_unique<Command::XTPActionValueButton<int>>(action, CommandId::kZoom, value));
  steps[0]->Check();

  action->NotifyControls(Command::Params<int>(150));
  for (const auto& step : steps) EXPECT_EQ(step->IsChecked(), step->GetValue() == 150) << step->GetValue();

  // Other parameter types leave every check as it was.
  action->NotifyControls(Command::Params<unsigned int>(100));
  action->NotifyControls(Command::Params<float>(100.0f));
  action->NotifyControls(Command::EmptyParams);
  for (const auto& step : steps) EXPECT_EQ(step->IsChecked(), step->GetValue() == 150) << step->GetValue();

  steps[3]->Execute();
  EXPECT_EQ(action->ints, std::vector<int>{100});
  EXPECT_EQ(Command::GetParamValue<int>(Command::EmptyParams), 0);
}

TEST(XTPActionButtonTest, ExecuteRunsWithEmptyParamsOrTheSourcesText) {
  auto action = std::make_shared<ParamsAction>();
  TextSource source;
  Command::XTPActionButton plain(action, CommandId::kGoToPage);
  Command::XTPActionButton sourced(action, CommandId::kGoToPage, &source);
  plain.Execute();
  sourced.Execute();
  EXPECT_EQ(action->empties, 1);
  EXPECT_EQ(action->texts, std::vector<std::wstring>{L"12"});

  // A disabled action runs nothing, and its state reaches the buttons.
  action->Disable();
  plain.Execute();
  EXPECT_EQ(action->empties, 1);
  EXPECT_FALSE(plain.IsEnabled());
}

TEST(XTPActionButtonTest, ACloneKeepsTheValueAndAttachesToTheAction) {
  auto action = std::make_shared<ParamsAction>();
  action->Check();
  std::unique_ptr<Command::XTPActionButton> clone;
  {
    Command::XTPActionValueButton<int> original(action, CommandId::kZoom, 300);
    original.SetCaption(L"300 %");
    clone = original.Clone();
    EXPECT_EQ(action->GetControls().size(), 2u);
  }
  // The original detached when it went; the clone stays bound.
  ASSERT_EQ(action->GetControls().size(), 1u);
  EXPECT_EQ(action->GetControls().front(), clone.get());
  auto* valued = dynamic_cast<Command::XTPActionValueButton<int>*>(clone.get());
  ASSERT_NE(valued, nullptr);
  EXPECT_EQ(valued->GetValue(), 300);
  EXPECT_EQ(valued->GetCaption(), L"300 %");
  EXPECT_TRUE(valued->IsChecked());
  clone->Execute();
  EXPECT_EQ(action->ints, std::vector<int>{300});
}

}  // namespace
}  // namespace xtp_action_button_test
