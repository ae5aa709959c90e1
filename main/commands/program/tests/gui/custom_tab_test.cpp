// The Custom tab and its editor (Modify Custom Tab, 9607) on an offscreen main frame: the tab
// built from the stored "Custom Tab" value, the editor's lists and buttons as the user works them,
// OK rebuilding the tab and storing the list byte for byte, Cancel leaving both alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/localization/localization_manager.h"
#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/main_frame.h"
#include "main/ribbon/bar/ribbon_translation.h"
#include "main/ribbon/custom/custom_tab_commands.h"
#include "main/ribbon/custom/custom_tab_dlg.h"
#include "platform/registry.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/temp_store_home.h"

namespace custom_tab_test {
namespace {

using Ribbon::CustomTabDlg;
using Ids = std::vector<int>;

// Writes each id as four bytes, lowest first, whatever the machine's own order: 9607 is 0x2587 and
// becomes 87 25 00 00. The cast to unsigned keeps the shifts well defined for a negative id.
std::string Bytes(const Ids& ids) {
  std::string bytes;
  for (const int id : ids)
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((static_cast<std::uint32_t>(id) >> (8 * i)) & 0xFF);
  return bytes;
}

// Writes the setting directly, without the editor. It has to run before a ShownFrame is made,
// because the tab is built from the value found then. The length is passed along, so the zero
// bytes inside the ids do not cut the value short.
void Store(const std::string& bytes) {
  Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
      ->SetBinary(Common::Settings::Keys::CustomTab, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// Turns an exception from the read into nullopt, so a test can tell a value that cannot be read
// from one that is there with no bytes.
std::optional<std::string> Stored() {
  try {
    return Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)
        ->GetBinaryString(Common::Settings::Keys::CustomTab);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A main frame with its ribbon, built from the settings as they are when it is made.
struct ShownFrame {
  ShownFrame() : frame(services, false) {
    EXPECT_TRUE(frame.LoadFrame());
    frame.Window().Resize(1280, 800);
    frame.Window().Show();
    KeloTest::ProcessEvents();
  }
  // Declared before the frame, which takes it in its constructor, so it is made first and
  // destroyed last.
  Frame::FrameServices services;
  Frame::MainFrame frame;
};

// Reads the shared RibbonTranslation instance and not a particular frame, so call it while the
// ShownFrame under test is alive.
Ids OnTheTab() { return Ribbon::RibbonTranslation::Instance().GetCustomTabCommands(); }

class CustomTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
    if (!texts.IsInitialized()) texts.Initialize(Platform::Registry::RootKey::CurrentUser);
    // Fixes the language, because the tests compare texts such as "Next Page".
    texts.SetLanguage(0);
  }

  // Runs Modify Custom Tab with `act` working the editor.
  void Edit(const std::function<void(CustomTabDlg&)>& act) {
    bool seen = false;
    // The answer is queued before the command runs, since the editor is opened and worked inside
    // Run(). That is also why the captures by reference are still valid. `act` has to end by
    // clicking OK or Cancel.
    responder_.Dialog([&](Platform::Ui::Dialog& d) {
      auto* dialog = dynamic_cast<CustomTabDlg*>(&d);
      // A failed assertion leaves only this lambda; `seen` then stays false, so the check after
      // Run() fails as well.
      ASSERT_NE(dialog, nullptr) << "not the editor: " << std::string(d.Title().begin(), d.Title().end());
      seen = true;
      act(*dialog);
    });
    Command::ActionRegistry::Run(CommandId::kModifyCustomTab);
    EXPECT_TRUE(seen) << "the editor did not open";
  }

  static Ids ChosenIds(const CustomTabDlg& d) {
    Ids ids;
    for (const CustomTabDlg::Entry& entry : d.Chosen()) ids.push_back(entry.id);
    return ids;
  }
  // The result is a row as SelectItems() takes it for the available list, or -1 when the command
  // is not offered. Check for -1 before using it as an index.
  static int RowOf(const CustomTabDlg& d, int id) {
    const auto& rows = d.Available();
    const auto found = std::find_if(rows.begin(), rows.end(), [id](const auto& e) { return e.id == id; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  }
  // Move up, Move down, Remove, Remove all.
  static std::vector<bool> States(const CustomTabDlg& d) {
    return {d.IsItemEnabled(CustomTabDlg::kMoveUp), d.IsItemEnabled(CustomTabDlg::kMoveDown),
            d.IsItemEnabled(CustomTabDlg::kRemove), d.IsItemEnabled(CustomTabDlg::kRemoveAll)};
  }

  KeloTest::TempStoreHome home_;
  KeloTest::ScriptedResponder responder_;
};

TEST_F(CustomTabTest, TheTabIsBuiltFromTheStoredValue) {
  const struct {
    // nullopt stores nothing at all, unlike the empty string, which stores a value of no bytes.
    // Seven bytes are no whole number of ids, and the expected tab is empty: the complete first id
    // is not kept either.
    std::optional<std::string> stored;
    Ids tab;
  } cases[] = {
      {Bytes({CommandId::kGoToNextPage, CommandId::kGoToPrevPage}),
       {CommandId::kGoToNextPage, CommandId::kGoToPrevPage}},
      {Bytes({CommandId::kGoToNextPage, CommandId::kGoToPrevPage}).substr(0, 7), {}},
      {std::string(), {}},
      {std::nullopt, {}},
      // The same command twice stays twice.
      {Bytes({CommandId::kZoomIn, CommandId::kZoomIn}), {CommandId::kZoomIn, CommandId::kZoomIn}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? std::to_string(c.stored->size()) + " bytes" : "no value");
    // Each case gets a fresh store, or the case without a value would read the one left by the
    // case before it. Declared ahead of the frame, it also outlives it.
    KeloTest::TempStoreHome home;
    if (c.stored) Store(*c.stored);
    EXPECT_EQ(Ribbon::LoadCustomTabCommands(), c.tab);
    ShownFrame shown;
    EXPECT_EQ(OnTheTab(), c.tab);
  }
}

TEST_F(CustomTabTest, TheEditorAddsMovesAndRemovesAndOkRebuildsAndStoresTheTab) {
  Store(Bytes({CommandId::kGoToNextPage}));
  ShownFrame shown;
  const Ids picked{CommandId::kGoToPrevPage, CommandId::kZoomIn, CommandId::kOpenFile};
  // Kept outside the lambda because the tab and the stored bytes are compared with it after the
  // editor has closed.
  Ids expected;
  Edit([&](CustomTabDlg& d) {
    EXPECT_EQ(d.Title(), L"Kelo PDF 5 - Custom");
    // The tab as it is now, nothing selected: only Remove all.
    EXPECT_EQ(ChosenIds(d), Ids{CommandId::kGoToNextPage});
    EXPECT_EQ(States(d), (std::vector<bool>{false, false, false, true}));
    // Sorted by text, without the commands that never go on the tab.
    const auto& rows = d.Available();
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                          [](wchar_t x, wchar_t y) { return std::towlower(x) < std::towlower(y); });
    }));
    EXPECT_EQ(RowOf(d, CommandId::kDefault), -1);
    // A command already on the tab is still offered. The assertion also guards the next line,
    // where -1 would turn into a huge index.
    ASSERT_GE(RowOf(d, CommandId::kGoToNextPage), 0);
    EXPECT_EQ(rows[static_cast<std::size_t>(RowOf(d, CommandId::kGoToNextPage))].text, L"Next Page");

    // Three selected commands come in the list's order, the last of them selected.
    std::vector<int> selected;
    for (const int id : picked) selected.push_back(RowOf(d, id));
    ASSERT_EQ(std::count(selected.begin(), selected.end(), -1), 0);
    // Rows are added in the order of the available list, not in the order of `picked`, so the
    // expected ids are built from the sorted rows.
    std::sort(selected.begin(), selected.end());
    d.SelectItems(CustomTabDlg::kAvailable, selected);
    d.Click(CustomTabDlg::kAdd);
    expected = {CommandId::kGoToNextPage};
    for (const int row : selected) expected.push_back(rows[static_cast<std::size_t>(row)].id);
    EXPECT_EQ(ChosenIds(d), expected);
    EXPECT_EQ(d.SelectedItem(CustomTabDlg::kChosen), 3);
    EXPECT_EQ(d.SelectedItems(CustomTabDlg::kAvailable), selected) << "the available list keeps its selection";
    // The selection is on row 3 of 0 to 3, the last one, so only Move down is off.
    EXPECT_EQ(States(d), (std::vector<bool>{true, false, true, true}));

    // Up twice: the moved command keeps the selection.
    d.Click(CustomTabDlg::kMoveUp);
    d.Click(CustomTabDlg::kMoveUp);
    // With the rows N, A, B, C, moving C up twice gives N, C, A, B, which is this rotation of
    // everything behind the first row.
    std::rotate(expected.begin() + 1, expected.begin() + 3, expected.end());
    EXPECT_EQ(ChosenIds(d), expected);
    EXPECT_EQ(d.SelectedItem(CustomTabDlg::kChosen), 1);
    EXPECT_EQ(States(d), (std::vector<bool>{true, true, true, true}));
    d.ChooseItem(CustomTabDlg::kChosen, 0);
    EXPECT_EQ(States(d), (std::vector<bool>{false, true, true, true}));
    // The first row trades places with the second: N, C, A, B becomes C, N, A, B.
    d.Click(CustomTabDlg::kMoveDown);
    std::swap(expected[0], expected[1]);
    EXPECT_EQ(ChosenIds(d), expected);

    // Removing the last row selects the one before it.
    d.ChooseItem(CustomTabDlg::kChosen, 3);
    d.Click(CustomTabDlg::kRemove);
    // B was in row 3 and goes, leaving C, N, A, with the selection on row 2.
    expected.pop_back();
    EXPECT_EQ(ChosenIds(d), expected);
    EXPECT_EQ(d.SelectedItem(CustomTabDlg::kChosen), 2);
    d.Click(CustomTabDlg::kOk);
  });
  EXPECT_EQ(OnTheTab(), expected);
  EXPECT_EQ(Stored(), Bytes(expected));
}

TEST_F(CustomTabTest, OneRowDisablesBothMovesAndRemovingItLeavesNoSelection) {
  Store(Bytes({CommandId::kZoomIn}));
  ShownFrame shown;
  Edit([&](CustomTabDlg& d) {
    d.ChooseItem(CustomTabDlg::kChosen, 0);
    // A single row is both first and last, so it can move neither way but can still be removed.
    EXPECT_EQ(States(d), (std::vector<bool>{false, false, true, true}));
    d.Click(CustomTabDlg::kRemove);
    EXPECT_TRUE(d.Chosen().empty());
    EXPECT_EQ(d.SelectedItem(CustomTabDlg::kChosen), -1);
    EXPECT_EQ(States(d), (std::vector<bool>{false, false, false, false}));
    d.Click(CustomTabDlg::kCancel);
  });
  // The list was emptied in the editor, yet the tab keeps its command: removing a row reaches the
  // tab only through OK.
  EXPECT_EQ(OnTheTab(), Ids{CommandId::kZoomIn});
}

TEST_F(CustomTabTest, OkOnAnEmptyListRemovesTheGroupAndStoresNoBytesCancelChangesNothing) {
  const std::string stored = Bytes({CommandId::kGoToNextPage, CommandId::kGoToPrevPage});
  Store(stored);
  ShownFrame shown;
  // Cancel after changes.
  Edit([&](CustomTabDlg& d) {
    d.Click(CustomTabDlg::kRemoveAll);
    d.SelectItems(CustomTabDlg::kAvailable, {0, 1});
    d.Click(CustomTabDlg::kAdd);
    // The list has two rows again, as at the start, so the checks after Cancel compare the ids and
    // bytes and not just a count.
    EXPECT_EQ(d.Chosen().size(), 2u);
    d.Click(CustomTabDlg::kCancel);
  });
  EXPECT_EQ(OnTheTab(), (Ids{CommandId::kGoToNextPage, CommandId::kGoToPrevPage}));
  EXPECT_EQ(Stored(), stored);

  Edit([&](CustomTabDlg& d) {
    d.Click(CustomTabDlg::kRemoveAll);
    EXPECT_EQ(States(d), (std::vector<bool>{false, false, false, false}));
    d.Click(CustomTabDlg::kOk);
  });
  EXPECT_TRUE(OnTheTab().empty());
  // An empty string, not nullopt: OK on an empty list leaves a value of no bytes in the settings.
  // The next frame would build an empty tab from it, as the first test shows.
  EXPECT_EQ(Stored(), std::string());
}

TEST_F(CustomTabTest, CommandTextsAndTheCommandsNeverOffered) {
  EXPECT_EQ(CustomTabDlg::GetCommandText(CommandId::kGoToNextPage), L"Next Page");
  // The shapes gallery takes the text of its drop-down, which has no line break.
  EXPECT_EQ(CustomTabDlg::GetCommandText(CommandId::kShapes), L"Shapes");
  for (const int id : {1942, CommandId::kDefault, CommandId::kChangeStyle, CommandId::kOnlineHelp,
                       CommandId::kUseGpuAcceleratedGraphics, CommandId::kAllowAutomaticUpdate, CommandId::kStar,
                       CommandId::kPrintOptions})
    EXPECT_FALSE(CustomTabDlg::IsOfferedCommand(id)) << id;
  // Modify Custom Tab is itself among the commands that may go on the tab.
  for (const int id : {CommandId::kGoToNextPage, CommandId::kZoomIn, CommandId::kModifyCustomTab, CommandId::kShapes})
    EXPECT_TRUE(CustomTabDlg::IsOfferedCommand(id)) << id;
}

}  // namespace
}  // namespace custom_tab_test
