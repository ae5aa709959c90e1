// The status bar: its panes, the centred navigation group, the page box, the zoom menu and
// slider, and the quick-find box's limit.

#include "main/frame/status_bar/status_bar_creator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"
#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_value_button.h"
#include "main/frame/status_bar/status_bar_page_edit.h"
#include "main/frame/status_bar/tests/fake_status_bar.h"
#include "main/frame/status_bar/xt_action_menu_button.h"
#include "main/frame/status_bar/xt_action_zoom_slider.h"
#include "platform/ui/modal.h"

namespace status_bar_creator_test {
namespace {

using FrameTest::FakeStatusBar;
using Pages = std::pair<Command::CString, Command::CString>;

// An enabled action that records what it ran with; a refresh sends `value` to its controls.
class TestAction : public Command::Action {
 public:
  TestAction() { Enable(); }
  void Execute(const Command::ActionParams& params) override {
    if (const auto* text = Command::AsParams<Command::CString>(params)) {
      runs.push_back(text->value);
    } else if (const auto* zoom = Command::AsParams<float>(params)) {
      zooms.push_back(zoom->value);
    } else if (const auto* whole = Command::AsParams<int>(params)) {
      runs.push_back(std::to_wstring(whole->value));
    } else {
      runs.push_back(L"<empty>");
    }
  }
  void Update(const Command::ActionParams&) override {
    if (value) NotifyControls(*value);
  }
  std::vector<std::wstring> runs;
  std::vector<float> zooms;
  std::unique_ptr<Command::ActionParams> value;
};

struct Bar {
  explicit Bar(int layout = 1, Frame::StatusBarFindEdit::Services services = {}) : layout(layout) {
    Frame::StatusBarContext context;
    context.action = [this](int id) {
      auto& action = actions[id];
      if (!action) action = std::make_shared<TestAction>();
      return action;
    };
    context.wholeText = [](int id) { return id == 1905 ? std::wstring(L"Find:") : L"text " + std::to_wstring(id); };
    context.longText = [](int id) { return L"long " + std::to_wstring(id); };
    context.activeLayout = [this] { return this->layout; };
    context.focusActiveView = [this] {
      ++focused;
      return this->layout >= 0;
    };
    context.faceName = [] { return std::wstring(L"Sans"); };
    creator = std::make_unique<Frame::StatusBarCreator>(bar, context, std::move(services));
  }
  TestAction& Get(int id) { return *actions.at(id); }

  FakeStatusBar bar;
  std::map<int, std::shared_ptr<TestAction>> actions;
  int layout;
  int focused = 0;
  std::unique_ptr<Frame::StatusBarCreator> creator;
};

void GivePages(Bar& b, const wchar_t* page, const wchar_t* count) {
  b.Get(CommandId::kGoToPage).value = std::make_unique<Command::Params<Pages>>(Pages(page, count));
  b.Get(CommandId::kGoToPage).Refresh(Command::EmptyParams);
}

TEST(StatusBarCreatorTest, PanesStandInTheirOrderAndTheGroupIsCentred) {
  Bar b;
  b.creator->Create(true);
  std::vector<int> ids;
  for (const auto& pane : b.bar.panes) ids.push_back(pane.id);
  EXPECT_EQ(ids, (std::vector<int>{1905, CommandId::kQuickFind, CommandId::kQuickFind, 1914, CommandId::kGoToHomePage,
                                   CommandId::kGoToPrevPage, CommandId::kGoToPage, 1939, CommandId::kGoToNextPage,
                                   CommandId::kGoToEndPage, 1915, CommandId::kFullscreen, CommandId::kFittingMenu,
                                   CommandId::kPageLayoutMenu, CommandId::kZoom, CommandId::kZoom}));
  EXPECT_EQ(b.bar.panes[0].text, L"Find:");
  EXPECT_EQ(b.bar.panes[1].tooltip, L"long 57636");
  EXPECT_EQ(b.bar.panes[4].tooltip, L"text 1935");
  // No pictures yet: the buttons show their short texts, the search button that of the find command.
  EXPECT_EQ(b.bar.panes[2].text, L"long 57636");
  EXPECT_EQ(b.bar.panes[4].text, L"long 1935");
  EXPECT_EQ(b.bar.panes[11].text, L"long 2323");
  EXPECT_EQ(b.bar.panes[12].text, L"long 1937");
  EXPECT_EQ(b.bar.face, L"Sans");
  EXPECT_EQ(b.bar.minimumHeight, 24);

  GivePages(b, L"3", L"/ 17");
  // Page box: "17" at 7 pixels a digit, plus 10; label: "/ 17".
  EXPECT_EQ(b.bar.panes[6].width, 24);
  EXPECT_EQ(b.bar.panes[6].text, L"3");
  EXPECT_EQ(b.bar.panes[7].text, L"/ 17");
  EXPECT_EQ(b.bar.panes[7].width, 28);

  struct Case {
    int frameWidth;
    int spacer;
  };
  // f = 35 + 84 + 22, g = 22 * 4 + 24 + 28, d = (28 + 24) / 2.
  const Case cases[] = {{1200, 600 - 70 - 26 - 141}, {800, 400 - 70 - 26 - 141}, {300, 0}};
  for (const Case& c : cases) {
    b.bar.frameWidth = c.frameWidth;
    b.creator->CentreNavigationGroup();
    EXPECT_EQ(b.bar.panes[3].width, c.spacer) << c.frameWidth;
  }
}

TEST(StatusBarCreatorTest, PageBoxWidthFollowsTheCountAndTheFlipLayout) {
  struct Case {
    int layout;
    const wchar_t* count;
    int width;
  };
  const Case cases[] = {
      {4, L"/ 12", 2 * 14 + 10},  // two page numbers show
      {4, L"/ 1", 7 + 10},
      {1, L"/ 12", 14 + 10},
      {1, L"", 10},
  };
  for (const Case& c : cases) {
    Bar b(c.layout);
    b.creator->Create(true);
    GivePages(b, L"1", c.count);
    EXPECT_EQ(b.bar.panes[6].width, c.width) << c.layout;
  }
}

TEST(StatusBarCreatorTest, EnterJumpsAndFocusesTheViewWhileLeavingRestoresTheNumber) {
  Bar b;
  b.creator->Create(true);
  GivePages(b, L"3", L"/ 17");
  Frame::StatusBarPageEdit& box = *b.creator->GetPageEdit();
  box.SetText(L"5");
  EXPECT_TRUE(box.OnKeyDown(13));
  EXPECT_EQ(b.Get(CommandId::kGoToPage).runs, std::vector<std::wstring>{L"5"});
  EXPECT_EQ(b.focused, 1);

  box.SetText(L"9");
  EXPECT_TRUE(box.OnKeyDown(27));  // Escape: swallowed, nothing runs
  box.OnKillFocus();  // Tab or a click elsewhere
  EXPECT_EQ(box.GetText(), L"3");
  EXPECT_EQ(b.Get(CommandId::kGoToPage).runs.size(), 1u);
}

TEST(StatusBarCreatorTest, ZoomMenuListsTheStepsAndChecksTheCurrentOne) {
  Bar b;
  b.creator->Create(true);
  const Frame::XTActionMenuButton* menu = b.creator->GetMenu(CommandId::kZoom);
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->GetControls().size(), 17u);
  EXPECT_EQ(menu->GetControls().front()->GetCaption(), L"6400 %");
  EXPECT_EQ(menu->GetControls().back()->GetCaption(), L"25 %");

  b.Get(CommandId::kZoom).NotifyControls(Command::Params<int>(150));
  for (const auto& item : menu->GetControls()) {
    const int value = dynamic_cast<const Command::XTPActionValueButton<int>&>(*item).GetValue();
    EXPECT_EQ(item->IsChecked(), value == 150) << value;
  }
  // The menu button shows the icon of the checked item; the fit menu, none checked, its own.
  EXPECT_EQ(b.bar.panes[14].icon, CommandId::kZoom);
  b.Get(CommandId::kFittingMenu).NotifyControls(Command::EmptyParams);
  EXPECT_EQ(b.bar.panes[12].icon, CommandId::kFittingMenu);
}

// Chooses the menu's n-th item and keeps what it was offered.
class MenuChooser : public Platform::Ui::ModalResponder {
 public:
  explicit MenuChooser(int choice) : choice_(choice) {}
  int AnswerMessageBox(const Platform::Ui::MessageBoxRequest&) override { return 0; }
  void AnswerDialog(Platform::Ui::Dialog&) override {}
  Platform::Ui::FileDialogResult AnswerFileDialog(const Platform::Ui::FileDialogRequest&) override { return {}; }
  int AnswerMenu(const Platform::Ui::Menu& menu) override {
    offered = menu.Items().size();
    return choice_;
  }
  std::size_t offered = 0;

 private:
  int choice_;
};

TEST(StatusBarCreatorTest, AChosenZoomStepRunsTheZoomWithItsValue) {
  Bar b;
  b.creator->Create(true);
  auto chooser = std::make_shared<MenuChooser>(2);
  auto previous = Platform::Ui::Modal::SetResponder(chooser);
  EXPECT_EQ(b.creator->GetMenu(CommandId::kZoom)->OpenMenu(), CommandId::kZoom);
  Platform::Ui::Modal::SetResponder(previous);
  EXPECT_EQ(chooser->offered, 18u);  // the caption label and 17 steps
  EXPECT_EQ(b.Get(CommandId::kZoom).runs, std::vector<std::wstring>{L"3200"});

  // A menu whose items are all hidden does not open.
  for (int id : {CommandId::kFitPage, CommandId::kFitWidth, CommandId::kActualSize}) b.Get(id).SetVisible(false);
  auto untouched = std::make_shared<MenuChooser>(1);
  previous = Platform::Ui::Modal::SetResponder(untouched);
  EXPECT_EQ(b.creator->GetMenu(CommandId::kFittingMenu)->OpenMenu(), 0);
  Platform::Ui::Modal::SetResponder(previous);
  EXPECT_EQ(untouched->offered, 0u);
}

TEST(StatusBarCreatorTest, SliderPositionsAndZoomsMapBothWays) {
  struct Case {
    int position;
    float zoom;
  };
  const Case cases[] = {{0, 25}, {250, 62.5f}, {500, 100}, {750, 3250}, {1000, 6400}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Frame::XTActionZoomSlider::ZoomAt(c.position), c.zoom) << c.position;
    EXPECT_EQ(Frame::XTActionZoomSlider::PositionOf(c.zoom), c.position) << c.zoom;
  }
  // Zooms outside the range stay at the ends.
  EXPECT_EQ(Frame::XTActionZoomSlider::PositionOf(10), 0);
  EXPECT_EQ(Frame::XTActionZoomSlider::PositionOf(1e9f), 1000);

  Bar b;
  b.creator->Create(true);
  Frame::XTActionZoomSlider& slider = *b.creator->GetZoomSlider();
  EXPECT_EQ(slider.GetPosition(), 500);
  b.bar.onSlider(slider.GetPane(), Platform::Ui::StatusBarHost::kThumbTrack, 750);
  b.bar.onSlider(slider.GetPane(), Platform::Ui::StatusBarHost::kEndScroll, 0);
  b.bar.onSlider(slider.GetPane(), Platform::Ui::StatusBarHost::kTop, 0);
  b.bar.onSlider(slider.GetPane(), Platform::Ui::StatusBarHost::kLineUp, 0);
  EXPECT_EQ(b.Get(CommandId::kZoom).zooms, (std::vector<float>{3250, 25, 25}));
  b.Get(CommandId::kZoom).NotifyControls(Command::Params<float>(62.5f));
  EXPECT_EQ(b.bar.panes[15].slider, 250);
}

TEST(StatusBarCreatorTest, ButtonsShowTheirActionsStateAndRunIt) {
  Bar b;
  b.creator->Create(true);
  b.Get(CommandId::kFullscreen).Disable();
  EXPECT_FALSE(b.bar.panes[11].enabled);
  b.Get(CommandId::kGoToNextPage).SetVisible(false);
  EXPECT_TRUE(b.bar.panes[8].hidden);
  b.bar.onClick(4);
  EXPECT_EQ(b.Get(CommandId::kGoToHomePage).runs, std::vector<std::wstring>{L"<empty>"});
  // The search button runs the search with the box's text.
  b.creator->GetFindEdit()->SetText(L"needle");
  b.bar.onClick(2);
  EXPECT_EQ(b.Get(CommandId::kQuickFind).runs, std::vector<std::wstring>{L"needle"});
}

struct FindBox {
  explicit FindBox(std::vector<int> answers = {}) : answers(std::move(answers)) {
    Frame::StatusBarFindEdit::Services services;
    services.message = [this](const std::string& key, bool okCancel) {
      asked.push_back(key + (okCancel ? " ok/cancel" : ""));
      if (this->answers.empty()) return Frame::StatusBarFindEdit::kOk;
      const int answer = this->answers.front();
      this->answers.erase(this->answers.begin());
      return answer;
    };
    services.clipboardText = [this] { return clipboard; };
    bar = std::make_unique<Bar>(-1, services);
    bar->creator->Create(true);
  }
  Frame::StatusBarFindEdit& Edit() { return *bar->creator->GetFindEdit(); }

  std::vector<int> answers;
  std::vector<std::string> asked;
  std::wstring clipboard;
  std::unique_ptr<Bar> bar;
};

TEST(StatusBarFindEditTest, TypingStopsAtTheLimitWithAWarning) {
  FindBox box;
  box.Edit().SetText(std::wstring(1024, L'a'));
  box.Edit().OnChar(L'b');
  EXPECT_EQ(box.Edit().GetText(), std::wstring(1024, L'a'));
  box.Edit().OnChar(8);  // Backspace
  EXPECT_EQ(box.Edit().GetText().size(), 1023u);
  EXPECT_EQ(box.asked, std::vector<std::string>{"IDS_STATUS_BAR_FIND_EDIT_INPUT_WARNING"});
  // Tab, plus and 144 never reach the text; Escape without a document only swallows the key.
  for (wchar_t c : {L'\t', L'+', wchar_t(144), wchar_t(27)}) EXPECT_TRUE(box.Edit().OnChar(c));
  EXPECT_EQ(box.Edit().GetText().size(), 1023u);
  EXPECT_TRUE(box.bar->Get(CommandId::kQuickFind).runs.empty());
}

TEST(StatusBarFindEditTest, PastingWarnsOrAsksBeforeTheLimitCutsTheText) {
  struct Case {
    const char* name;
    std::size_t before;
    std::size_t selected;
    std::size_t pasted;
    std::vector<int> answers;
    std::vector<std::string> asked;
    std::size_t after;
  };
  const Case cases[] = {
      {"1500 into an empty box", 0, 0, 1500, {}, {"IDS_STATUS_BAR_FIND_EDIT_PASTE_WARNING"}, 1024},
      {"100 into 950 with 20 selected, OK",
       950,
       20,
       100,
       {1},
       {"IDS_STATUS_BAR_FIND_EDIT_PASTE_WARNING2 ok/cancel"},
       1024},
      {"the same, Cancel", 950, 20, 100, {2}, {"IDS_STATUS_BAR_FIND_EDIT_PASTE_WARNING2 ok/cancel"}, 950},
      {"100 into 900", 900, 0, 100, {}, {}, 1000},
  };
  for (const Case& c : cases) {
    FindBox box(c.answers);
    box.Edit().SetText(std::wstring(c.before, L'a'));
    box.Edit().SetSelection(0, c.selected);
    box.clipboard = std::wstring(c.pasted, L'b');
    box.Edit().OnChar(22);  // Ctrl+V
    EXPECT_EQ(box.asked, c.asked) << c.name;
    EXPECT_EQ(box.Edit().GetText().size(), c.after) << c.name;
  }
}

TEST(StatusBarFindEditTest, TheEditMenuAndItsKeyboardPoint) {
  const Platform::Ui::Menu menu = Frame::StatusBarFindEdit::EditMenu();
  std::vector<int> ids;
  for (const auto& item : menu.Items()) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<int>{CommandId::kUndo, 0, CommandId::kCut, CommandId::kCopy, CommandId::kPaste, 57632, 0,
                                   57642}));
  int x = -1;
  int y = -1;
  Frame::StatusBarFindEdit::ContextMenuPoint(100, 700, x, y);
  EXPECT_EQ(x, 105);
  EXPECT_EQ(y, 705);
}

}  // namespace
}  // namespace status_bar_creator_test
