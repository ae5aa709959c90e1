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
class LoggedAction : public Action {
 public:
  explicit LoggedAction(std::string name, Lines* log = nullptr) : name_(std::move(name)), log_(log) {}
  void BeforeExecute(const ActionParams&) override { Log("BeforeExecute"); }
  void Execute(const ActionParams&) override { Log("Execute"); }
  void Update(const ActionParams&) override { Log("Update"); }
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
    std::function<void(Action&)> prepare;
    std::function<void(Action&)> act;
    Lines sent;
  };
  const auto enable = [](Action& a) { a.Enable(); };
  const auto check = [](Action& a) { a.Check(); };
  const auto nothing = [](Action&) {};
  const Case cases[] = {
      {"Enable on an enabled action", enable, enable, {}},
      {"Enable on a disabled action", nothing, enable, {"Enable"}},
      {"Disable on a disabled action", nothing, [](Action& a) { a.Disable(); }, {"Disable"}},
      {"SetEnabled with the same value", enable, [](Action& a) { a.SetEnabled(true); }, {"Enable"}},
      {"SetEnabled false", enable, [](Action& a) { a.SetEnabled(false); }, {"Disable"}},
      {"SetChecked with the same value", check, [](Action& a) { a.SetChecked(true); }, {}},
      {"SetChecked to a new value", nothing, [](Action& a) { a.SetChecked(true); }, {"Check"}},
      {"Check when checked", check, check, {}},
      {"Uncheck when unchecked", nothing, [](Action& a) { a.Uncheck(); }, {}},
      {"ToggleChecked", nothing, [](Action& a) { a.ToggleChecked(); }, {"Check"}},
      {"ToggleChecked back", check, [](Action& a) { a.ToggleChecked(); }, {"Uncheck"}},
      {"SetVisible with the same value", nothing, [](Action& a) { a.SetVisible(true); }, {}},
      {"SetVisible false", nothing, [](Action& a) { a.SetVisible(false); }, {"Hide"}},
      {"Hide when hidden", [](Action& a) { a.Hide(); }, [](Action& a) { a.Hide(); }, {}},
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
std::shared_ptr<Action> MakeLogged(std::string_view key);
Lines* g_log = nullptr;

class Subscriber : public LoggedAction {
 public:
  Subscriber() : LoggedAction("first", g_log) {
    Name(10, 2);
    Name(10, 99);
  }
};

std::shared_ptr<Action> MakeLogged(std::string_view key) {
  if (key == "Subscriber") return std::make_shared<Subscriber>();
  if (key == "Logged") return std::make_shared<LoggedAction>("second", g_log);
  return nullptr;
}

constexpr CommandTableEntry kGroups[] = {{10, 10, "Logged"}};
constexpr CommandTableEntry kCommands[] = {{1, 10, "Subscriber"}, {2, 10, "Logged"}};

TEST(ActionTest, ADisabledRunSkipsExecuteButRefreshesTheDependents) {
  Lines log;
  g_log = &log;
  ActionTable table({kGroups, kCommands, &MakeLogged});
  const auto first = table.Get(1);
  ASSERT_TRUE(first);
  first->Run(EmptyParams);
  EXPECT_EQ(log, (Lines{"first BeforeExecute", "second Update"}));
  log.clear();
  first->Enable();
  first->Run(EmptyParams);
  EXPECT_EQ(log, (Lines{"first BeforeExecute", "first Execute", "second Update"}));
  g_log = nullptr;
}

TEST(ActionTest, GetParamValueReadsOnlyItsOwnType) {
  EXPECT_EQ(GetParamValue<int>(EmptyParams), 0);
  EXPECT_EQ(GetParamValue<CString>(EmptyParams), CString());
  EXPECT_EQ(GetParamValue<float>(Params<int>(7)), 0.0f);
  Params<int> seven(7);
  EXPECT_EQ(GetParamValue<int>(seven), 7);
  GetParamValue<int>(seven) = 8;
  EXPECT_EQ(seven.value, 8);
  // A write into the default does not leak into the next read.
  GetParamValue<int>(EmptyParams) = 5;
  EXPECT_EQ(GetParamValue<int>(EmptyParams), 0);
  // A control's text and a plain wide string are different types.
  EXPECT_EQ(AsParams<std::wstring>(Params<CString>(CString(L"x"))), nullptr);
}

}  // namespace
}  // namespace action_test
