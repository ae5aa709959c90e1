/*
 * Drives real main and child frames against recording services and checks what reaches the
 * services, the settings store and the window. Each frame runs over a temporary store, so a
 * placement saved by one test cannot reach another. The usual order is LoadFrame, then
 * RestoreWindowPlacement, which shows the window, then the action under test. ProcessEvents comes
 * before geometry is read, because window changes may still be waiting as events.
 */
#include "main/frame/windows/main_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/settings/settings_values.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/dialogs/messages/absent_proper_sys_font_dlg.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/frame/windows/c_child_frame.h"
#include "main/frame/windows/child_document.h"
#include "main/frame/windows/font_attributes.h"
#include "main/frame/windows/frame_services.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/ui/window_frame.h"
#include "testing/temp_store_home.h"

namespace main_frame_test {
namespace {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
using Platform::Ui::WindowPlacement;
namespace Modifier = Platform::Ui::Modifier;

// Counts what the frame reports and answers its questions. allowClose stands for the user's answer
// when documents are asked to close; a test sets it to false to refuse.
class RecordingFrameServices : public Frame::FrameServices {
 public:
  int registered = 0;
  int removed = 0;
  bool allowClose = true;
  std::vector<std::filesystem::path> loaded;

  void RegisterInstance(Platform::Ui::WindowId) override { ++registered; }
  void RemoveInstance() override { ++removed; }
  bool QueryCloseDocuments() override { return allowClose; }
  void LoadDocument(const std::filesystem::path& path) override {
    // The path is noted before the throw, so a file that fails to open still counts as tried.
    loaded.push_back(path);
    if (path == "bad.pdf") throw std::runtime_error("cannot open");
  }
};

InputEvent Key(int virtualKey, unsigned modifiers) {
  InputEvent key;
  key.kind = InputKind::KeyDown;
  key.virtualKey = virtualKey;
  key.modifiers = modifiers;
  return key;
}

// A missing record reads as an empty string, so the checks on size and content fail plainly
// instead of reading an empty optional.
std::string StoredRecord() { return Common::Settings::ReadWindowPosition().value_or(""); }

TEST(MainFrameTest, ClosingStoresThePlacementAndTheNextStartRestoresIt) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  {
    Frame::MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    EXPECT_EQ(frame.Window().Title(), L"Kelo PDF 5");
    EXPECT_FALSE(frame.Window().IsVisible());
    int show = 0;
    // With nothing stored, the restore still sets the show value: it goes in as 0 and comes back
    // as 1, the normal state.
    frame.RestoreWindowPlacement(show);
    EXPECT_EQ(show, 1);
    frame.Window().SetPlacement({{40, 50, 840, 650}, false, false});
    KeloTest::ProcessEvents();
    EXPECT_TRUE(frame.Window().Close());
  }
  // The first frame is destroyed by now, so the count of removals below covers its destructor as
  // well as the close.
  EXPECT_EQ(StoredRecord().size(), 44u);
  EXPECT_EQ(services.removed, 1);  // once, at the close

  // A second frame over the same store stands for the next start of the program. Only the size is
  // compared: 840 - 40 = 800 wide and 650 - 50 = 600 high.
  Frame::MainFrame next(services, false);
  ASSERT_TRUE(next.LoadFrame());
  int show = 0;
  next.RestoreWindowPlacement(show);
  KeloTest::ProcessEvents();
  EXPECT_EQ(show, 1);
  const WindowPlacement placement = next.Window().Placement();
  EXPECT_EQ(placement.normal.right - placement.normal.left, 800);
  EXPECT_EQ(placement.normal.bottom - placement.normal.top, 600);
}

TEST(MainFrameTest, StoredStates) {
  struct Case {
    const char* what;
    std::string record;
    int show;
  };
  // The two flags after the rectangle are maximised and minimised, in that order.
  const std::string maximised = WindowPlacementRecord::Encode({{10, 10, 800, 600}, true, false});
  const std::string minimised = WindowPlacementRecord::Encode({{10, 10, 800, 600}, false, true});
  const Case cases[] = {
      {"maximised stays maximised", maximised, 3},
      {"minimised comes back normal", minimised, 1},
      {"43 bytes are ignored", maximised.substr(0, 43), 1},
      {"45 bytes are ignored", maximised + '\0', 1},
  };
  // Every case has its own store and frame. The record is written before the restore reads it, and
  // a record of 43 or 45 bytes must act like none at all: the frame comes up normal with show
  // value 1.
  for (const Case& c : cases) {
    KeloTest::TempStoreHome home;
    Common::Settings::WriteWindowPosition(c.record);
    RecordingFrameServices services;
    Frame::MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    int show = 0;
    frame.RestoreWindowPlacement(show);
    KeloTest::ProcessEvents();
    EXPECT_EQ(show, c.show) << c.what;
    // Only show value 3 goes with a maximised window; a minimised record must not bring the frame
    // up minimised.
    EXPECT_EQ(frame.Window().Placement().maximized, c.show == 3) << c.what;
    EXPECT_FALSE(frame.Window().Placement().minimized) << c.what;
  }
}

// Dialogs made without a parent, and those given the main window (the recognition and font
// dialogs), run over the frame: centred on it once it is shown, in the middle of the screen before
// its first showing (a frame's border aside); once the frame is gone they have no main window.
TEST(MainFrameTest, DialogsWithoutAParentOpenCentredOnTheFrame) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  KeloTest::ScriptedResponder responder;
  Math::RECT opened{};
  // Reads the rectangle while the dialog is still open, then ends the dialog so that DoModal
  // returns.
  const auto record = [&](Platform::Ui::Dialog& dialog) {
    opened = dialog.WindowRect();
    dialog.EndDialog(Platform::Ui::DialogResult::Cancel);
  };
  // Compares centres, not edges, so the dialog's own size does not matter. The 3 pixels allow for
  // halves lost in integer division and for borders.
  const auto expectCentredOn = [&](const Math::RECT& reference, const char* what) {
    EXPECT_NEAR((opened.left + opened.right) / 2, (reference.left + reference.right) / 2, 3) << what;
    EXPECT_NEAR((opened.top + opened.bottom) / 2, (reference.top + reference.bottom) / 2, 3) << what;
  };
  Platform::Ui::DialogTemplate layout;
  layout.width = 120;
  layout.height = 60;
  {
    Frame::MainFrame frame(services, false);
    ASSERT_TRUE(frame.LoadFrame());
    EXPECT_EQ(Dialogs::SkinDialog::MainWindow(), &frame.Window());
    // The script is queued before each DoModal, since the modal call does not return until
    // something ends the dialog.
    responder.Dialog(record);
    Dialogs::SkinDialog(layout).DoModal();
    expectCentredOn(Platform::Ui::DesktopRect(), "before the frame shows");

    int show = 0;
    frame.RestoreWindowPlacement(show);
    frame.Window().SetPlacement({{40, 50, 640, 500}, false, false});
    KeloTest::ProcessEvents();
    ASSERT_TRUE(frame.Window().IsVisible());
    // Measured after the events have run, so this is the place the frame really took; the window
    // frame includes its borders.
    const Math::RECT shown = Platform::Ui::WindowFrame(frame.Window());
    responder.Dialog(record);
    Dialogs::SkinDialog(layout).DoModal();
    expectCentredOn(shown, "a dialog of the base");
    responder.Dialog(record);
    Dialogs::AbsentProperSysFontDlg(Dialogs::SkinDialog::MainWindow()).DoModal();
    expectCentredOn(shown, "the missing-font notice");
    // A dialog that centres itself takes the frame too.
    responder.Dialog([&](Platform::Ui::Dialog& dialog) {
      // The cast holds because the dialog opened just below is a SkinDialog.
      static_cast<Dialogs::SkinDialog&>(dialog).CenterOnMainWindow(200, 100);
      record(dialog);
    });
    Dialogs::SkinDialog(layout).DoModal();
    expectCentredOn(shown, "centred by the dialog");
  }
  // The frame's end must clear the main window pointer, or a later dialog would centre on a window
  // that is gone.
  EXPECT_EQ(Dialogs::SkinDialog::MainWindow(), nullptr);
}

TEST(MainFrameTest, TheFrameKeepsItsMinimumSize) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  int show = 0;
  frame.RestoreWindowPlacement(show);
  // Asks for 200 by 100, below the minimum; the client area must still be at least 650 by 300.
  frame.Window().Resize(200, 100);
  KeloTest::ProcessEvents();
  const Math::RECT client = frame.Window().ClientRect();
  EXPECT_GE(client.right, 650);
  EXPECT_GE(client.bottom, 300);
}

TEST(MainFrameTest, FullScreenSwallowsTabAndCloseKeysAndClosingStoresTheNormalPlacement) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  int show = 0;
  frame.RestoreWindowPlacement(show);
  frame.Window().SetPlacement({{30, 40, 830, 640}, false, false});
  KeloTest::ProcessEvents();
  constexpr int kF4 = 0x73;
  // The same key before and after the switch: Ctrl+Tab passes in the normal window and is
  // swallowed in full screen. Ctrl+F4 is swallowed there too, while Ctrl+A and a plain Tab still
  // pass.
  EXPECT_FALSE(frame.PreTranslateKey(Key(Platform::Ui::VirtualKey::Tab, Modifier::Control)));
  frame.ToggleFullScreen();
  KeloTest::ProcessEvents();
  EXPECT_TRUE(frame.IsFullScreen());
  EXPECT_TRUE(frame.PreTranslateKey(Key(Platform::Ui::VirtualKey::Tab, Modifier::Control)));
  EXPECT_TRUE(frame.PreTranslateKey(Key(kF4, Modifier::Control)));
  EXPECT_FALSE(frame.PreTranslateKey(Key('A', Modifier::Control)));
  EXPECT_FALSE(frame.PreTranslateKey(Key(Platform::Ui::VirtualKey::Tab, 0)));

  // Closing leaves full screen first. The stored rectangle must be the one from before the switch,
  // 830 - 30 = 800 by 640 - 40 = 600, not the size of the screen.
  EXPECT_TRUE(frame.Window().Close());
  EXPECT_FALSE(frame.IsFullScreen());
  const auto stored = WindowPlacementRecord::Decode(StoredRecord());
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->maximized);
  EXPECT_EQ(stored->normal.right - stored->normal.left, 800);
  EXPECT_EQ(stored->normal.bottom - stored->normal.top, 600);
}

TEST(MainFrameTest, ACancelledCloseKeepsTheFrameAndItsInstanceRecord) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  EXPECT_EQ(services.registered, 1);
  int show = 0;
  frame.RestoreWindowPlacement(show);
  // A refused close must have no effect: the window stays visible and the instance stays
  // registered. Only the accepted close that follows removes it, once.
  services.allowClose = false;
  EXPECT_FALSE(frame.Window().Close());
  EXPECT_TRUE(frame.Window().IsVisible());
  EXPECT_EQ(services.removed, 0);
  services.allowClose = true;
  EXPECT_TRUE(frame.Window().Close());
  EXPECT_EQ(services.removed, 1);
}

TEST(MainFrameTest, DroppedFilesOpenInTurnExceptInHiddenMode) {
  KeloTest::TempStoreHome home;
  // The second file throws when loaded and the third has a name of 304 characters. Both must be
  // handed over, so one failure may not end the loop.
  const std::vector<std::filesystem::path> dropped{"a.pdf", "bad.pdf", std::string(300, 'x') + ".pdf"};
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  frame.OnDropFiles(dropped);
  // Comparing whole lists also checks the order in which the files were opened.
  EXPECT_EQ(services.loaded, dropped);  // long paths are not cut

  RecordingFrameServices hiddenServices;
  Frame::MainFrame hidden(hiddenServices, true);
  ASSERT_TRUE(hidden.LoadFrame());
  hidden.OnDropFiles(dropped);
  EXPECT_TRUE(hiddenServices.loaded.empty());
}

TEST(MainFrameTest, TheApplicationSeesKeysFirst) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  std::vector<int> seen;
  // Returning true claims the key and ends its handling. 'N' is claimed; 'U' is seen, refused and
  // passed on to the frame, which has a table row for it but no action to run.
  frame.applicationKeys = [&seen](const InputEvent& key) {
    seen.push_back(key.virtualKey);
    return key.virtualKey == 'N';
  };
  EXPECT_TRUE(frame.PreTranslateKey(Key('N', Modifier::Control)));
  EXPECT_FALSE(frame.PreTranslateKey(Key('U', Modifier::Control)));  // Ctrl+U runs nothing
  EXPECT_EQ(seen, (std::vector<int>{'N', 'U'}));
}

TEST(MainFrameTest, FontStylesCheckBoldAndItalic) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  const auto bold = Command::ActionRegistry::Get(CommandId::kBold);
  const auto italic = Command::ActionRegistry::Get(CommandId::kItalicize);
  ASSERT_TRUE(bold && italic);
  struct Case {
    int style;
    bool bold, italic;
  };
  // Bit 1 is bold and bit 2 italic, so 3 checks both. The row with -1 expects the state left by
  // the row before it, {1, true, false}; moving it would change what it must expect.
  const Case cases[] = {{3, true, true}, {0, false, false}, {1, true, false}, {-1, true, false}, {2, false, true}};
  for (const Case& c : cases) {
    Frame::FontAttributes attributes;
    attributes.style = c.style;
    attributes.size = 11.6f;
    frame.ApplyFontAttributes(attributes);
    EXPECT_EQ(bold->IsChecked(), c.bold) << c.style;  // an unknown style keeps the last state
    EXPECT_EQ(italic->IsChecked(), c.italic) << c.style;
  }
}

// A document whose state the test sets directly. attached counts how often the frame told it to
// take the side panes, which happens on each activation.
class FakeDocument : public Frame::ChildDocument {
 public:
  bool loaded = true;
  bool secured = false;
  bool allowClose = true;
  int attached = 0;
  std::wstring Title() const override { return L"report"; }
  bool IsLoaded() const override { return loaded; }
  bool IsSecured() const override { return secured; }
  void AttachPanes() override { ++attached; }
  bool QueryClose() override { return allowClose; }
};

TEST(ChildFrameTest, SecuredTitlesActivationAndClosing) {
  KeloTest::TempStoreHome home;
  RecordingFrameServices services;
  Frame::MainFrame frame(services, false);
  ASSERT_TRUE(frame.LoadFrame());
  struct Case {
    bool loaded, secured;
    std::wstring title;
  };
  const Case cases[] = {
      {true, true, L"report - SECURED"}, {true, false, L"report"}, {false, true, L"report"},  // still loading
  };
  // The suffix needs a document that is both loaded and secured. Passing false to
  // OnUpdateFrameTitle then gives the bare title in all three cases.
  for (const Case& c : cases) {
    FakeDocument document;
    document.loaded = c.loaded;
    document.secured = c.secured;
    Frame::CChildFrame child(frame, document);
    EXPECT_EQ(child.Window().Title(), c.title);
    child.OnUpdateFrameTitle(false);
    EXPECT_EQ(child.Window().Title(), L"report");
  }
  // Each child frame left the frame's document list when it went out of scope.
  EXPECT_EQ(frame.Window().Documents().Count(), 0);

  FakeDocument document;
  // Held by pointer so that it can be destroyed while the frame and the document still live, and
  // the list checked afterwards.
  auto child = std::make_unique<Frame::CChildFrame>(frame, document);
  EXPECT_EQ(frame.Window().Documents().Count(), 1);
  EXPECT_EQ(document.attached, 1);  // activated as it was added
  FakeDocument second;
  {
    // Adding the second child activates it, so its document attaches once. Going back to the first
    // attaches that one again, from 1 to 2.
    Frame::CChildFrame other(frame, second);
    EXPECT_EQ(second.attached, 1);
    frame.Window().Documents().Activate(&child->Window());
    EXPECT_EQ(document.attached, 2);
  }
  child->OnMove();  // no document view yet: nothing to relay out
  document.allowClose = false;
  // OnClose passes on the document's answer; the child stays in the list until it is destroyed.
  EXPECT_FALSE(child->OnClose());
  document.allowClose = true;
  EXPECT_TRUE(child->OnClose());
  child.reset();
  EXPECT_EQ(frame.Window().Documents().Count(), 0);
}

}  // namespace
}  // namespace main_frame_test
