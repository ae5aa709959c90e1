// The "more colours" button: the dialog starts at the action's colour (black when it keeps none)
// and a chosen colour runs the action with its top byte set; Cancel runs nothing.

#include "main/ribbon/galleries/xtp_color_button.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/command_ids.h"
#include "platform/ui/testing/scripted_responder.h"

namespace xtp_color_button_test {
namespace {

// Keeps a colour when it has one and records every run's colour.
class ColorAction : public Command::Action {
 public:
  explicit ColorAction(std::optional<unsigned long> kept) : kept_(kept) { Enable(); }
  void GetValue(Command::ActionParams& out) override {
    if (auto* color = dynamic_cast<Command::Params<unsigned long>*>(&out); color && kept_) color->value = *kept_;
  }
  void Execute(const Command::ActionParams& params) override {
    const auto* color = dynamic_cast<const Command::Params<unsigned long>*>(&params);
    runs.push_back(color ? color->value : 1ul);
  }
  void Update(const Command::ActionParams&) override {}
  std::vector<unsigned long> runs;

 private:
  std::optional<unsigned long> kept_;
};

TEST(XTPColorButtonTest, TheDialogStartsAtTheActionsColourAndAChoiceRunsIt) {
  struct Case {
    const char* what;
    std::optional<unsigned long> kept;
    std::optional<unsigned> chosen;
    std::string seen;
    std::vector<unsigned long> runs;
  };
  const Case cases[] = {
      {"a pencil keeps no colour: black; red chosen", std::nullopt, 0x0000FFu, "colour dialog: 000000", {0xFF0000FFul}},
      {"black chosen is a colour, not none", std::nullopt, 0u, "colour dialog: 000000", {0xFF000000ul}},
      {"cancelled: nothing runs", std::nullopt, std::nullopt, "colour dialog: 000000", {}},
      {"a text colour keeps its top byte; the dialog takes the colour alone",
       0xFF00C0FFul,
       0x50B000u,
       "colour dialog: 00C0FF",
       {0xFF50B000ul}},
  };
  for (const Case& c : cases) {
    auto action = std::make_shared<ColorAction>(c.kept);
    Ribbon::XTPColorButton button(action, CommandId::kPencilColorButton);
    KeloTest::ScriptedResponder responder;
    responder.ColorDialog(c.chosen);
    button.Execute();
    EXPECT_EQ(responder.Seen(), std::vector<std::string>{c.seen}) << c.what;
    EXPECT_EQ(action->runs, c.runs) << c.what;
  }
  // A clone is a plain action button: it runs the action without a dialog.
  auto action = std::make_shared<ColorAction>(std::nullopt);
  Ribbon::XTPColorButton button(action, CommandId::kPencilColorButton);
  KeloTest::ScriptedResponder responder;
  button.Clone()->Execute();
  EXPECT_TRUE(responder.Seen().empty());
  EXPECT_EQ(action->runs, std::vector<unsigned long>{1ul});
}

}  // namespace
}  // namespace xtp_color_button_test
