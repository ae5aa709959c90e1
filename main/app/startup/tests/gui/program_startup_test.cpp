/*
 * Starts the program with its services in an isolated settings store and checks what a user meets
 * from the first window to the last saved file. Most tests follow one path: write the settings the
 * start will read, build ProgramStartup over a message port that records, hand it to Application,
 * call InitInstance, act through keys, commands or services, then close the frame or call
 * ExitInstance. Dialogs are answered by a ScriptedResponder, which must be set up before the
 * action because they run inside the call that opens them. Two tests use the services without
 * InitInstance, for behaviour that needs no frame.
 */
#include "main/app/startup/program_startup.h"

#include <gtest/gtest.h>

#include "common/localization/localization_manager.h"
#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/command/view_tools_port.h"
#include "main/dialogs/program/about_dialog.h"
#include "main/dialogs/program/association_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/modal.h"
#include "platform/ui/ribbon_window.h"
#include "platform/ui/screen.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/file_names.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/whole_file.h"

namespace program_startup_test {
namespace {

using Platform::Ui::InputEvent;
using Platform::Ui::InputKind;
namespace Modifier = Platform::Ui::Modifier;

// Keeps what would have been shown, the text and caption of one message at the same index, and
// answers 1. Most tests require texts to be empty at the end, which turns any unexpected message
// into a failure.
class RecordingMessages : public App::MessagePort {
 public:
  std::vector<std::wstring> captions;
  std::vector<std::wstring> texts;
  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned) override {
    texts.push_back(text);
    captions.push_back(caption);
    return 1;
  }
};

// Builds a key press to hand straight to PreTranslateKey, so no window needs the focus. Letters
// are passed as capitals, as virtual key codes have them.
InputEvent Key(int virtualKey, unsigned modifiers) {
  InputEvent key;
  key.kind = InputKind::KeyDown;
  key.virtualKey = virtualKey;
  key.modifiers = modifiers;
  return key;
}

TEST(ProgramStartupTest, HiddenModeLeavesTheFrameHiddenAndSaysNothing) {
  KeloTest::TempStoreHome home;
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  // Unlike the other tests that start the application, this one leaves the make-default prompt
  // switched on in the settings, so the silence checked below is owed to the hidden mode itself.
  ASSERT_TRUE(application.InitInstance({L"-hideMode", L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  EXPECT_TRUE(services.Frame()->IsHiddenMode());
  // Lets anything the start has posted run first; a frame shown late would otherwise go unnoticed.
  KeloTest::ProcessEvents();
  EXPECT_FALSE(services.Frame()->Window().IsVisible());
  EXPECT_TRUE(messages.texts.empty());
  application.ExitInstance();
}

// The make-default prompt never opens over another box, where a key meant for that box would
// answer it: asked for while one is open, it comes once none is.
TEST(ProgramStartupTest, TheMakeDefaultPromptWaitsUntilNoOtherBoxIsOpen) {
  KeloTest::TempStoreHome home;
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  bool asked = false;
  // A depth that cannot occur, so a prompt that never opened is not mistaken for one that opened
  // alone.
  int depthWhenAsked = -1;
  KeloTest::ScriptedResponder responder;
  // Answers the About box: the prompt is requested while that box is open, and only then is the
  // box closed. Were the prompt to open at once, it would take the second entry of the script
  // inside this callback and set asked too early.
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    services.ShowAssociationDialog();
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    asked = dynamic_cast<Dialogs::AssociationDialog*>(&d) != nullptr;
    // The depth counts the prompt itself, so 1 means that nothing lies beneath it.
    depthWhenAsked = Platform::Ui::Modal::Depth();
    d.Click(Dialogs::AssociationDialog::kNo);
  });
  Dialogs::AboutDialog other;
  // Returns after the first scripted answer has closed the box, so the next check looks at the
  // moment before any further event is handled.
  other.DoModal();
  EXPECT_FALSE(asked) << "the prompt opened over the other box";
  KeloTest::ProcessEvents();
  // The postponed prompt may need an idle pass, which handling the pending events does not
  // guarantee; here it is run by hand.
  Platform::Ui::GuiThread::RunIdlePass();
  EXPECT_TRUE(asked);
  EXPECT_EQ(depthWhenAsked, 1) << "the prompt is the only box open";
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(ProgramStartupTest, TheOptionsTabsUnitAndPaperSurviveARestart) {
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  // A unit other than the one chosen later, so the 1 read after the restart can only come from the
  // command.
  Common::Settings::WriteMeasurementUnit(2);
  RecordingMessages messages;
  {
    // The block ends the first program before the second is built, so the second can learn the
    // choice only from the settings.
    App::ProgramStartup services(messages);
    App::Application application(services);
    ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
    // The first value is the unit, read from the settings as 2; the second is the paper, 0 as long
    // as none has been stored.
    EXPECT_EQ(services.GetDefaultPageSize(), (Command::PageSetupPreferences{2, 0}));
    // Inches and A4 (paper 9), as the Options tab's selectors send them.
    Command::ActionRegistry::RunWith(CommandId::kMeasurmentUnits, Command::Params<int>(1));
    Command::ActionRegistry::RunWith(CommandId::kDefaultPageSize, Command::Params<int>(9));
    // The application reports the same pair as the services, so a change made by command must be
    // visible through both.
    EXPECT_EQ(application.GetDefaultPageSize(), (Command::PageSetupPreferences{1, 9}));
    application.ExitInstance();
  }
  EXPECT_EQ(Common::Settings::ReadMeasurementUnit(), 1u);
  // The paper is stored by name and not by number: 9 goes out as A4 and has to come back as 9 in
  // the second start below.
  EXPECT_EQ(Common::Settings::ReadDefaultPageSize(), L"A4");
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  EXPECT_EQ(services.GetDefaultPageSize(), (Command::PageSetupPreferences{1, 9}));
  application.ExitInstance();
}

TEST(ProgramStartupTest, TheGraphicsNoteGoesToTheLogOnceAndNewDocumentsAreNumbered) {
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  // The capture has to begin before InitInstance, which writes the note, and ends with the call
  // that fetches the text.
  testing::internal::CaptureStderr();
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_NE(services.Frame(), nullptr);
  EXPECT_TRUE(services.Frame()->Window().IsVisible());
  // This build draws in software only: that is said in the log, once per user, and no box asks the
  // user to acknowledge it.
  EXPECT_EQ(log.rfind("Graphics: ", 0), 0u) << log;
  EXPECT_TRUE(messages.texts.empty());
  // The start itself has switched the setting off, which is what keeps the note from being written
  // again at the next start.
  EXPECT_FALSE(Common::Settings::ReadShowGpuGraphicsFailMessage());

  // The modifiers must match exactly. With Alt added the key is not taken and no document is made,
  // so the count below is 2 and not 3.
  EXPECT_FALSE(services.Frame()->PreTranslateKey(Key('N', Modifier::Control | Modifier::Alt)));
  EXPECT_TRUE(services.Frame()->PreTranslateKey(Key('N', Modifier::Control)));
  EXPECT_TRUE(services.Frame()->PreTranslateKey(Key('N', Modifier::Control)));
  EXPECT_TRUE(messages.texts.empty());
  Platform::Ui::DocumentArea& area = services.Frame()->Window().Documents();
  ASSERT_EQ(area.Count(), 2);
  // Only the last character is compared, which leaves the wording before the number free.
  EXPECT_EQ(area.At(0)->Title().back(), L'1');
  EXPECT_EQ(area.At(1)->Title().back(), L'2');
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

TEST(ProgramStartupTest, AFirstStartPlacesTheFrameOverMostOfTheScreen) {
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  ASSERT_NE(services.Frame(), nullptr);
  // No saved placement: not the frame's minimum size but the share of the screen a first start takes.
  const Math::RECT area = Platform::Ui::Screen::Primary().workArea;
  // The expected placement is worked out by the same function from the same work area, so the
  // check holds for any size of screen.
  EXPECT_EQ(
      services.Frame()->Window().Placement(),
      WindowPlacementRecord::FirstPlacement(area, Frame::MainFrame::kMinimumWidth, Frame::MainFrame::kMinimumHeight));
  // The comparison above would also hold if the first placement fell back to the minimum, so the
  // height is checked to exceed it.
  EXPECT_GT(services.Frame()->Window().Placement().normal.bottom - services.Frame()->Window().Placement().normal.top,
            Frame::MainFrame::kMinimumHeight);
  EXPECT_EQ(application.ShowCommand(), 1);
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

TEST(ProgramSessionOracleTest, OpensAFileOnceAndSavesACopyThatToolsRead) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  Common::Settings::WriteShowAssociationDialog(false);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Platform::Ui::DocumentArea& area = services.Frame()->Window().Documents();
  {
    // Each responder lives in a block of its own, so its script covers just the action beside it.
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({sample});
    EXPECT_TRUE(services.Frame()->PreTranslateKey(Key('O', Modifier::Control)));
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  ASSERT_EQ(area.Count(), 1);
  EXPECT_EQ(area.At(0)->Title(), L"pdftex-outlines-labels");
  // No dialog is scripted here, as the path is given directly.
  services.LoadDocument(sample);  // the same path: the open window, no second one
  EXPECT_EQ(area.Count(), 1);

  const auto documents = services.Documents()->Documents();
  ASSERT_EQ(documents.size(), 1u);
  const auto target = scratch / "copy.pdf";
  {
    KeloTest::ScriptedResponder responder;
    // Save As opens beside the document's file, with only the proposed name in its name box.
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      // A folder and a bare name are passed separately; the name carries neither path nor
      // extension.
      EXPECT_EQ(request.folder, sample.parent_path());
      EXPECT_EQ(request.fileName, L"pdftex-outlines-labels Copy");
      Platform::Ui::FileDialogResult result;
      result.accepted = true;
      result.paths = {target};
      result.filterIndex = 1;
      return result;
    });
    // Scripted after the file dialog because saving starts only once a target has been chosen.
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    EXPECT_EQ(documents[0]->ShowSaveAs(false, false), 1);
  }
  // The copy is judged by qpdf and not by the program's own reader, which might accept its own
  // mistakes.
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  // After Save As the window belongs to the new file, so its title is the stem of copy.pdf and no
  // longer that of the sample.
  EXPECT_EQ(area.At(0)->Title(), L"copy");
  EXPECT_TRUE(messages.texts.empty());
  // The frame has to be closed before the recent files are read, since the entry checked below is
  // made by closing.
  EXPECT_TRUE(services.Frame()->Window().Close());
  // Closing remembers the document's file among the recent ones.
  ASSERT_FALSE(services.RecentFiles().Entries().empty());
  // The remembered file is the copy, not the sample that was opened, because the document moved to
  // the copy when it was saved.
  EXPECT_EQ(services.RecentFiles().Entries().front(), Platform::FromPath(target));
  application.ExitInstance();
}

TEST(ProgramSessionOracleTest, TheRibbonsTabsSwitchTheToolAndADocumentOpenedOnTheEditTabStartsWithIt) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  Common::Settings::WriteShowAssociationDialog(false);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  auto* ribbon =
      dynamic_cast<Platform::Ui::RibbonWindow*>(services.Frame()->Window().Slot(Platform::Ui::FrameSlot::TopBar));
  ASSERT_NE(ribbon, nullptr);
  // Selecting needs the position of a tab while the test knows its command id, so the ids are
  // searched in order and the matching index is used. An id that is not found selects nothing. The
  // events are handled afterwards so that the tool switch has taken place.
  const auto select = [&](int id) {
    const std::vector<int> tabs = ribbon->Children(Platform::Ui::RibbonHost::kTabs);
    for (std::size_t i = 0; i < tabs.size(); ++i)
      if (ribbon->GetId(tabs[i]) == id) ribbon->SelectTab(static_cast<int>(i));
    KeloTest::ProcessEvents();
  };
  // No document is open yet, so there is no view whose tool could change; the document loaded next
  // has to take the tool from the selected tab.
  select(CommandId::kEditAndInsertTab);
  services.LoadDocument(sample);
  KeloTest::ProcessEvents();
  // Fetched after loading, because these ports belong to the active view.
  Command::ViewToolsPort* view = services.Frame()->GetActiveViewPorts().tools;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetTool(), Command::Tool::kEdit);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kEditMode)->IsChecked());
  select(CommandId::kViewTab);
  EXPECT_EQ(view->GetTool(), Command::Tool::kHand);
  EXPECT_TRUE(Command::ActionRegistry::Get(CommandId::kHandMode)->IsChecked());
  // The two modes exclude each other: the change of tab must clear the old button as well as set
  // the new one.
  EXPECT_FALSE(Command::ActionRegistry::Get(CommandId::kEditMode)->IsChecked());
  select(CommandId::kEditAndInsertTab);
  EXPECT_EQ(view->GetTool(), Command::Tool::kEdit);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(services.Frame()->Window().Close());
  application.ExitInstance();
}

// Builds a one-page file in memory. The /Size of 4 covers objects 1 to 3 and the reserved entry 0,
// so it has to grow with any object added.
std::string OnePagePdf() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
  pdf.AddXrefSection("/Size 4 /Root 1 0 R");
  return pdf.Bytes();
}

// The program started with a file of an ordinary user's name in a folder named the same way: the
// window's title names it (a byte outside UTF-8 shown as a replacement character), Ctrl+S saves
// it, and Save As writes a copy of that name into the folder.
class ProgramFileNamesOracleTest : public ::testing::TestWithParam<KeloTest::FileName> {};

// Follows one file name through start, save, Save As and the recent files, each step working on
// the state the last one left.
TEST_P(ProgramFileNamesOracleTest, OpensSavesAndSavesAs) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  const std::filesystem::path folder = scratch / std::filesystem::path(KeloTest::kFolderName);
  std::filesystem::create_directories(folder);
  const std::filesystem::path name = KeloTest::PathOf(GetParam());
  const std::filesystem::path file = folder / name;
  KeloTest::WriteFile(file, OnePagePdf());
  Common::Settings::WriteShowAssociationDialog(false);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  // The file comes as a start argument, so the document is already open when InitInstance returns.
  ASSERT_TRUE(application.InitInstance({L"-newInstance", Platform::FromPath(file)}));
  Platform::Ui::DocumentArea& area = services.Frame()->Window().Documents();
  ASSERT_EQ(area.Count(), 1);
  // The expected title is made from the raw bytes of the name, which gives bytes outside UTF-8 the
  // same replacement here as in the window.
  EXPECT_EQ(area.At(0)->Title(), Common::Utf8ToWide(name.stem().native()));

  // Ctrl+S saves a modified document in place.
  const auto documents = services.Documents()->Documents();
  ASSERT_EQ(documents.size(), 1u);
  documents[0]->GetDocument()->SetModifiedFlag(true);
  // The flag was set directly on the document, so the save action is brought up to date before the
  // key is pressed.
  Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  // Taken before saving; a changed time shows that the file was really written and not just the
  // flag cleared.
  const auto written = std::filesystem::last_write_time(file);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    EXPECT_TRUE(services.Frame()->PreTranslateKey(Key('S', Modifier::Control)));
  }
  EXPECT_FALSE(documents[0]->GetDocument()->IsModified());
  EXPECT_NE(std::filesystem::last_write_time(file), written);
  EXPECT_TRUE(KeloTest::QpdfCheck(file));

  // Joined as bytes and not as text, so a name outside UTF-8 stays as it is: "a.pdf" would become
  // "copy a.pdf".
  const std::filesystem::path target = folder / ("copy " + name.native());
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialogWith([&](const Platform::Ui::FileDialogRequest& request) {
      // The folder must reach the dialog as the very path that was created, with nothing in its
      // name changed.
      EXPECT_EQ(request.folder, folder);
      Platform::Ui::FileDialogResult result;
      result.accepted = true;
      result.paths = {target};
      result.filterIndex = 1;
      return result;
    });
    responder.Dialog([](Platform::Ui::Dialog&) {});
    EXPECT_EQ(documents[0]->ShowSaveAs(false, false), 1);
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  EXPECT_EQ(area.At(0)->Title(), Common::Utf8ToWide(target.stem().native()));
  EXPECT_TRUE(messages.texts.empty()) << Common::WideToUtf8(messages.texts.empty() ? L"" : messages.texts[0]);
  EXPECT_TRUE(services.Frame()->Window().Close());
  ASSERT_FALSE(services.RecentFiles().Entries().empty());
  // Settings hold text: a byte outside UTF-8 is remembered as a replacement character.
  EXPECT_EQ(Common::WideToUtf8(services.RecentFiles().Entries().front()),
            Common::WideToUtf8(Platform::FromPath(target)));
  application.ExitInstance();
}

// Runs the test above once for each entry of kFileNames, labelled by FileNameLabel so that a
// failure tells which name it was.
INSTANTIATE_TEST_SUITE_P(Names, ProgramFileNamesOracleTest, ::testing::ValuesIn(KeloTest::kFileNames),
                         KeloTest::FileNameLabel());

TEST(ProgramStartupTest, TheLocalisationFailureNeedsNoTextTable) {
  KeloTest::ScriptedResponder responder;
  responder.MessageBox(1);
  RecordingMessages messages;
  App::ProgramStartup services(messages);
  // Called without InitInstance, so the message has to appear with no start completed.
  services.ShowLocalizationFailure();
  // Compares the whole list, so exactly one box with this caption and wording may appear.
  EXPECT_EQ(responder.Seen(),
            std::vector<std::string>{"message box: Kelo PDF 5: PDF localization system bad initialized."});
  // The box does not go through the message port, which would have recorded it here.
  EXPECT_TRUE(messages.texts.empty());
}

}  // namespace
}  // namespace program_startup_test
