// The library's element behaviours on pages of their own, offscreen: driven by clicks, keys and
// mouse moves through the window, read back through the DOM wrapper.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "panekit/behaviors/custom_behavior.h"
#include "panekit/behaviors/custom_behavior_list.h"
#include "panekit/behaviors/grid.h"
#include "panekit/dom/jquery_object.h"
#include "panekit/engine/element_state.h"
#include "panekit/storage/file_system_storage.h"
#include "panekit/view/html_view.h"
#include "panekit/view/window_creation_strategy_default.h"
#include "platform/atomic_file.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace behaviors_test {
namespace {

using Panekit::Engine::ElementId;
namespace State = Panekit::Engine;
namespace Key = Platform::Ui::VirtualKey;
constexpr unsigned kShift = Platform::Ui::Modifier::Shift, kCtrl = Platform::Ui::Modifier::Control;

std::filesystem::path Pages() { return std::filesystem::path(KELO_SOURCE_DIR) / "panekit/behaviors/tests/gui/data"; }

Panekit::HtmlView::Parameters PageParameters() {
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(Pages()));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  return parameters;
}

// A view that records the bubbling behaviour events reaching the window.
class PageView : public Panekit::HtmlView {
 public:
  explicit PageView(const std::wstring& page)
      : HtmlView(page, PageParameters(), std::make_shared<Panekit::WindowCreationStrategyDefault>()) {
    GetWindowHandler()->Resize(420, 520);
    InitializeComplete();
    KeloTest::WaitUntil([&] { return GetWindowHandler()->IsVisible(); });
    KeloTest::ProcessEvents();
  }

  int HandleEvent(const Panekit::Engine::Element&, Panekit::BehaviorEventParams& params) override {
    if ((params.cmd & Panekit::BehaviorEvent::Sinking) == 0)
      events.push_back({params.cmd, params.he.Id(), params.reason});
    return 0;
  }

  struct Seen {
    unsigned cmd;
    ElementId source;
    unsigned reason;
  };
  // The commands seen with this code range.
  std::vector<unsigned> Codes(unsigned low, unsigned high) const {
    std::vector<unsigned> out;
    for (const auto& e : events) {
      if (e.cmd >= low && e.cmd <= high) out.push_back(e.cmd);
    }
    return out;
  }

  jquery::object Q(const std::string& selector) const { return query(selector); }
  ElementId Id(const std::string& selector) const { return Q(selector).get_element_uid(); }
  std::pair<int, int> CentreOf(const std::string& selector) const {
    const auto box = PageDocument()->Location(Id(selector));
    return {box.x + box.width / 2, box.y + box.height / 2};
  }
  void Click(const std::string& selector, unsigned modifiers = 0, bool right = false) {
    const auto [x, y] = CentreOf(selector);
    KeloTest::ClickWith(*GetWindowHandler(), x, y, modifiers, right);
    KeloTest::ProcessEvents();
  }
  void Press(int virtualKey, unsigned modifiers = 0) {
    const int key =
        virtualKey == 'A' ? KeloTest::ToolkitKeyOfLetter('A') : KeloTest::ToolkitKeyOfVirtualKey(virtualKey);
    if (modifiers == 0) {
      KeloTest::PressKey(*GetWindowHandler(), key);
    } else {
      KeloTest::PressKeyWith(*GetWindowHandler(), key, modifiers);
    }
    KeloTest::ProcessEvents();
  }
  bool Has(const std::string& selector, unsigned state) const { return Q(selector).get_state(state); }

  std::vector<Seen> events;
};

// The rows of the grid fixture with a state, by id.
std::set<std::string> RowsWith(const PageView& view, unsigned state) {
  std::set<std::string> out;
  for (const char* id : {"r1", "r2", "r3", "r4", "r5"}) {
    if (view.Has(std::string("#") + id, state)) out.insert(id);
  }
  return out;
}

struct GridAction {
  const char* name;
  bool multiple;
  std::vector<std::string> before;  // rows clicked first, plainly
  std::string click;  // a row clicked with `modifiers`, or empty for a key
  unsigned modifiers;
  int key;
  std::string current;
  std::set<std::string> checked;
  std::string anchor;  // empty: none
  std::vector<unsigned> posted;  // the table events of the action itself
};

TEST(GridBehaviorTest, ClicksAndKeysMoveCurrentCheckedAndAnchorRows) {
  PageView view(L"grid.html");
  const GridAction actions[] = {
      {"click", false, {"r1"}, "r2", 0, 0, "r2", {"r2"}, "", {130}},
      {"ctrl click single", false, {"r1"}, "r4", kCtrl, 0, "r4", {"r4"}, "", {130}},
      {"shift click single", false, {"r5"}, "r2", kShift, 0, "r2", {"r2"}, "", {130}},
      {"multiple click", true, {"r1"}, "r2", 0, 0, "r2", {"r2"}, "r2", {130}},
      {"shift range skips the hidden row", true, {"r2"}, "r5", kShift, 0, "r5", {"r2", "r4", "r5"}, "r2", {130}},
      {"ctrl adds", true, {"r1"}, "r4", kCtrl, 0, "r4", {"r1", "r4"}, "r4", {130}},
      {"ctrl on a checked row unchecks it", true, {"r4"}, "r4", kCtrl, 0, "r4", {}, "r4", {130}},
      {"down", false, {"r1"}, "", 0, Key::Down, "r2", {"r2"}, "", {130}},
      {"down skips the hidden row", false, {"r2"}, "", 0, Key::Down, "r4", {"r4"}, "", {130}},
      {"up", false, {"r4"}, "", 0, Key::Up, "r2", {"r2"}, "", {130}},
      {"up at the first data row", false, {"r1"}, "", 0, Key::Up, "r1", {"r1"}, "", {}},
      {"home", false, {"r4"}, "", 0, Key::Home, "r1", {"r1"}, "", {130}},
      {"end", false, {"r1"}, "", 0, Key::End, "r5", {"r5"}, "", {130}},
      {"page down", false, {"r1"}, "", 0, Key::Next, "r5", {"r5"}, "", {130}},
      {"shift down extends", true, {"r1"}, "", kShift, Key::Down, "r2", {"r1", "r2"}, "r1", {130}},
      {"ctrl A checks all", true, {"r1"}, "", kCtrl, 'A', "r1", {"r1", "r2", "r3", "r4", "r5"}, "r1", {}},
      {"A alone in multiple mode", true, {"r1"}, "", 0, 'A', "r1", {"r1"}, "r1", {}},
      {"ctrl A in single mode", false, {"r2"}, "", kCtrl, 'A', "r2", {"r2"}, "", {}},
  };
  for (const auto& action : actions) {
    SCOPED_TRACE(action.name);
    auto table = view.Q("#grid");
    table.query("tr").set_state(0, State::kStateCurrent | State::kStateChecked | State::kStateAnchor, true);
    if (action.multiple) {
      table.attr("multiple", L"");
    } else {
      table.removeAttr("multiple");
    }
    for (const auto& row : action.before) view.Click("#" + row);
    view.events.clear();
    if (!action.click.empty()) {
      view.Click("#" + action.click, action.modifiers);
    } else {
      view.Press(action.key, action.modifiers);
    }
    EXPECT_EQ(RowsWith(view, State::kStateCurrent), std::set<std::string>{action.current});
    EXPECT_EQ(RowsWith(view, State::kStateChecked), action.checked);
    EXPECT_EQ(RowsWith(view, State::kStateAnchor),
              action.anchor.empty() ? std::set<std::string>{} : std::set<std::string>{action.anchor});
    EXPECT_EQ(view.Codes(129, 131), action.posted);
  }
  // A row click names the row and its index; the header row is no row to make current.
  view.Q("#grid").removeAttr("multiple");
  view.Click("#r2");
  view.events.clear();
  view.Click("#head th:last-child");
  ASSERT_EQ(view.Codes(129, 131), std::vector<unsigned>{129});
  EXPECT_EQ(view.events.back().reason, 1u);
  EXPECT_TRUE(view.Has("#r2", State::kStateCurrent));
  EXPECT_FALSE(view.Has("#head", State::kStateCurrent));
}

TEST(GridBehaviorTest, TheCurrentRowComesIntoSight) {
  PageView view(L"grid.html");
  auto& window = *view.GetWindowHandler();
  window.Resize(420, 60);
  KeloTest::ProcessEvents();
  view.Click("#r1");
  view.Press(Key::End);
  ASSERT_TRUE(view.Has("#r5", State::kStateCurrent));
  // The window shows the page from where the last row's bottom meets the window's.
  const auto document = view.PageDocument();
  const auto last = document->Location(view.Id("#r5"));
  const auto above = document->Location(view.Id("#r4"));
  const int top = last.y + last.height - window.ClientRect().bottom;
  ASSERT_GT(top, 0);
  KeloTest::Click(window, above.x + 4, above.y + above.height / 2 - top);
  KeloTest::ProcessEvents();
  EXPECT_TRUE(view.Has("#r4", State::kStateCurrent));
}

TEST(GridBehaviorTest, RightClickKeepsAMultipleSelection) {
  PageView view(L"grid.html");
  view.Q("#grid").attr("multiple", L"");
  view.Click("#r1");
  view.Click("#r2", kCtrl);
  view.Click("#r4", 0, true);
  EXPECT_EQ(RowsWith(view, State::kStateChecked), (std::set<std::string>{"r1", "r2"}));
  EXPECT_TRUE(view.Has("#r2", State::kStateCurrent));
  // With one checked row the right button clicks like the left.
  view.Click("#r1");
  view.Click("#r4", 0, true);
  EXPECT_EQ(RowsWith(view, State::kStateChecked), std::set<std::string>{"r4"});
}

std::vector<std::string> RowOrder(const PageView& view) {
  std::vector<std::string> out;
  const auto rows = view.Q("#sortable tr");
  for (const auto& row : rows.elements()) {
    out.push_back(Common::WideToUtf8(jquery::object(row).attr("id").value_or(L"-")));
  }
  return out;
}

TEST(GridBehaviorTest, HeaderClicksSortAsTextAndMarkTheColumn) {
  PageView view(L"grid.html");
  view.Click("#s2");
  view.Click("#by-size");
  // Texts compare code by code: "10" before "2" before "9"; the short row sorts as empty.
  EXPECT_EQ(RowOrder(view), (std::vector<std::string>{"-", "s4", "s2", "s3", "s1"}));
  EXPECT_TRUE(view.Has("#by-size", State::kStateChecked));
  EXPECT_EQ(view.Codes(129, 131), (std::vector<unsigned>{130, 129}));
  EXPECT_TRUE(view.Has("#s2", State::kStateCurrent));
  // Capitals come before small letters; the fixed header row stays on top.
  view.Click("#by-name");
  EXPECT_EQ(RowOrder(view), (std::vector<std::string>{"-", "s3", "s2", "s4", "s1"}));
  EXPECT_FALSE(view.Has("#by-size", State::kStateChecked));
  EXPECT_TRUE(view.Has("#by-name", State::kStateChecked));
  // Two rows lack the third cell (one has no second either): they count as empty, first.
  view.Click("#by-note");
  EXPECT_EQ(RowOrder(view), (std::vector<std::string>{"-", "s2", "s4", "s3", "s1"}));
  // The sorted column again only tells the page.
  view.Q("#sortable tr:nth-child(2)").attr("id", L"moved");
  view.events.clear();
  view.Click("#by-note");
  EXPECT_EQ(view.Codes(129, 131), std::vector<unsigned>{129});
  EXPECT_EQ(RowOrder(view), (std::vector<std::string>{"-", "moved", "s4", "s3", "s1"}));
}

TEST(GridBehaviorTest, SectionsShareOneSelectionAndTheKeysCrossThem) {
  PageView view(L"grid.html");
  view.Click("#t2");
  view.Click("#t3", kShift);
  EXPECT_TRUE(view.Has("#t2", State::kStateChecked));
  EXPECT_TRUE(view.Has("#t3", State::kStateChecked));
  EXPECT_FALSE(view.Has("#t1", State::kStateChecked));
  view.Click("#t2");
  view.Press(Key::Down);
  EXPECT_TRUE(view.Has("#t3", State::kStateCurrent));
  view.Press(Key::Next);
  EXPECT_TRUE(view.Has("#t4", State::kStateCurrent));
  view.Press(Key::Home);
  EXPECT_TRUE(view.Has("#t1", State::kStateCurrent));
  // End finds the last row of the first section, as the selector's first match.
  view.Press(Key::End);
  EXPECT_TRUE(view.Has("#t2", State::kStateCurrent));
  view.Press(Key::Up);
  EXPECT_TRUE(view.Has("#t1", State::kStateCurrent));
  view.Press(Key::Up);
  EXPECT_TRUE(view.Has("#t1", State::kStateCurrent));
  view.events.clear();
  view.Click("#t-head");
  EXPECT_EQ(view.Codes(129, 131), std::vector<unsigned>{129});
  EXPECT_TRUE(view.Has("#t1", State::kStateCurrent));
}

TEST(CustomBehaviorTest, UnknownAndMiscasedNamesAttachNothingAndThePageStillWorks) {
  PageView view(L"grid.html");
  view.Click("#u1");
  view.Click("#c1");
  EXPECT_FALSE(view.Has("#u1", State::kStateCurrent));
  EXPECT_FALSE(view.Has("#c1", State::kStateCurrent));
  view.events.clear();
  view.Click("#after");
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.back().cmd, Panekit::BehaviorEvent::ButtonClick);
}

// A behaviour of the tests' own: counts its calls and throws when asked to.
class Probe : public Panekit::custom_behavior {
 public:
  explicit Probe(const char* name)
      : custom_behavior(State::kGroupMouse | State::kGroupBehavior | State::kGroupMethod, name) {}
  bool on_mouse(const Panekit::Element&, const Panekit::Element&, unsigned event_type, int, int, unsigned,
                unsigned) override {
    if (event_type == Panekit::MouseCommand::Down) ++presses;
    if (fail) throw std::runtime_error("probe fails");
    return false;
  }
  bool on_script_call(const Panekit::Element&, const std::string& name, const std::vector<Panekit::HtmlValue>&,
                      Panekit::HtmlValue& result) override {
    if (name != "who") return false;
    result = std::wstring(L"probe");
    return true;
  }
  int presses = 0;
  bool fail = false;
};

TEST(CustomBehaviorTest, TheListFindsTheLatestOfANameAndCopiesOnlyOnceEntered) {
  auto table = Panekit::FindCustomBehavior("grid", {});
  ASSERT_NE(table, nullptr);
  EXPECT_NE(dynamic_cast<Panekit::grid*>(table.get()), nullptr);
  EXPECT_EQ(Panekit::FindCustomBehavior("Grid", {}), nullptr);
  static Probe first("probe-name");
  static Probe second("probe-name");
  EXPECT_EQ(Panekit::FindCustomBehavior("probe-name", {}).get(), &second);
  // Entered once only, however often the test runs.
  static Probe copy(second);
  static bool entered = false;
  copy.name = "probe-copy";
  if (!entered) {
    EXPECT_EQ(Panekit::FindCustomBehavior("probe-copy", {}), nullptr);
    Panekit::detail::RegisterCustomBehavior(&copy);
    entered = true;
  }
  EXPECT_EQ(Panekit::FindCustomBehavior("probe-copy", {}).get(), &copy);
  // Entering it again changes nothing: the list stays a list.
  Panekit::detail::RegisterCustomBehavior(&copy);
  EXPECT_EQ(Panekit::FindCustomBehavior("probe-name", {}).get(), &second);
  EXPECT_EQ(Panekit::FindCustomBehavior("no-such-name", {}), nullptr);
}

TEST(CustomBehaviorTest, AThrowingBehaviourLeavesThePageResponsive) {
  static Probe probe("throwing-probe");
  probe.presses = 0;
  probe.fail = false;
  PageView view(L"grid.html");
  // The style changes: the table gets the probe in place of the grid, and loses the grid's handling.
  view.Q("#grid").css("behavior", L"throwing-probe");
  view.PageDocument()->Update(view.Id("#grid"), true);
  EXPECT_EQ(view.Q("#grid").xcall("who"), Panekit::HtmlValue(std::wstring(L"probe")));
  probe.fail = true;
  view.Click("#r1");
  EXPECT_EQ(probe.presses, 1);
  EXPECT_FALSE(view.Has("#r1", State::kStateCurrent));
  view.events.clear();
  view.Click("#after");
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.back().cmd, Panekit::BehaviorEvent::ButtonClick);
}

class LifeProbe : public Panekit::custom_behavior {
 public:
  LifeProbe() : custom_behavior(State::kGroupBehavior, "lifecycle-probe") {}
  void attached(const Panekit::Element& he) override {
    custom_behavior::attached(he);
    ++attaches;
  }
  void detached(const Panekit::Element&) override { ++detaches; }
  int attaches = 0, detaches = 0;
};

TEST(CustomBehaviorTest, ElementsGetTheirBehaviourWhenTheyEnterThePageAndLoseItWhenTheyLeave) {
  static LifeProbe probe;
  probe.attaches = probe.detaches = 0;
  PageView view(L"grid.html");
  view.Q("body").html(L"<div id=\"late\" style=\"behavior: lifecycle-probe\">late</div>", 2);
  view.PageDocument()->Update(view.Id("body"), true);
  EXPECT_EQ(probe.attaches, 1);
  EXPECT_EQ(probe.root().Id(), view.Id("#late"));
  view.Q("#late").remove();
  view.PageDocument()->Update(view.PageDocument()->Root(), true);
  EXPECT_EQ(probe.detaches, 1);
  // A page loaded in place of this one detaches the rest.
  view.Q("#after").css("behavior", L"lifecycle-probe");
  view.PageDocument()->Update(view.Id("#after"), true);
  EXPECT_EQ(probe.attaches, 2);
  view.LoadContent(L"wizard.html");
  EXPECT_EQ(probe.detaches, 2);
}

TEST(CustomBehaviorTest, InvokerRunsNowOrOnALaterTurn) {
  static Probe probe("invoking-probe");
  PageView view(L"grid.html");
  view.Q("#unknown").css("behavior", L"invoking-probe");
  view.PageDocument()->Update(view.Id("#unknown"), true);
  ASSERT_EQ(probe.root().Id(), view.Id("#unknown"));
  std::vector<std::string> order;
  probe.invoke([&] {
    order.push_back("now");
    probe.begin_invoke([&] { order.push_back("later"); });
    order.push_back("returned");
  });
  EXPECT_EQ(order, (std::vector<std::string>{"now", "returned"}));
  KeloTest::WaitUntil([&] { return order.size() == 3; });
  EXPECT_EQ(order, (std::vector<std::string>{"now", "returned", "later"}));
}

int HeightOf(const PageView& view, const std::string& selector) {
  return view.PageDocument()->Location(view.Id(selector)).height;
}
int WidthOf(const PageView& view, const std::string& selector) {
  return view.PageDocument()->Location(view.Id(selector)).width;
}

TEST(SplitterBehaviorTest, ADragMovesTheBoundaryWithinThePanesMinimums) {
  PageView view(L"layout.html");
  auto& window = *view.GetWindowHandler();
  const auto [x, y] = view.CentreOf("#bar");
  ASSERT_EQ(HeightOf(view, "#top"), 60);
  KeloTest::Drag(window, x, y, x, y + 40);
  KeloTest::ProcessEvents();
  EXPECT_EQ(HeightOf(view, "#top"), 100);
  EXPECT_EQ(HeightOf(view, "#bottom"), 94);
  EXPECT_EQ(view.CentreOf("#bar").second, y + 40);
  // However far the drag goes, the sized pane stops at nothing and the other at its minimum.
  const int at = view.CentreOf("#bar").second;
  KeloTest::Drag(window, x, at, x, at - 400);
  KeloTest::ProcessEvents();
  EXPECT_EQ(HeightOf(view, "#top"), 0);
  EXPECT_EQ(HeightOf(view, "#bottom"), 194);
  KeloTest::Drag(window, x, view.CentreOf("#bar").second, x, 500);
  KeloTest::ProcessEvents();
  EXPECT_EQ(HeightOf(view, "#bottom"), 30);
  EXPECT_EQ(HeightOf(view, "#top"), 164);
  // The moves without a button pressed change nothing.
  KeloTest::MoveMouse(window, x, view.CentreOf("#bar").second + 20);
  KeloTest::ProcessEvents();
  EXPECT_EQ(HeightOf(view, "#top"), 164);

  // A horizontal container shares its width; the larger previous pane makes the next one sized.
  const auto [vx, vy] = view.CentreOf("#vbar");
  KeloTest::Drag(window, vx, vy, vx - 40, vy);
  KeloTest::ProcessEvents();
  EXPECT_EQ(WidthOf(view, "#left"), 160);
  EXPECT_EQ(WidthOf(view, "#right"), 134);
  EXPECT_EQ(view.PageDocument()->Style(view.Id("#rows"), "flow"), std::nullopt);
}

TEST(TabsBehaviorTest, TabsSwitchByClickKeysEventAndScript) {
  PageView view(L"layout.html");
  EXPECT_TRUE(view.Has("#tab-a", State::kStateCurrent));
  EXPECT_TRUE(view.Has("#panel-a", State::kStateExpanded));
  EXPECT_TRUE(view.Q("#panel-a").visible());
  EXPECT_FALSE(view.Q("#panel-b").visible());
  view.events.clear();
  view.Click("#tab-a");
  EXPECT_TRUE(view.Codes(144, 145).empty());
  view.Click("#tab-b");
  EXPECT_TRUE(view.Has("#tab-b", State::kStateCurrent));
  EXPECT_FALSE(view.Has("#tab-a", State::kStateCurrent));
  EXPECT_TRUE(view.Q("#panel-b").visible());
  EXPECT_FALSE(view.Q("#panel-a").visible());
  EXPECT_TRUE(view.Q("#tab-b").attr("selected").has_value());
  EXPECT_FALSE(view.Q("#tab-a").attr("selected").has_value());
  ASSERT_EQ(view.Codes(144, 145), (std::vector<unsigned>{144, 145}));
  EXPECT_EQ(view.events[view.events.size() - 2].source, view.Id("#tab-a"));
  EXPECT_EQ(view.events.back().source, view.Id("#tab-b"));

  view.Press(Key::Tab, kCtrl);
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));
  view.Press(Key::Tab, kCtrl | kShift);
  EXPECT_TRUE(view.Has("#tab-b", State::kStateCurrent));
  // A disabled tab is stepped over; Home goes to the first enabled one.
  view.Q("#tab-a").set_state(State::kStateDisabled, 0, true);
  view.Press(Key::Home);
  EXPECT_TRUE(view.Has("#tab-b", State::kStateCurrent));
  view.Press(Key::Right);
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));
  view.Press(Key::Right);
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));

  view.Q("#tab-a").set_state(0, State::kStateDisabled, true);
  view.Q("#tab-a").send_event(146, 0);
  EXPECT_TRUE(view.Has("#tab-a", State::kStateCurrent));
  EXPECT_EQ(view.Q("#tabs").xcall("select", std::wstring(L"c")), Panekit::HtmlValue(true));
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));
  view.Q("#tabs").xcall("select", std::wstring(L"nothing"));
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));
  EXPECT_TRUE(Panekit::Engine::IsUndefined(view.Q("#tabs").xcall_noassert("select")));
}

TEST(TabsBehaviorTest, ArrowKeysNeedTheFocusInTheStrip) {
  PageView view(L"layout.html");
  // Nothing of the tabs has the focus yet: the arrows are not theirs.
  view.Press(Key::Right);
  EXPECT_TRUE(view.Has("#tab-a", State::kStateCurrent));
  view.Click("#tab-a");
  view.Press(Key::Right);
  EXPECT_TRUE(view.Has("#tab-b", State::kStateCurrent));
  view.Press(Key::End);
  EXPECT_TRUE(view.Has("#tab-c", State::kStateCurrent));
}

TEST(SwitcherBehaviorTest, SwitchHidesTheFirstAtOnceAndShowsItOnALaterTurn) {
  PageView view(L"layout.html");
  ASSERT_TRUE(view.Q("#first").visible());
  ASSERT_FALSE(view.Q("#second").visible());
  view.events.clear();
  EXPECT_EQ(view.Q("#switcher").xcall("switch"), Panekit::HtmlValue(true));
  EXPECT_FALSE(view.Q("#first").visible());
  EXPECT_TRUE(view.Q("#second").visible());
  view.Q("#switcher").xcall("switch");
  EXPECT_FALSE(view.Q("#first").visible());
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return view.Q("#first").visible(); }));
  EXPECT_FALSE(view.Q("#second").visible());
  // The second call came before the first one's posted done event was dispatched.
  EXPECT_EQ(view.Codes(4356, 4358), (std::vector<unsigned>{4356, 4357, 4356, 4357, 4358, 4358}));
  // Page code forces a side with the apply event.
  view.Q("#switcher").send_event(4632, 1);
  EXPECT_FALSE(view.Q("#first").visible());
}

TEST(CollapsibleBehaviorTest, TogglesByTheIconAndTitleThemselvesOnly) {
  PageView view(L"layout.html");
  const auto state = [&] { return view.Q("#panel").attr("state").value_or(L"-"); };
  // The title's own text, left of the bold word inside it.
  const auto title = view.PageDocument()->Location(view.Id("#title"));
  const auto clickTitle = [&] {
    KeloTest::Click(*view.GetWindowHandler(), title.x + 3, title.y + title.height / 2);
    KeloTest::ProcessEvents();
  };
  view.Click("#panel .icon");
  EXPECT_EQ(state(), L"close");
  clickTitle();
  EXPECT_EQ(state(), L"open");
  view.Click("#inner");
  view.Click("#bold");
  view.Click("#body");
  EXPECT_EQ(state(), L"open");
  view.Q("#panel").attr("state", L"CLOSE");
  clickTitle();
  EXPECT_EQ(state(), L"open");
  view.Q("#panel").attr("state", L"other");
  clickTitle();
  EXPECT_EQ(state(), L"close");
}

TEST(CapturableBehaviorTest, TheSavedPictureIsTheWindowsAndAFailedSaveLeavesTheOldFile) {
  PageView view(L"layout.html");
  KeloTest::ScratchFolder folder;
  const auto path = folder.Path() / "shot.png";
  EXPECT_EQ(view.Q("#shot").xcall("capture", Platform::FromPath(path)), Panekit::HtmlValue(true));
  const auto saved = KeloTest::LoadPng(path);
  const auto shown = KeloTest::Grab(*view.GetWindowHandler());
  ASSERT_GT(saved.width, 0);
  EXPECT_EQ(KeloTest::MaxChannelDifference(saved, shown), 0);
  // A format nobody encodes writes nothing.
  EXPECT_EQ(view.Q("#shot").xcall("capture", Platform::FromPath(folder.Path() / "shot.nothing")),
            Panekit::HtmlValue(true));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.nothing"));
  // A write that fails on its way to the disk leaves the earlier picture whole, and no stray file.
  const auto before = std::filesystem::file_size(path);
  Platform::AtomicFile::SystemCallsOverride failing({.sync = [](int) {
    errno = EIO;
    return -1;
  }});
  view.Q("#shot").xcall("capture", Platform::FromPath(path));
  EXPECT_EQ(std::filesystem::file_size(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(view.Q("#shot").xcall("capture"), Panekit::HtmlValue(true));
}

// Which of the wizard's pages and buttons show.
std::string Shown(const PageView& view) {
  std::string out;
  for (const char* id : {"intro", "p1", "p2", "p3", "prev", "next", "finish", "cancel"}) {
    if (view.Q(std::string("#") + id).visible()) out += std::string(out.empty() ? "" : " ") + id;
  }
  return out;
}

TEST(WizardBehaviorTest, ButtonsWalkASequenceThatSkipsAPage) {
  PageView view(L"wizard.html");
  EXPECT_EQ(Shown(view), "intro next cancel");
  const std::wstring uid = std::to_wstring(view.Id("#wizard"));
  EXPECT_EQ(view.Q("#p2").attr("wizard-element-uid"), uid);
  view.Click("#next");
  EXPECT_EQ(Shown(view), "p1 prev next cancel");
  EXPECT_EQ(view.Q("#p1").attr("prev-page"), L"start-page");
  EXPECT_TRUE(view.Q("#p3").attr("wizard-page-finish").has_value());
  view.Click("#next");
  EXPECT_EQ(Shown(view), "p3 prev finish cancel");
  EXPECT_EQ(view.Q("#p3").attr("prev-page"), L"one");
  view.Click("#prev");
  EXPECT_EQ(Shown(view), "p1 prev next cancel");
  view.Click("#prev");
  EXPECT_EQ(Shown(view), "intro next cancel");
  view.Click("#next");
  view.Click("#next");
  view.events.clear();
  view.Click("#finish");
  std::vector<ElementId> finished;
  for (const auto& e : view.events) {
    if (e.cmd == 4371) finished.push_back(e.source);
  }
  EXPECT_EQ(finished, (std::vector<ElementId>{view.Id("#wizard"), view.Id("#holder"), view.Id("#p3")}));
  EXPECT_EQ(Shown(view), "p3 prev finish cancel");
  // Cancel is the page's: the click goes on to the window.
  view.events.clear();
  view.Click("#cancel");
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.back().cmd, Panekit::BehaviorEvent::ButtonClick);
  EXPECT_EQ(view.events.back().source, view.Id("#cancel"));
  // Enter clicks the finish button of a finish page; Escape the cancel button, whose click the
  // wizard leaves to the page.
  view.events.clear();
  view.Press(Key::Return);
  EXPECT_EQ(view.Codes(4371, 4371).size(), 3u);
  view.events.clear();
  view.Press(Key::Escape);
  ASSERT_FALSE(view.events.empty());
  EXPECT_EQ(view.events.back().cmd, Panekit::BehaviorEvent::ButtonClick);
  EXPECT_EQ(view.events.back().source, view.Id("#cancel"));
}

TEST(WizardBehaviorTest, CommandEventsAndScriptMethodsGiveTheSameWalk) {
  PageView view(L"wizard.html");
  auto wizard = view.Q("#wizard");
  wizard.send_event(4364, 0);
  EXPECT_EQ(Shown(view), "p1 prev next cancel");
  wizard.send_event(4364, 0);
  EXPECT_EQ(Shown(view), "p3 prev finish cancel");
  wizard.send_event(4363, 0);
  EXPECT_EQ(Shown(view), "p1 prev next cancel");

  PageView fresh(L"wizard.html");
  auto other = fresh.Q("#wizard");
  // Entering a sequence by script leaves no way back.
  EXPECT_EQ(other.xcall("set_sequnce", std::wstring(L"main")), Panekit::HtmlValue(true));
  EXPECT_EQ(Shown(fresh), "p1 next cancel");
  EXPECT_FALSE(fresh.Q("#p1").attr("prev-page").has_value());
  EXPECT_TRUE(Panekit::Engine::IsUndefined(other.xcall_noassert("set_sequnce", std::wstring())));
  EXPECT_EQ(other.xcall("disable_button", std::wstring(L"Next-Button"), false), Panekit::HtmlValue(true));
  EXPECT_TRUE(fresh.Has("#next", State::kStateDisabled));
  fresh.Click("#next");
  EXPECT_EQ(Shown(fresh), "p1 next cancel");
  other.xcall("disable_button", std::wstring(L"next-button"), 1);
  EXPECT_FALSE(fresh.Has("#next", State::kStateDisabled));
  other.xcall("show_button", std::wstring(L"cancel-button"), 0);
  EXPECT_EQ(Shown(fresh), "p1 next");
  other.xcall("set_button_text", std::wstring(L"next-button"), std::wstring(L"<b>Go</b>"));
  EXPECT_EQ(fresh.Q("#next").text(), L"Go");
  EXPECT_TRUE(Panekit::Engine::IsUndefined(other.xcall_noassert("show_button", std::wstring(L"help-button"), 1)));
  // Enabled again, the next button walks on.
  fresh.Click("#next");
  EXPECT_EQ(Shown(fresh), "p3 prev finish");
}

TEST(WizardBehaviorTest, UnnamedPagesFallBackOnTheirSiblingsAndGetANameWhenLeft) {
  PageView view(L"unnamed_wizard.html");
  EXPECT_TRUE(view.Q("#q1").visible());
  EXPECT_FALSE(view.Q("#q2").visible());
  view.Click("#next");
  EXPECT_TRUE(view.Q("#q2").visible());
  EXPECT_EQ(view.Q("#q2").attr("prev-page"), L"");
  view.Click("#prev");
  EXPECT_TRUE(view.Q("#q1").visible());
  view.Click("#next");
  view.Click("#next");
  // Left forward, a page without a name gets one from its element id.
  view.Click("#next");
  const std::wstring name = L"wizard-page-" + std::to_wstring(view.Id("#q3"));
  EXPECT_EQ(view.Q("#q3").attr("wizard-page"), name);
  EXPECT_EQ(view.Q("#q4").attr("prev-page"), name);
  view.Click("#prev");
  EXPECT_FALSE(view.Q("#q4").visible());
  EXPECT_TRUE(view.Q("#q3").visible());
  // At the last sibling Next only tells the page it leaves; the next button stays.
  view.Click("#next");
  view.events.clear();
  view.Click("#next");
  EXPECT_EQ(view.Codes(4367, 4370), std::vector<unsigned>{4368});
  EXPECT_TRUE(view.Q("#q4").visible());
  EXPECT_TRUE(view.Q("#next").visible());
}

}  // namespace
}  // namespace behaviors_test
