// The main frame's ribbon, offscreen: the tabs, groups and application menu of the layout with
// their texts in the interface language, controls that show their action's state, the tool a tab
// selects, the quick-access row and its saved state, the custom group, and hidden mode's toolbar.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/settings/settings_values.h"
#include "main/command/action_registry.h"
#include "main/frame/frame_services.h"
#include "main/frame/main_frame.h"
#include "main/ribbon/hidden_mode_toolbar.h"
#include "main/ribbon/pdf_ribbon_bar.h"
#include "main/ribbon/ribbon_translation.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/tool_bar_window.h"
#include "testing/temp_store_home.h"

namespace ribbon_frame_test {
namespace {

using Host = Platform::Ui::RibbonHost;

// English again at the end, also after a failed assertion: the manager lives for the whole process.
struct InterfaceLanguage {
  // Initialises the process-wide manager just once, however many tests run. The language itself
  // isn't set here: a test starts in English because the destructor of the one before went back to
  // 0.
  InterfaceLanguage() {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  }
  ~InterfaceLanguage() { Common::LocalizationManager::Instance().SetLanguage(0); }
  void Set(int language) { Common::LocalizationManager::Instance().SetLanguage(language); }
};

// Member order matters, since destruction runs backwards: the frame goes first, while the services
// it refers to still exist, then the language returns to English, and the temporary store goes
// last.
struct ShownFrame {
  KeloTest::TempStoreHome home;
  InterfaceLanguage language;
  FrameServices services;
  MainFrame frame;
  explicit ShownFrame(bool hidden = false) : frame(services, hidden) {
    // EXPECT and not ASSERT, because gtest's fatal assertions can't be used in a constructor. A
    // failed load is recorded and the test body still runs.
    EXPECT_TRUE(frame.LoadFrame());
    frame.Window().Resize(1280, 800);
    frame.Window().Show();
    KeloTest::ProcessEvents();
  }
  Platform::Ui::RibbonWindow& Ribbon() {
    // Valid only for a frame built with hidden false. In hidden mode the same slot holds a
    // ToolBarWindow, so the cast would give null.
    return *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  }
};

// Keeps the order of the handles, so comparing the result with a list checks the order of the
// controls as well as their presence.
std::vector<int> Ids(const Host& host, const std::vector<int>& handles) {
  std::vector<int> ids;
  for (int handle : handles) ids.push_back(host.GetId(handle));
  return ids;
}

// Looks at direct children only and returns the first match, or 0 when there is none. A control
// inside a group therefore takes two calls, the first for the group and the second for the
// control.
int Find(const Host& host, int parent, int id) {
  for (int handle : host.Children(parent))
    if (host.GetId(handle) == id) return handle;
  return 0;
}

TEST(RibbonFrameTest, TheRibbonHoldsTheTabsGroupsAndMenuOfTheLayout) {
  ShownFrame shown;
  ASSERT_NE(shown.frame.GetRibbon(), nullptr);
  Host& ribbon = shown.Ribbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  // The other tests pick tabs by their position in this list: tabs[0] is 2211, tabs[6] is 2640 and
  // tabs[8] is 2590. A change of order here shifts the indexes used there.
  EXPECT_EQ(Ids(ribbon, tabs), (std::vector<int>{2211, 2202, 2203, 2209, 2558, 2210, 2640, 2208, 2590, 2205}));
  // Covers positions 0 to 6, that is 2211 up to 2640. The last three tabs, 2208, 2590 and 2205,
  // aren't checked for group 2215.
  for (std::size_t i = 0; i < 7; ++i) {
    const int tab = ribbon.GetId(tabs[i]);
    const int search = Find(ribbon, tabs[i], 2215);
    // Two buttons are expected at positions 0 and 4 (2211 and 2558), one on the other five tabs.
    // The tab's id is printed on failure, as the loop index alone would say little.
    const std::size_t buttons = tab == 2211 || tab == 2558 ? 2 : 1;
    EXPECT_EQ(ribbon.Children(search).size(), buttons) << tab;
  }
  EXPECT_EQ(Ids(ribbon, ribbon.Children(Find(ribbon, tabs[3], 2247))), std::vector<int>{2418});

  const std::vector<std::wstring> menu = shown.Ribbon().MenuTexts(Host::kApplicationMenu);
  EXPECT_EQ(menu, (std::vector<std::wstring>{L"New", L"Open", L"Open from Web", L"Close", L"-", L"Save", L"Save As",
                                             L"Reduce File Size", L"Document Properties", L"-", L"Send by E-mail", L"-",
                                             L"Print", L"-", L"Recent Documents", L"-", L"Exit"}));
  EXPECT_EQ(shown.Ribbon().MenuTexts(Find(ribbon, Host::kApplicationMenu, 2452)),
            (std::vector<std::wstring>{L"From Blank Page", L"From Template"}));
}

TEST(RibbonFrameTest, EveryControlTakesItsTextsAndFollowsTheLanguage) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"VIEW");
  const int navigation = Find(ribbon, tabs[0], 2226);
  const int field = Find(ribbon, navigation, 2315);
  const int goTo = Find(ribbon, navigation, 2314);
  // The field has no caption of its own, yet it must still carry a description, unlike its
  // neighbour 2314, which shows its text as both caption and tooltip.
  EXPECT_EQ(ribbon.GetCaption(field), L"");
  EXPECT_FALSE(ribbon.GetDescription(field).empty());
  EXPECT_EQ(ribbon.GetCaption(goTo), L"Go to Page");
  EXPECT_EQ(ribbon.GetTooltip(goTo), L"Go to Page");
  const int defaults = Find(ribbon, tabs[7], 2684);
  // The expected text comes from the manager under its key, so this checks which string the
  // control is tied to and not the wording.
  EXPECT_EQ(ribbon.GetCaption(Find(ribbon, defaults, 11549)),
            Common::LocalizationManager::Instance().GetString(L"IDC_PAGE_SETUP_PAGE_SIZE"));
  const int help = Find(ribbon, tabs[9], 2230);
  EXPECT_EQ(ribbon.GetDescription(Find(ribbon, help, 2362)), L"Show the getting-started window of Kelo PDF 5.");
  // Control 2649 shows a text with link markup as its caption. Its tooltip and description must
  // stay empty, so that the markup doesn't turn up there.
  const int ocr = Find(ribbon, Find(ribbon, tabs[6], 2729), 2649);
  EXPECT_NE(ribbon.GetCaption(ocr).find(L"<a href"), std::wstring::npos);
  EXPECT_EQ(ribbon.GetTooltip(ocr), L"");
  EXPECT_EQ(ribbon.GetDescription(ocr), L"");
  // The custom tab's own group has no text.
  EXPECT_EQ(ribbon.GetCaption(Find(ribbon, tabs[8], 2591)), L"");

  // Japanese: every caption changes without a new ribbon, the tabs in upper case.
  std::vector<std::wstring> english;
  for (int tab : tabs) english.push_back(ribbon.GetCaption(tab));
  shown.language.Set(5);
  KeloTest::ProcessEvents();
  // Handles are compared here, not ids. Equal handles mean the controls were kept, which is why
  // goTo, looked up before the switch, can be read again below.
  EXPECT_EQ(ribbon.Children(Host::kTabs), tabs);
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"表示");
  EXPECT_EQ(ribbon.GetCaption(tabs[6]), L"OCR");
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Tab 6 is left out because its Japanese caption is "OCR", checked above, and so need not
    // differ from the English one.
    if (i != 6) {
      EXPECT_NE(ribbon.GetCaption(tabs[i]), english[i]) << i;
    }
  }
  EXPECT_EQ(ribbon.GetCaption(goTo), L"ページへ移動");
  EXPECT_EQ(ribbon.GetFontFace(), L"Meiryo UI");
  shown.language.Set(0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"VIEW");
}

TEST(RibbonFrameTest, ControlsShowTheirActionsStateAndTabsSelectTheirTool) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  const int zoomIn = Find(ribbon, Find(ribbon, tabs[0], 2216), 2324);
  // A second control with the id 2324, this time in the quick-access row. Both hang on the one
  // action, so each change of its state has to reach the two of them.
  const int clone = RibbonTranslation::Instance().AddButton(Host::kQuickAccess, 2324, -1, nullptr);
  ASSERT_NE(clone, 0);
  auto action = ActionRegistry::Get(2324);
  action->Disable();
  EXPECT_FALSE(ribbon.IsEnabled(zoomIn));
  EXPECT_FALSE(ribbon.IsEnabled(clone));
  action->Enable();
  EXPECT_TRUE(ribbon.IsEnabled(zoomIn) && ribbon.IsEnabled(clone));
  action->Disable();

  std::vector<int> ran;
  // Replaces the ribbon's command runner with a recorder, so selecting a tab only notes the
  // command's id.
  shown.frame.GetRibbon()->runCommand = [&](int id) { ran.push_back(id); };
  // SelectTab takes a position, so the id is first looked up among the tabs. Events are processed
  // before returning, which keeps the recorded commands in the order of the selections.
  const auto select = [&](int id) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (ribbon.GetId(tabs[i]) == id) ribbon.SelectTab(static_cast<int>(i));
    KeloTest::ProcessEvents();
  };
  select(2203);
  EXPECT_TRUE(shown.frame.GetRibbon()->IsEditTabSelected());
  select(2211);
  select(2205);
  select(2208);
  select(2209);
  // Five tabs are selected but three commands recorded, so at least two selections run nothing.
  // 2306 comes twice in a row: a command isn't dropped for being the same as the one before.
  EXPECT_EQ(ran, (std::vector<int>{2308, 2306, 2306}));
  // The last selection was 2209, so the state set by 2203 must have been cleared again.
  EXPECT_FALSE(shown.frame.GetRibbon()->IsEditTabSelected());
}

TEST(RibbonFrameTest, TheQuickAccessRowKeepsItsSetThroughLanguageAndSessions) {
  std::vector<int> shownIds{57600, 57601, 57603, 57607, 57643, 57644};
  // ShownFrame isn't used here: several frames are built one after the other, and they must share
  // one store for the saved state to pass between them.
  KeloTest::TempStoreHome home;
  InterfaceLanguage language;
  FrameServices services;
  {
    MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    auto& ribbon = *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
    const std::vector<int> quick = ribbon.Children(Host::kQuickAccess);
    EXPECT_EQ(Ids(ribbon, quick), shownIds);
    for (int handle : quick) EXPECT_FALSE(ribbon.IsHidden(handle));
    // The user hides Print; a language change keeps the set, in the new language.
    ribbon.SetHidden(quick[3], true);
    language.Set(2);
    KeloTest::ProcessEvents();
    // The row is read again and compared by id, because the language change may have made its
    // controls anew. The hidden state has to be carried over to the control at the same position.
    const std::vector<int> after = ribbon.Children(Host::kQuickAccess);
    EXPECT_EQ(Ids(ribbon, after), shownIds);
    EXPECT_TRUE(ribbon.IsHidden(after[3]));
    EXPECT_EQ(ribbon.GetCaption(after[3]), L"Drucken");
    // The stored value has one bit per control, by position: 63 is all six shown. Hiding a control
    // doesn't touch it yet.
    EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 63);
    language.Set(0);
    // Closing is what writes the row's state. Control 3 is hidden, so its bit, 8, drops out: 63 -
    // 8 = 55.
    EXPECT_TRUE(frame.OnClose());
    EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 55);
  }
  // With 0 no bit is set and all six controls are hidden. 127 has a seventh bit, for which there
  // is no control: it must be ignored and the six shown.
  for (const auto& [stored, hiddenCount] : std::vector<std::pair<int, int>>{{0, 6}, {127, 0}}) {
    Common::Settings::WriteQuickAccessControls(stored);
    MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    auto& ribbon = *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
    const std::vector<int> quick = ribbon.Children(Host::kQuickAccess);
    EXPECT_EQ(quick.size(), 6u) << stored;
    EXPECT_EQ(std::count_if(quick.begin(), quick.end(), [&](int h) { return ribbon.IsHidden(h); }), hiddenCount)
        << stored;
  }
}

TEST(RibbonFrameTest, TheCustomGroupHoldsTheCommandsOfTheList) {
  ShownFrame shown;
  RibbonTranslation& builder = RibbonTranslation::Instance();
  Host& ribbon = shown.Ribbon();
  const int tab = ribbon.Children(Host::kTabs)[8];
  // The group doesn't exist while the list of commands is empty; it isn't just an empty group.
  EXPECT_EQ(Find(ribbon, tab, 2594), 0);
  // Tabs, groups and numbers without a command drop out; a command of the ribbon comes with its
  // drop-down.
  builder.SetCustomTabCommands({2324, 2211, 2226, 99999, 2612});
  // Of the five numbers, 2211 is a tab, 2226 a group and 99999 has no command, so 2324 and 2612
  // remain, in the order given.
  EXPECT_EQ(builder.GetCustomTabCommands(), (std::vector<int>{2324, 2612}));
  const int group = Find(ribbon, tab, 2594);
  ASSERT_NE(group, 0);
  // The drop-down of 2612 starts with an entry for the command itself, followed by 2699.
  EXPECT_EQ(Ids(ribbon, ribbon.Children(Find(ribbon, group, 2612))), (std::vector<int>{2612, 2699}));
  builder.SetCustomTabCommands({});
  EXPECT_EQ(Find(ribbon, tab, 2594), 0);
  EXPECT_TRUE(builder.GetCustomTabCommands().empty());
  // Made again behind the tab's other groups, never folded.
  builder.SetCustomTabCommands({57601});
  EXPECT_EQ(Ids(ribbon, ribbon.Children(tab)), (std::vector<int>{2591, 2594}));
}

TEST(RibbonFrameTest, HiddenModeBuildsTheToolbarAndNoRibbon) {
  ShownFrame shown(true);
  EXPECT_EQ(shown.frame.GetRibbon(), nullptr);
  // The builder is shared by the whole process, so this also shows that it holds no ribbon left
  // over from an earlier frame.
  EXPECT_EQ(RibbonTranslation::Instance().GetRibbon(), nullptr);
  auto* bar = dynamic_cast<Platform::Ui::ToolBarWindow*>(shown.frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(bar, nullptr);
  // Fatal on a mismatch, because the lines below read positions up to 24.
  ASSERT_EQ(bar->GetControlCount(), 27);
  EXPECT_EQ(bar->GetId(0), 108);
  // The same command as the ribbon's 2314, but here its text appears only as the tooltip and the
  // caption is empty.
  EXPECT_EQ(bar->GetId(10), 2314);
  EXPECT_EQ(bar->GetCaption(10), L"");
  EXPECT_EQ(bar->GetTooltip(10), L"Go to Page");
  EXPECT_EQ(bar->GetCaption(24), L"");  // the quick-find field 1931 has no text
  // Nothing of the ribbon reacts: the quick-access restore and a language change do nothing.
  RibbonTranslation::Instance().RestoreQuickAccess();
  RibbonTranslation::Retranslate();
  EXPECT_EQ(bar->GetTooltip(10), L"Go to Page");
}

}  // namespace
}  // namespace ribbon_frame_test
