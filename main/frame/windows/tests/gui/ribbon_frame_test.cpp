// The main frame's ribbon, offscreen: the tabs, groups and application menu of the layout with
// their texts in the interface language, controls that show their action's state, the tool a tab
// selects, the quick-access row and its saved state, the custom group, and hidden mode's toolbar.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/settings/settings_values.h"
#include "core/engine/engine_services.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/command_ids.h"
#include "main/command/controls/xtp_action_button.h"
#include "main/command/controls/xtp_action_combo.h"
#include "main/command/settings/page_fitting_setting.h"
#include "main/command/settings/view_layout_setting.h"
#include "main/command/settings/view_modes.h"
#include "main/command/shape_popup_port.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/controls/stamps/stamps_gallery_manager.h"
#include "main/dialogs/pages/setup/measurement_units.h"
#include "main/frame/status_bar/status_bar_creator.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/ribbon/bar/hidden_mode_toolbar.h"
#include "main/ribbon/bar/host_edit_measure.h"
#include "main/ribbon/bar/pdf_ribbon_bar.h"
#include "main/ribbon/bar/ribbon_translation.h"
#include "main/ribbon/galleries/gallery_item_page_size.h"
#include "platform/ui/gallery_items.h"
#include "platform/ui/icon_list.h"
#include "platform/ui/input_event.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/pane_host.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/status_bar_window.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/tool_bar_window.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace ribbon_frame_test {
namespace {

using Host = Platform::Ui::RibbonHost;

// English again at the end, also after a failed assertion: the manager lives for the whole process.
struct InterfaceLanguage {
  // The manager is shared by the whole process and is initialised only by the first test that
  // needs it.
  InterfaceLanguage() {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
  }
  ~InterfaceLanguage() { Common::LocalizationManager::Instance().SetLanguage(0); }
  // The numbers used in these tests are 0 for English, 2 for German and 5 for Japanese.
  void Set(int language) { Common::LocalizationManager::Instance().SetLanguage(language); }
};

// The order of the members matters. The temporary store comes first, so the language, the services
// and the frame are made over it. They go in reverse: the frame is destroyed while the services it
// refers to and the store still exist.
struct ShownFrame {
  KeloTest::TempStoreHome home;
  InterfaceLanguage language;
  Frame::FrameServices services;
  Frame::MainFrame frame;
  explicit ShownFrame(bool hidden = false) : frame(services, hidden) {
    // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(frame.LoadFrame());
    frame.Window().Resize(1280, 800);
    frame.Window().Show();
    KeloTest::ProcessEvents();
  }
  // Only for a frame that is not hidden. In hidden mode the top slot holds a ToolBarWindow, the
  // cast gives null and there is nothing to refer to.
  Platform::Ui::RibbonWindow& Ribbon() {
    return *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  }
};

// Keeps the order of the handles, so comparing the result with a list checks the order of the
// controls too.
std::vector<int> Ids(const Host& host, const std::vector<int>& handles) {
  std::vector<int> ids;
  for (int handle : handles) ids.push_back(host.GetId(handle));
  return ids;
}

// Looks at direct children only and returns the first match, or 0 for none. Deeper controls are
// reached by nesting calls: tab, then group, then control.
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
  EXPECT_EQ(Ids(ribbon, tabs),
            (std::vector<int>{CommandId::kViewTab, CommandId::kCreateAndConvertTab, CommandId::kEditAndInsertTab,
                              CommandId::kReviewTab, CommandId::kFormsTab, CommandId::kSecureAndSignTab,
                              CommandId::kOcrTab, CommandId::kOptionsTab, CommandId::kCustomTab, CommandId::kHelpTab}));
  // Only the first seven tabs, View to OCR, are checked for a find group. View and Forms have two
  // buttons in it, the other five one.
  for (std::size_t i = 0; i < 7; ++i) {
    const int tab = ribbon.GetId(tabs[i]);
    const int search = Find(ribbon, tabs[i], CommandId::kFindGroup);
    const std::size_t buttons = tab == CommandId::kViewTab || tab == CommandId::kFormsTab ? 2 : 1;
    EXPECT_EQ(ribbon.Children(search).size(), buttons) << tab;
  }
  EXPECT_EQ(Ids(ribbon, ribbon.Children(Find(ribbon, tabs[3], CommandId::kToolsGroup))),
            std::vector<int>{CommandId::kCompareDocuments});

  // The texts are compared in full, so a moved separator, shown as "-", fails the test just as a
  // missing command does.
  const std::vector<std::wstring> menu = shown.Ribbon().MenuTexts(Host::kApplicationMenu);
  EXPECT_EQ(menu, (std::vector<std::wstring>{L"New", L"Open", L"Open from Web", L"Close", L"-", L"Save", L"Save As",
                                             L"Reduce File Size", L"Document Properties", L"-", L"Send by E-mail", L"-",
                                             L"Print", L"-", L"Recent Documents", L"-", L"Exit"}));
  EXPECT_EQ(shown.Ribbon().MenuTexts(Find(ribbon, Host::kApplicationMenu, CommandId::kNewFileMenu)),
            (std::vector<std::wstring>{L"From Blank Page", L"From Template"}));
  // The side panes' eleven drawn images came with the command images.
  EXPECT_EQ(Platform::Ui::IconList::StripLength(Platform::Ui::PaneHost::kIconStrip, 16), 11);
  EXPECT_EQ(Platform::Ui::IconList::StripLength(Platform::Ui::PaneHost::kIconStrip, 32), 11);
}

TEST(RibbonFrameTest, EveryControlTakesItsTextsAndFollowsTheLanguage) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"VIEW");
  const int navigation = Find(ribbon, tabs[0], CommandId::kNavigationGroup);
  const int field = Find(ribbon, navigation, CommandId::kPageNumberField);
  const int goTo = Find(ribbon, navigation, CommandId::kGoToPage);
  // The page number field shows no caption but must still have a description, unlike the button
  // next to it, which has caption and tooltip alike.
  EXPECT_EQ(ribbon.GetCaption(field), L"");
  EXPECT_FALSE(ribbon.GetDescription(field).empty());
  EXPECT_EQ(ribbon.GetCaption(goTo), L"Go to Page");
  EXPECT_EQ(ribbon.GetTooltip(goTo), L"Go to Page");
  const int defaults = Find(ribbon, tabs[7], CommandId::kViewOptionsGroup);
  // This caption is taken from the string of the page setup dialog, so the test compares with that
  // string instead of fixed words.
  EXPECT_EQ(ribbon.GetCaption(Find(ribbon, defaults, CommandId::kDefaultPageSize)),
            Common::LocalizationManager::Instance().GetString(L"IDC_PAGE_SETUP_PAGE_SIZE"));
  const int help = Find(ribbon, tabs[9], CommandId::kHelpGroup);
  EXPECT_EQ(ribbon.GetDescription(Find(ribbon, help, CommandId::kWelcomer)),
            L"Show the getting-started window of Kelo PDF 5.");
  const int ocr = Find(ribbon, Find(ribbon, tabs[6], CommandId::kOcrDownloadGroup), CommandId::kOcrDownloadLabel);
  // The caption holds link markup. Tooltip and description must stay empty, or the markup or a
  // doubled text could show there.
  EXPECT_NE(ribbon.GetCaption(ocr).find(L"<a href"), std::wstring::npos);
  EXPECT_EQ(ribbon.GetTooltip(ocr), L"");
  EXPECT_EQ(ribbon.GetDescription(ocr), L"");
  // The custom tab's own group has no text.
  EXPECT_EQ(ribbon.GetCaption(Find(ribbon, tabs[8], CommandId::kCustomTabGroup)), L"");

  // Japanese: every caption changes without a new ribbon, the tabs in upper case.
  std::vector<std::wstring> english;
  // The English captions are kept so that each tab can be compared after the switch.
  for (int tab : tabs) english.push_back(ribbon.GetCaption(tab));
  shown.language.Set(5);
  KeloTest::ProcessEvents();
  // The same handles as before show that the language change gave the existing controls new texts
  // and did not build the tabs again.
  EXPECT_EQ(ribbon.Children(Host::kTabs), tabs);
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"表示");
  EXPECT_EQ(ribbon.GetCaption(tabs[6]), L"OCR");
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    // Tab 6 reads "OCR" in both languages, so it is left out of the comparison.
    if (i != 6) {
      EXPECT_NE(ribbon.GetCaption(tabs[i]), english[i]) << i;
    }
  }
  EXPECT_EQ(ribbon.GetCaption(goTo), L"ページへ移動");
  // The switch also changes the typeface of the ribbon, since the texts are now Japanese.
  EXPECT_EQ(ribbon.GetFontFace(), L"Meiryo UI");
  shown.language.Set(0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(ribbon.GetCaption(tabs[0]), L"VIEW");
}

TEST(RibbonFrameTest, ControlsShowTheirActionsStateAndTabsSelectTheirTool) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  const int zoomIn = Find(ribbon, Find(ribbon, tabs[0], CommandId::kZoomGroup), CommandId::kZoomIn);
  // A second control for the same command, in the quick-access row. Both must follow the one
  // action, so a state change that reached only the control made first would fail below.
  const int clone =
      Ribbon::RibbonTranslation::Instance().AddButton(Host::kQuickAccess, CommandId::kZoomIn, -1, nullptr);
  ASSERT_NE(clone, 0);
  auto action = Command::ActionRegistry::Get(CommandId::kZoomIn);
  action->Disable();
  EXPECT_FALSE(ribbon.IsEnabled(zoomIn));
  EXPECT_FALSE(ribbon.IsEnabled(clone));
  action->Enable();
  EXPECT_TRUE(ribbon.IsEnabled(zoomIn) && ribbon.IsEnabled(clone));
  action->Disable();

  std::vector<int> ran;
  // Takes the place of the real run, so a tab's command is noted and no tool is changed.
  shown.frame.GetRibbon()->runCommand = [&](int id) { ran.push_back(id); };
  // Selects by command id. SelectTab wants the position in the row, so the position is looked up
  // first.
  const auto select = [&](int id) {
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (ribbon.GetId(tabs[i]) == id) ribbon.SelectTab(static_cast<int>(i));
    KeloTest::ProcessEvents();
  };
  select(CommandId::kEditAndInsertTab);
  EXPECT_TRUE(shown.frame.GetRibbon()->IsEditTabSelected());
  select(CommandId::kViewTab);
  select(CommandId::kHelpTab);
  select(CommandId::kOptionsTab);
  select(CommandId::kReviewTab);
  // Five selections give only three commands, so some tabs run nothing. Hand mode appears twice in
  // a row: it is run again even though it was the last command run.
  EXPECT_EQ(ran, (std::vector<int>{CommandId::kEditMode, CommandId::kHandMode, CommandId::kHandMode}));
  EXPECT_FALSE(shown.frame.GetRibbon()->IsEditTabSelected());
}

// Keys in the size box's field: Escape shows the size again, so that leaving the box runs nothing;
// Ctrl+Z and Ctrl+Y run undo and redo as in the view, the typing given up first.
TEST(RibbonFrameTest, TheSizeBoxGivesUpItsTypingOnEscapeAndCtrlZUndoes) {
  namespace Key = Platform::Ui::VirtualKey;
  namespace Mod = Platform::Ui::Modifier;
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  Ribbon::PDFRibbonBar& bar = *shown.frame.GetRibbon();
  const std::vector<int> tabs = ribbon.Children(Host::kTabs);
  int size = 0, bold = 0;
  // The tab is found by id and not by position, so this test does not depend on the order of the
  // tabs.
  for (int tab : tabs)
    if (ribbon.GetId(tab) == CommandId::kEditAndInsertTab) {
      const int text = Find(ribbon, tab, CommandId::kFontGroup);
      size = Find(ribbon, text, CommandId::kTextSize);
      bold = Find(ribbon, text, CommandId::kBold);
    }
  ASSERT_TRUE(size && bold);
  // ControlAt gives the object behind a handle. The test needs it for IsEdited, which the host
  // cannot tell.
  auto* box = dynamic_cast<Command::XTPActionCombo*>(bar.ControlAt(size));
  ASSERT_NE(box, nullptr);
  std::vector<int> ran;
  bar.runCommand = [&](int id) { ran.push_back(id); };
  // Makes 24 the size the command reports. This is the text the box must return to when typing is
  // given up.
  Command::ActionRegistry::RefreshWith(CommandId::kTextSize,
                                       Command::Params<Command::CString>(Command::CString(L"24")));
  ASSERT_EQ(ribbon.GetText(size), L"24");
  // What typing does: the field shows the text and the model hears of it.
  const auto type = [&](const std::wstring& text) {
    ribbon.SetText(size, text);
    ribbon.onTextChanged(size, text);
  };
  struct Case {
    const char* what;
    int key;
    unsigned modifiers;
    std::vector<int> runs;
  };
  const Case cases[] = {
      {"Escape", Key::Escape, 0, {}},
      {"Ctrl+Z", 'Z', Mod::Control, {CommandId::kUndo}},
      {"Ctrl+Y", 'Y', Mod::Control, {CommandId::kRedo}},
      {"Ctrl+Shift+Z", 'Z', Mod::Control | Mod::Shift, {CommandId::kRedo}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran.clear();
    // Typed afresh in each case, since the key of the case before has already put 24 back and
    // cleared the edited state.
    type(L"18");
    ASSERT_TRUE(box->IsEdited());
    // True means the key was used up here. The field must show 24 and be unedited by then, or
    // leaving it would apply the 18.
    EXPECT_TRUE(ribbon.onFieldKey(size, c.key, c.modifiers));
    EXPECT_EQ(ribbon.GetText(size), L"24");
    EXPECT_FALSE(box->IsEdited()) << "leaving the box would run it";
    // Escape expects an empty list; the others expect exactly one command, so nothing may be run
    // twice or for the typed size.
    EXPECT_EQ(ran, c.runs);
  }
  // Other keys, and keys outside a field, are left to the toolkit.
  ran.clear();
  type(L"18");
  // Alt added to Ctrl+Z makes it a different chord, Ctrl+A is not one of the handled keys, and the
  // bold button is not a field. In all three the typed 18 must stay as it is.
  EXPECT_FALSE(ribbon.onFieldKey(size, 'Z', Mod::Control | Mod::Alt));
  EXPECT_FALSE(ribbon.onFieldKey(size, 'A', Mod::Control));
  EXPECT_FALSE(ribbon.onFieldKey(bold, Key::Escape, 0));
  EXPECT_EQ(ribbon.GetText(size), L"18");
  EXPECT_TRUE(ran.empty());
}

TEST(RibbonFrameTest, TheQuickAccessRowKeepsItsSetThroughLanguageAndSessions) {
  // The six controls in their order. The stored number has one bit for each, New in the lowest, so
  // all six shown is 63.
  std::vector<int> shownIds{CommandId::kNewFile,   CommandId::kOpenFile, CommandId::kSaveFile,
                            CommandId::kPrintFile, CommandId::kUndo,     CommandId::kRedo};
  KeloTest::TempStoreHome home;
  InterfaceLanguage language;
  Frame::FrameServices services;
  {
    Frame::MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    auto& ribbon = *dynamic_cast<Platform::Ui::RibbonWindow*>(frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
    const std::vector<int> quick = ribbon.Children(Host::kQuickAccess);
    EXPECT_EQ(Ids(ribbon, quick), shownIds);
    for (int handle : quick) EXPECT_FALSE(ribbon.IsHidden(handle));
    // The user hides Print; a language change keeps the set, in the new language.
    ribbon.SetHidden(quick[3], true);
    language.Set(2);
    KeloTest::ProcessEvents();
    // The handles are read again after the language change instead of trusting the old ones.
    const std::vector<int> after = ribbon.Children(Host::kQuickAccess);
    EXPECT_EQ(Ids(ribbon, after), shownIds);
    EXPECT_TRUE(ribbon.IsHidden(after[3]));
    EXPECT_EQ(ribbon.GetCaption(after[3]), L"Drucken");
    EXPECT_EQ(ribbon.GetCaption(Host::kQuickAccessMenu), L"Symbolleiste für den Schnellzugriff anpassen");
    // Still the full set, although Print is hidden: up to this point the stored number has not
    // changed.
    EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 63);
    language.Set(0);
    EXPECT_EQ(ribbon.GetCaption(Host::kQuickAccessMenu), L"Customize Quick Access Toolbar");
    EXPECT_EQ(ribbon.GetTooltip(Host::kQuickAccessMenu), L"Customize Quick Access Toolbar");
    EXPECT_TRUE(frame.OnClose());
    // Closing writes the set: 63 - 8 for Print = 55.
    EXPECT_EQ(Common::Settings::ReadQuickAccessControls(), 55);
  }
  // With 0 all six are built but hidden. 127 has one bit more than there are controls; the extra
  // bit must be ignored and none is hidden. The number is written before LoadFrame, which reads
  // it.
  for (const auto& [stored, hiddenCount] : std::vector<std::pair<int, int>>{{0, 6}, {127, 0}}) {
    Common::Settings::WriteQuickAccessControls(stored);
    Frame::MainFrame frame(services, false);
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
  Ribbon::RibbonTranslation& builder = Ribbon::RibbonTranslation::Instance();
  Host& ribbon = shown.Ribbon();
  // Position 8 is the custom tab. Its custom group does not exist until there are commands to put
  // in it.
  const int tab = ribbon.Children(Host::kTabs)[8];
  EXPECT_EQ(Find(ribbon, tab, CommandId::kCustomGroup), 0);
  // Tabs, groups and numbers without a command drop out; a command of the ribbon comes with its
  // drop-down.
  builder.SetCustomTabCommands(
      {CommandId::kZoomIn, CommandId::kViewTab, CommandId::kNavigationGroup, 99999, CommandId::kPageNumber});
  // Five ids go in and two come out. The list read back is the one that was filtered, in the order
  // given.
  EXPECT_EQ(builder.GetCustomTabCommands(), (std::vector<int>{CommandId::kZoomIn, CommandId::kPageNumber}));
  const int group = Find(ribbon, tab, CommandId::kCustomGroup);
  ASSERT_NE(group, 0);
  EXPECT_EQ(Ids(ribbon, ribbon.Children(Find(ribbon, group, CommandId::kPageNumber))),
            (std::vector<int>{CommandId::kPageNumber, CommandId::kRemovePageNumbers}));
  builder.SetCustomTabCommands({});
  // An empty list removes the group itself and does not leave an empty one on the tab.
  EXPECT_EQ(Find(ribbon, tab, CommandId::kCustomGroup), 0);
  EXPECT_TRUE(builder.GetCustomTabCommands().empty());
  // Made again behind the tab's other groups, never folded.
  builder.SetCustomTabCommands({CommandId::kOpenFile});
  EXPECT_EQ(Ids(ribbon, ribbon.Children(tab)), (std::vector<int>{CommandId::kCustomTabGroup, CommandId::kCustomGroup}));
}

// Records the menus a right click shows and chooses one command.
class MenuRecorder : public Platform::Ui::ModalResponder {
 public:
  int AnswerMessageBox(const Platform::Ui::MessageBoxRequest&) override { return 0; }
  void AnswerDialog(Platform::Ui::Dialog&) override {}
  Platform::Ui::FileDialogResult AnswerFileDialog(const Platform::Ui::FileDialogRequest&) override { return {}; }
  // Called in place of showing the menu. The texts are copied out at once and the preset choice is
  // returned; 0 means the menu was closed without a choice.
  int AnswerMenu(const Platform::Ui::Menu& menu) override {
    std::vector<std::wstring> texts;
    for (const Platform::Ui::MenuItem& item : menu.Items()) texts.push_back(item.text);
    menus.push_back(texts);
    return choice;
  }
  std::vector<std::vector<std::wstring>> menus;
  int choice = 0;
};

TEST(RibbonFrameTest, TheStampsGalleryOffersDeleteOnlyForAStoredStamp) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  Ribbon::PDFRibbonBar& bar = *shown.frame.GetRibbon();
  int gallery = 0;
  // The first tab with a stamp popup that holds the gallery wins; once it is found, later tabs are
  // passed over.
  for (int tab : ribbon.Children(Host::kTabs))
    if (const int stamp = Find(ribbon, Find(ribbon, tab, CommandId::kCommentsGroup), CommandId::kStamp);
        stamp != 0 && gallery == 0)
      gallery = Find(ribbon, stamp, CommandId::kStampsGallery);
  ASSERT_NE(gallery, 0);
  auto recorder = std::make_shared<MenuRecorder>();
  // The responder is set for the whole process, so the previous one is kept and put back at the
  // end.
  const auto previous = Platform::Ui::Modal::SetResponder(recorder);
  std::vector<int> ran;
  bar.runCommand = [&](int id) { ran.push_back(id); };

  struct Case {
    const char* what;
    std::function<bool()> stored;
    int choice;
    std::vector<std::vector<std::wstring>> menus;
    std::vector<int> ran;
  };
  const std::vector<Case> cases = {
      {"no stamp store: no menu", nullptr, 0, {}, {}},
      {"a stamp of the program's own: no menu", [] { return false; }, 0, {}, {}},
      {"a stored stamp, menu closed", [] { return true; }, 0, {{L"Delete"}}, {}},
      {"a stored stamp, Delete chosen", [] { return true; }, Ribbon::PDFRibbonBar::kDeleteStamp, {{L"Delete"}}, {2637}},
  };
  // Recorder and command list are cleared for each case, so what is compared comes from this one
  // right click.
  for (const Case& c : cases) {
    recorder->menus.clear();
    recorder->choice = c.choice;
    ran.clear();
    // The bar asks this function before it shows the menu. An empty function counts as no, as does
    // an answer of false. Only a true answer gives the menu, and only a chosen entry runs command
    // 2637.
    bar.currentStampIsStored = c.stored;
    ribbon.onContextMenu(gallery, 10, 10);
    EXPECT_EQ(recorder->menus, c.menus) << c.what;
    EXPECT_EQ(ran, c.ran) << c.what;
  }
  // Looked up when shown: the next menu speaks the new language; the bar keeps its own menu.
  shown.language.Set(2);
  recorder->menus.clear();
  recorder->choice = 0;
  ribbon.onContextMenu(gallery, 10, 10);
  // Handle 0 is no gallery, so the bar's own menu appears, with its two entries.
  ribbon.onContextMenu(0, 10, 10);
  shown.language.Set(0);
  ASSERT_EQ(recorder->menus.size(), 2u);
  EXPECT_EQ(recorder->menus[0], std::vector<std::wstring>{L"Löschen"});
  EXPECT_EQ(recorder->menus[1].size(), 2u);
  Platform::Ui::Modal::SetResponder(previous);
}

// Delete from the menu of a right click on a stored stamp's gallery item deletes that stamp, not
// the one picked last: its document and thumbnail go, the other stamps stay.
TEST(RibbonFrameTest, DeleteOnARightClickedStampRemovesThatStampOnly) {
  KeloTest::ScratchFolder data;
  // Set before the frame is made and, being declared first, undone only after the frame is gone.
  // The stamps written by this test therefore stay in the scratch folder.
  const KeloTest::ScopedEnv xdg("XDG_DATA_HOME", data.Path().string());
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  const std::shared_ptr<Controls::StampsGalleryManager>& stamps = shown.frame.GetStampsGalleryManager();
  ASSERT_NE(stamps, nullptr);
  // A small valid document to make stamps from: one page of 200 by 60 points with a red rectangle
  // of 180 by 40 on it.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 60] /Contents 4 0 R >>");
  pdf.AddStream(4, "", "1 0 0 rg 10 10 180 40 re f");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  const std::filesystem::path source = data / "stamp.pdf";
  KeloTest::WriteFile(source, pdf.Bytes());
  // Each stamp gets a document object of its own, loaded from the same file. The first name mixes
  // Cyrillic and an accented letter, so the deletion must also cope with names outside ASCII.
  for (const wchar_t* name : {L"Штамп Café", L"Second", L"Third"}) {
    auto document = std::make_shared<KeloTest::OpenDocument>(Core::EngineServices());
    ASSERT_TRUE(document->Load(source));
    auto stamp = std::make_shared<Controls::StampInfoCustom>(Controls::StampInfo::kCustom, name, L"", L"");
    stamp->document = document;
    ASSERT_TRUE(stamps->AddCustomStamp(stamp));
  }
  // The gallery's index of each stored stamp, by name.
  std::map<std::wstring, int> indices;
  std::map<std::wstring, std::vector<std::filesystem::path>> files;
  for (const auto& [id, stamp] : stamps->GetCustomStamps()) {
    // The paths are copied now, because the stamp's entry is gone from the manager once it is
    // deleted.
    files[stamp->name] = {Platform::ToPath(stamp->filePath), Platform::ToPath(stamp->thumbnailPath)};
    // A click names a stamp by its position in the gallery, while the manager keeps stamps by id.
    // This finds the position for each id.
    for (std::size_t i = 0; i < stamps->GetItems()->Count(); ++i)
      if (stamps->GetItems()->At(i)->GetId() == id) indices[stamp->name] = static_cast<int>(i);
  }
  // One position for each of the three names; a missing or doubled name would make later lookups
  // useless.
  ASSERT_EQ(indices.size(), 3u);
  int gallery = 0;
  for (int tab : ribbon.Children(Host::kTabs))
    if (const int stamp = Find(ribbon, Find(ribbon, tab, CommandId::kCommentsGroup), CommandId::kStamp);
        stamp != 0 && gallery == 0)
      gallery = Find(ribbon, stamp, CommandId::kStampsGallery);
  ASSERT_NE(gallery, 0);
  auto recorder = std::make_shared<MenuRecorder>();
  const auto previous = Platform::Ui::Modal::SetResponder(recorder);
  // From here on any menu that opens has Delete chosen in it, so the click on nothing must open
  // none.
  recorder->choice = Ribbon::PDFRibbonBar::kDeleteStamp;
  // Nothing under the click: no menu.
  ribbon.onGalleryContextMenu(gallery, -1, 10, 10);
  EXPECT_TRUE(recorder->menus.empty());
  // runCommand is not replaced in this test, so the choice runs the real command and the files are
  // really deleted. The clicked stamp was added first, so deleting the latest one instead would be
  // noticed.
  ribbon.onGalleryContextMenu(gallery, indices.at(L"Штамп Café"), 10, 10);
  Platform::Ui::Modal::SetResponder(previous);
  EXPECT_EQ(recorder->menus, (std::vector<std::vector<std::wstring>>{{L"Delete"}}));
  for (const auto& file : files.at(L"Штамп Café")) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  for (const wchar_t* kept : {L"Second", L"Third"})
    for (const auto& file : files.at(kept)) EXPECT_TRUE(std::filesystem::exists(file)) << file;
  // The manager's list must shrink with the files, from three stamps to two.
  EXPECT_EQ(stamps->GetCustomStamps().size(), 2u);
}

// Records the parameters it runs with, in place of a command of the registry while it lives.
class RecordingAction : public Command::Action {
 public:
  // Remembers the action that is in the registry's entry before the exchange, and starts enabled
  // so that a run is not held back by the state of the command it replaces.
  explicit RecordingAction(int id) : entry_(Command::ActionRegistry::FindEntry(0, id)), previous_(entry_.second) {
    Enable();
  }
  ~RecordingAction() override = default;
  static std::shared_ptr<RecordingAction> Install(int id) {
    // The object is made first and put into the registry after, because the entry needs a shared
    // pointer to it and the constructor has none yet.
    auto action = std::make_shared<RecordingAction>(id);
    action->entry_.second = action;
    return action;
  }
  // Must be called by the test. While installed, the entry itself keeps this action alive, so its
  // destructor could never put the old one back. The caller must hold its own pointer, since this
  // assignment drops the registry's.
  void Restore() { entry_.second = previous_; }
  void Execute(const Command::ActionParams& params) override {
    const auto* value = Command::AsParams<int>(params);
    // Parameters that do not hold an int are noted as -1, so a run with the wrong type shows up in
    // the list and is not lost.
    runs.push_back(value ? value->value : -1);
  }
  // Empty on purpose for the tests: a refresh of the command leaves the action enabled.
  void Update(const Command::ActionParams&) override {}
  std::vector<int> runs;

 private:
  // Declared before previous_, which is initialised from it. Members are initialised in the order
  // of declaration, so swapping the two would read an unset reference.
  Command::ActionRegistryEntry& entry_;
  std::shared_ptr<Command::Action> previous_;
};

TEST(RibbonFrameTest, SelectorsRunTheirChoiceAndShowTheCommandsValue) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  Ribbon::PDFRibbonBar& bar = *shown.frame.GetRibbon();
  const int options = Find(ribbon, ribbon.Children(Host::kTabs)[7], CommandId::kViewOptionsGroup);
  const int fitting = Find(ribbon, options, CommandId::kPageViewSelector),
            layout = Find(ribbon, options, CommandId::kDocumentViewSelector);
  const int unit = Find(ribbon, options, CommandId::kMeasurmentUnits),
            paper = Find(ribbon, options, CommandId::kDefaultPageSize);
  ASSERT_TRUE(fitting && layout && unit && paper);
  // Starts from known settings other than the ones picked below, so the pick has to change
  // something to pass.
  Command::PageFittingSetting::Save(PageManager::kActualSize);
  Command::ViewLayoutSetting::Save(PageManager::kContinuous);

  // Fit Width (the third zoom item) runs the command with 2 and then shows it.
  ribbon.onItemPicked(fitting, 2);
  EXPECT_EQ(Command::PageFittingSetting::Load(), PageManager::kFitWidth);
  EXPECT_EQ(ribbon.GetText(fitting), L"Fit Width");
  EXPECT_EQ(ribbon.GetCheckedItem(fitting), 2);
  // The command's value selects the matching item and shows its label.
  bar.ControlAt(fitting)->Refresh(Command::Params<PageManager::Fitting>(PageManager::kFitPage));
  // Refresh goes from the command to the control: the value Fit Page selects the item at position
  // 1 without a pick.
  EXPECT_EQ(ribbon.GetCheckedItem(fitting), 1);
  EXPECT_EQ(ribbon.GetText(fitting), L"Fit Page");
  // A value of another type, or one no item has, changes nothing.
  bar.ControlAt(fitting)->Refresh(Command::Params<int>(2));
  // Gives the unit box a valid choice first, so there is something to keep when the next value
  // matches no item.
  bar.ControlAt(unit)->Refresh(Command::Params<Measurment::Enum>(Measurment::Millimeter));
  const std::wstring unitText = ribbon.GetText(unit);
  bar.ControlAt(unit)->Refresh(Command::Params<Measurment::Enum>(Measurment::Unit));
  // The int 2 above would be the position of Fit Width. The check still on 1 shows that a plain
  // number is not taken for a fitting value.
  EXPECT_EQ(ribbon.GetCheckedItem(fitting), 1);
  EXPECT_EQ(ribbon.GetCheckedItem(unit), 1);
  EXPECT_EQ(ribbon.GetText(unit), unitText);
  // The paper box is matched by the id of the paper, 81, and not by a position in the list.
  bar.ControlAt(paper)->Refresh(Command::Params<int>(81));
  EXPECT_EQ(ribbon.GetText(paper), L"Japanese Postcard Rotated");

  // The layout selectors speak the new language at once.
  shown.language.Set(2);
  KeloTest::ProcessEvents();
  const std::wstring german = ribbon.GetText(fitting);
  shown.language.Set(0);
  KeloTest::ProcessEvents();
  // Only a different, non-empty text is required in German. Back in English the same choice must
  // read as before, so the language change kept the selection.
  EXPECT_NE(german, L"Fit Page");
  EXPECT_FALSE(german.empty());
  EXPECT_EQ(ribbon.GetText(fitting), L"Fit Page");
  Command::PageFittingSetting::Save(PageManager::kActualSize);
}

TEST(RibbonFrameTest, APickInThePageSizeGalleryRunsTheChangeWithThePaper) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  int gallery = 0;
  for (int tab : ribbon.Children(Host::kTabs))
    for (int group : ribbon.Children(tab))
      if (const int popup = Find(ribbon, group, CommandId::kPageSizeChange); popup && !gallery)
        gallery = Find(ribbon, popup, CommandId::kPageSizeGallery);
  ASSERT_NE(gallery, 0);
  const std::shared_ptr<Platform::Ui::GalleryItems> items = shown.frame.Gallery(CommandId::kPageSizeGallery);
  // The count is checked first because the test below reaches for position 7.
  ASSERT_TRUE(items && items->Count() == 13);
  EXPECT_EQ(items->At(7)->GetCaption(), L"Japanese Postcard Rotated");
  auto sizes = RecordingAction::Install(CommandId::kPageSizeChange);
  auto margins = RecordingAction::Install(CommandId::kPageMarginChange);
  // The pick hands over position 7, but the command must run with the paper's id, 81.
  ribbon.onItemPicked(gallery, 7);
  shown.frame.GalleryItemPicked(CommandId::kPageMarginGallery, *items->At(7));  // a paper is no margin: nothing runs
  // The first margin item does run, with 2607. Together with the line above it shows that the type
  // of the item decides, not only the gallery's id.
  shown.frame.GalleryItemPicked(CommandId::kPageMarginGallery,
                                *shown.frame.Gallery(CommandId::kPageMarginGallery)->At(0));
  // Both commands go back into the registry before the results are checked; the lists stay
  // readable because the test still holds the recorders.
  sizes->Restore();
  margins->Restore();
  EXPECT_EQ(sizes->runs, std::vector<int>{81});
  EXPECT_EQ(margins->runs, std::vector<int>{2607});
  // The font sizes and the palette are there; hidden mode has no page galleries.
  EXPECT_EQ(shown.frame.Gallery(CommandId::kFontSizeGallery)->Count(), 16u);
  EXPECT_EQ(shown.frame.Gallery(CommandId::kPaletteGallery)->Count(), 72u);
}

// The application as the commands see it: this frame and nothing more.
class FrameOnly : public Command::ApplicationPort {
 public:
  explicit FrameOnly(Command::FramePort& frame) : frame_(frame) {}
  Command::FramePort* GetMainFrame() override { return &frame_; }
  bool IsHiddenMode() const override { return false; }
  void CreateNewDocument() override {}
  void CreateFromTemplate() override {}
  void PrintSetup() override {}
  // Keeps the page setup in a public member, so a test can set the starting value and read back
  // what a command stored.
  Command::PageSetupPreferences GetDefaultPageSize() const override { return pageSetup; }
  void SetDefaultPageSize(const Command::PageSetupPreferences& settings) override { pageSetup = settings; }
  Command::PageSetupPreferences pageSetup;

 private:
  Command::FramePort& frame_;
};

TEST(RibbonFrameTest, TheLanguageCommandSwitchesAtOnce) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  FrameOnly application(shown.frame);
  Command::WorkspacePorts ports;
  ports.application = &application;
  // The ports are shared by all commands and point to an object of this test, so the earlier ones
  // are kept and put back before it ends.
  const Command::WorkspacePorts previous = Command::InstallWorkspacePorts(ports);
  // The command's state is worked out again now that there is an application to work with.
  Command::ActionRegistry::Refresh(CommandId::kLanguage);
  const int view = ribbon.Children(Host::kTabs)[0];
  // The status bar's find label is re-captioned too.
  auto* status =
      dynamic_cast<Platform::Ui::StatusBarWindow*>(shown.frame.Window().Slot(Platform::Ui::FrameSlot::StatusBar));
  ASSERT_NE(status, nullptr);
  // Reads the label anew on each call, so it can be compared before and after a switch.
  const auto findLabel = [&] { return status->GetText(status->FindPane(Frame::StatusBarCreator::kFindLabel)); };
  const std::wstring english = findLabel();
  ASSERT_FALSE(english.empty());
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  int raised = 0;
  // The connection ends with this scope, so the counter is not touched after it is gone.
  boost::signals2::scoped_connection counted = texts.ConnectLanguageChanged([&] { ++raised; });
  struct Case {
    const char* what;
    unsigned id;
    int language;
    int raised;
    const wchar_t* viewTab;
  };
  // The raised numbers add up over the rows: 1 after the first, unchanged for the next two, 2
  // after the last. The rows depend on their order, since each starts from the language the one
  // before left.
  const Case cases[] = {
      {"Japanese at once", 2436, 5, 1, L"表示"},
      {"the current language again: no signal", 2436, 5, 1, L"表示"},
      {"Chinese has no table: refused, nothing changes", 2439, 5, 1, L"表示"},
      {"an id outside the menu is English", 2499, 0, 2, L"VIEW"},
  };
  for (const Case& c : cases) {
    // The command takes an unsigned id, as the menu sends it.
    Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<unsigned int>(c.id));
    KeloTest::ProcessEvents();
    EXPECT_EQ(texts.GetCurrentLanguage(), c.language) << c.what;
    EXPECT_EQ(raised, c.raised) << c.what;
    EXPECT_EQ(ribbon.GetCaption(view), c.viewTab) << c.what;
    EXPECT_EQ(Common::Settings::ReadLanguage(), static_cast<unsigned>(c.language)) << c.what;
    // The label must equal the English one exactly when the language is English, so both a missed
    // change and a missed return fail.
    EXPECT_EQ(findLabel() == english, c.language == 0) << c.what;
  }
  // Another parameter type runs nothing.
  Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<int>(2436));
  // The same number as in the first row, but as a signed int: it must not switch to Japanese.
  EXPECT_EQ(texts.GetCurrentLanguage(), 0);
  Command::InstallWorkspacePorts(previous);
  // Refreshed after the ports are put back, so the command does not keep a state worked out from
  // this test's application.
  Command::ActionRegistry::Refresh(CommandId::kLanguage);
}

TEST(RibbonFrameTest, TheUnitPickedOnTheOptionsTabIsTheOneThePaperGalleryShows) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  FrameOnly application(shown.frame);
  // Starts in inches, so that picking points is a real change and the size line has to differ.
  application.pageSetup = {Measurment::Inch, 0};
  Command::WorkspacePorts ports;
  ports.application = &application;
  const Command::WorkspacePorts previous = Command::InstallWorkspacePorts(ports);
  Command::ActionRegistry::Refresh(CommandId::kMeasurmentUnits);
  Command::ActionRegistry::Refresh(CommandId::kDefaultPageSize);
  const int options = Find(ribbon, ribbon.Children(Host::kTabs)[7], CommandId::kViewOptionsGroup);
  const int unit = Find(ribbon, options, CommandId::kMeasurmentUnits),
            paper = Find(ribbon, options, CommandId::kDefaultPageSize);
  ASSERT_TRUE(unit && paper);
  const auto* a4 =
      dynamic_cast<const Ribbon::GalleryItemPageSize*>(shown.frame.Gallery(CommandId::kPageSizeGallery)->At(4));
  ASSERT_TRUE(a4 && a4->GetPaperName() == L"A4");
  // A copy of the text, because the same gallery item gives another line once the unit has
  // changed.
  const std::wstring inches = a4->GetSizeLine();

  // Points are the fourth unit; A4 (id 9) the fifth paper.
  ribbon.onItemPicked(unit, 3);
  ribbon.onItemPicked(paper, 4);
  // Positions go in and values come out: position 3 of the units is Point, position 4 of the
  // papers is the id 9. The second pick must also keep the unit set by the first.
  EXPECT_EQ(application.pageSetup, (Command::PageSetupPreferences{Measurment::Point, 9}));
  EXPECT_EQ(ribbon.GetCheckedItem(unit), 3);
  EXPECT_EQ(ribbon.GetCheckedItem(paper), 4);
  // A4 is 210 by 297 mm: 210 / 25.4 x 72 = 595.28 and 297 / 25.4 x 72 = 841.89. The space at the
  // end belongs to the line.
  EXPECT_EQ(a4->GetSizeLine(), L"595.28 pt x 841.89 pt ");
  EXPECT_NE(inches, a4->GetSizeLine());
  Command::InstallWorkspacePorts(previous);
  Command::ActionRegistry::Refresh(CommandId::kMeasurmentUnits);
  Command::ActionRegistry::Refresh(CommandId::kDefaultPageSize);
}

TEST(RibbonFrameTest, TheShapePopupShowsTheChosenShapeWithOnlyItsEntryChecked) {
  ShownFrame shown;
  Host& ribbon = shown.Ribbon();
  Command::ShapePopupPort* popup = shown.frame.GetShapePopup();
  ASSERT_NE(popup, nullptr);
  const int review = Find(ribbon, Host::kTabs, CommandId::kReviewTab);
  const int handle = Find(ribbon, Find(ribbon, review, CommandId::kShapesGroup), CommandId::kShapes);
  ASSERT_NE(handle, 0);
  // The plain line at first.
  EXPECT_EQ(popup->GetShape(), CommandId::kArrow);
  popup->ShowShape(CommandId::kStar);
  // The popup remembers the shape and takes over its texts, so caption, tooltip and description
  // all become those of the star.
  EXPECT_EQ(popup->GetShape(), CommandId::kStar);
  EXPECT_EQ(ribbon.GetCaption(handle), L"Star");
  EXPECT_EQ(ribbon.GetTooltip(handle), L"Star");
  EXPECT_EQ(ribbon.GetDescription(handle), L"Draw a star.");
  popup->CheckEntry(CommandId::kLine);
  // Checking the star must clear the line checked just before; the walk below finds whatever is
  // still checked.
  popup->CheckEntry(CommandId::kStar);
  std::vector<int> checked;
  std::vector<int> items = ribbon.Children(handle);
  // The list grows while it is walked: the children of each item are added at its end, so entries
  // in submenus are reached too. It goes by index because adding to a vector can make iterators
  // invalid.
  for (std::size_t at = 0; at < items.size(); ++at) {
    for (const int child : ribbon.Children(items[at])) items.push_back(child);
    if (ribbon.IsChecked(items[at])) checked.push_back(ribbon.GetId(items[at]));
  }
  EXPECT_EQ(checked, std::vector<int>{CommandId::kStar});
  // This checks the popup's own button in the group, not an entry in its list.
  popup->SetChecked(true);
  EXPECT_TRUE(ribbon.IsChecked(handle));
  popup->SetChecked(false);
  EXPECT_FALSE(ribbon.IsChecked(handle));
  // The texts follow the language; so does the shape shown when chosen again.
  shown.language.Set(5);
  popup->ShowShape(CommandId::kStar);
  // The star is chosen again after the switch, so its caption must come from the new language.
  EXPECT_NE(ribbon.GetCaption(handle), L"Star");
  EXPECT_FALSE(ribbon.GetCaption(handle).empty());
}

TEST(RibbonFrameTest, HiddenModeBuildsTheToolbarAndNoRibbon) {
  ShownFrame shown(true);
  EXPECT_EQ(shown.frame.GetRibbon(), nullptr);
  // The builder is shared by the process and must not still hold a ribbon from an earlier frame.
  EXPECT_EQ(Ribbon::RibbonTranslation::Instance().GetRibbon(), nullptr);
  // In hidden mode the same slot holds a toolbar, so the cast to another type is itself part of
  // the check.
  auto* bar = dynamic_cast<Platform::Ui::ToolBarWindow*>(shown.frame.Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetControlCount(), 27);
  EXPECT_EQ(bar->GetId(0), 108);
  EXPECT_EQ(bar->GetId(10), CommandId::kGoToPage);
  // In the toolbar this button has no caption; its text is only in the tooltip.
  EXPECT_EQ(bar->GetCaption(10), L"");
  EXPECT_EQ(bar->GetTooltip(10), L"Go to Page");
  EXPECT_EQ(bar->GetCaption(24), L"");  // the quick-find field 1931 has no text
  // The toolbar's edits are laid out by the theme's edit measure, as the ribbon's are.
  ASSERT_TRUE(bar->measureEdit);
  Platform::Ui::EditMetrics metrics;
  // Three different numbers, so that each one's part in the width can be told apart in the check
  // below.
  metrics.spaceHeight = 15;
  metrics.ownLabelWidth = 28;
  metrics.setWidth = 40;
  const Platform::Ui::EditLayout measured = bar->measureEdit(metrics), theme = Ribbon::MeasureHostEdit(metrics);
  // Compares the three fields at once; the toolbar must use the same measure and not merely give a
  // similar width.
  EXPECT_EQ(std::tie(measured.width, measured.height, measured.labelInFront),
            std::tie(theme.width, theme.height, theme.labelInFront));
  // The set width 40, the label's 28 and 6 more that the measure adds make 74.
  EXPECT_EQ(measured.width, 40 + 28 + 6);
  EXPECT_EQ(shown.frame.Gallery(CommandId::kPageSizeGallery), nullptr);
  EXPECT_EQ(shown.frame.Gallery(CommandId::kPageMarginGallery), nullptr);
  // The layout gallery exists in hidden mode too, unlike the two page galleries above.
  EXPECT_NE(shown.frame.Gallery(CommandId::kLayoutGallery), nullptr);
  // Nothing of the ribbon reacts: the quick-access restore and a language change do nothing.
  Ribbon::RibbonTranslation::Instance().RestoreQuickAccess();
  // With no ribbon to fill, both calls must return without touching anything; the tooltip is read
  // again to show the toolbar kept its texts.
  Ribbon::RibbonTranslation::Retranslate();
  EXPECT_EQ(bar->GetTooltip(10), L"Go to Page");
  // No shape popup: the shape commands do nothing.
  EXPECT_EQ(shown.frame.GetShapePopup(), nullptr);
}

}  // namespace
}  // namespace ribbon_frame_test
