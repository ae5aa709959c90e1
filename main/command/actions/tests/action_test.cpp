#include "main/command/actions/action.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "main/command/actions/action_table.h"
#include "main/command/tests/recording_control.h"

namespace action_test {
namespace {

using KeloTest::RecordingControl;
using Lines = std::vector<std::string>;

// An action whose hooks write into one shared log.
class LoggedAction : public Command::Action {
 public:
  explicit LoggedAction(std::string name, Lines* log = nullptr) : name_(std::move(name)), log_(log) {}
  void BeforeExecute(const Command::ActionParams&) override { Log("BeforeExecute"); }
  void Execute(const Command::ActionParams&) override { Log("Execute"); }
  void Update(const Command::ActionParams&) override { Log("Update"); }
  void Name(int group, int id) { Subscribe(group, id); }

 private:
  void Log(const std::string& what) {
    if (log_) log_->push_back(name_ + " " + what);
  }
  std::string name_;
  Lines* log_;
};

TEST(ActionTest, StateChangesReachTheControlsOnlyAsThePushRulesSay) {
  struct Case {
    const char* name;
    std::function<void(Command::Action&)> prepare;
    std::function<void(Command::Action&)> act;
    Lines sent;
  };
  const auto enable = [](Command::Action& a) { a.Enable(); };
  const auto check = [](Command::Action& a) { a.Check(); };
  const auto nothing = [](Command::Action&) {};
  const Case cases[] = {
      {"Enable on an enabled action", enable, enable, {}},
      {"Enable on a disabled action", nothing, enable, {"Enable"}},
      {"Disable on a disabled action", nothing, [](Command::Action& a) { a.Disable(); }, {"Disable"}},
      {"SetEnabled with the same value", enable, [](Command::Action& a) { a.SetEnabled(true); }, {"Enable"}},
      {"SetEnabled false", enable, [](Command::Action& a) { a.SetEnabled(false); }, {"Disable"}},
      {"SetChecked with the same value", check, [](Command::Action& a) { a.SetChecked(true); }, {}},
      {"SetChecked to a new value", nothing, [](Command::Action& a) { a.SetChecked(true); }, {"Check"}},
      {"Check when checked", check, check, {}},
      {"Uncheck when unchecked", nothing, [](Command::Action& a) { a.Uncheck(); }, {}},
      {"ToggleChecked", nothing, [](Command::Action& a) { a.ToggleChecked(); }, {"Check"}},
      {"ToggleChecked back", check, [](Command::Action& a) { a.ToggleChecked(); }, {"Uncheck"}},
      {"SetVisible with the same value", nothing, [](Command::Action& a) { a.SetVisible(true); }, {}},
      {"SetVisible false", nothing, [](Command::Action& a) { a.SetVisible(false); }, {"Hide"}},
      {"Hide when hidden", [](Command::Action& a) { a.Hide(); }, [](Command::Action& a) { a.Hide(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoggedAction action("a");
    RecordingControl control;
    c.prepare(action);
    action.AddControl(&control);
    c.act(action);
    EXPECT_EQ(control.seen, c.sent);
  }
}

TEST(ActionTest, ConnectPushesTheInitialStateAndADoubleBindingIsUndoneByOneRemove) {
  LoggedAction action("a");
  RecordingControl control;
  action.Connect(&control);
  action.Connect(&control);
  EXPECT_EQ(control.seen, (Lines{"Disable", "Uncheck", "Show", "Disable", "Uncheck", "Show"}));
  control.seen.clear();
  action.Enable();
  EXPECT_EQ(control.seen, (Lines{"Enable", "Enable"}));
  action.RemoveControl(&control);
  EXPECT_TRUE(action.GetControls().empty());
  EXPECT_EQ(action.FindControl(), nullptr);
}

TEST(ActionTest, FindControlAnswersTheFirstCommandBarControl) {
  LoggedAction action("a");
  RecordingControl plain, bar;
  bar.commandBar = true;
  action.AddControl(&plain);
  action.AddControl(&bar);
  EXPECT_EQ(action.FindControl(), &bar);
}

// A table of two commands where "first" names "second" and a command that is never built.
std::shared_ptr<Command::Action> MakeLogged(std::string_view key);
Lines* g_log = nullptr;

class Subscriber : public LoggedAction {
 public:
  Subscriber() : LoggedAction("first", g_log) {
    Name(10, 2);
    Name(10, 99);
  }
};

std::shared_ptr<Command::Action> MakeLogged(std::string_view key) {
  if (key == "Subscriber") return std::make_shared<Subscriber>();
  if (key == "Logged") return std::make_shared<LoggedAction>("second", g_log);
  return nullptr;
}

constexpr Command::CommandTableEntry kGroups[] = {{10, 10, "Logged"}};
constexpr Command::CommandTableEntry kCommands[] = {{1, 10, "Subscriber"}, {2, 10, "Logged"}};

TEST(ActionTest, ADisabledRunSkipsExecuteButRefreshesTheDependents) {
  Lines log;
  g_log = &log;
  Command::ActionTable table({kGroups, kCommands, &MakeLogged});
  const auto first = table.Get(1);
  ASSERT_TRUE(first);
  first->Run(Command::EmptyParams);
  EXPECT_EQ(log, (Lines{"first BeforeExecute", "second Update"}));
  log.clear();
  first->Enable();
  first->Run(Command::EmptyParams);
  EXPECT_EQ(log, (Lines{"first BeforeExecute", "first Execute", "second Update"}));
  g_log = nullptr;
}

TEST(ActionTest, GetParamValueReadsOnlyItsOwnType) {
  EXPECT_EQ(Command::GetParamValue<int>(Command::EmptyParams), 0);
  EXPECT_EQ(Command::GetParamValue<Command::CString>(Command::EmptyParams), Command::CString());
  EXPECT_EQ(Command::GetParamValue<float>(Command::Params<int>(7)), 0.0f);
  Command::Params<int> seven(7);
  EXPECT_EQ(Command::GetParamValue<int>(seven), 7);
  Command::GetParamValue<int>(seven) = 8;
  EXPECT_EQ(seven.value, 8);
  // A write into the default does not leak into the next read.
  Command::GetParamValue<int>(Command::EmptyParams) = 5;
  EXPECT_EQ(Command::GetParamValue<int>(Command::EmptyParams), 0);
  // A control's text and a plain wide string are different types.
  EXPECT_EQ(Command::AsParams<std::wstring>(Command::Params<Command::CString>(Command::CString(L"x"))), nullptr);
}

}  // namespace
}  // namespace action_test
