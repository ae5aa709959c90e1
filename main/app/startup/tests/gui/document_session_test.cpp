// A whole session in one process (offscreen): the program starts empty, opens a sample with
// Ctrl+O, paints its first page as pdftoppm draws it, scrolls, zooms, turns pages and saves a copy
// with Ctrl+Shift+S that the outside tools read like the source.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "core/page/page/page.h"
#include "main/app/session/message_port.h"
#include "main/app/startup/application.h"
#include "main/app/startup/program_startup.h"
#include "main/app/startup/tests/gui/view_picture.h"
#include "main/command/actions/action_params.h"
#include "main/command/actions/action_registry.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/localization_port.h"
#include "main/convert/import/convert_other_file_to_pdf.h"
#include "main/dialogs/messages/ask_password_dialog.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/frame/windows/main_frame.h"
#include "main/frame/windows/window_placement_record.h"
#include "main/view/layout/page_info.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "platform/ui/testing/gui_input.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace document_session_test {
namespace {

using namespace std::chrono_literals;
namespace Modifier = Platform::Ui::Modifier;

class CountingMessages : public App::MessagePort {
 public:
  std::vector<std::wstring> texts;
  int ShowMessage(const std::wstring& text, const std::wstring&, unsigned) override {
    texts.push_back(text);
    return 1;
  }
};

// The first page as the view shows it against pdftoppm's drawing at the placed rectangle's size,
// over the part of the page inside the window.
void ExpectFirstPageLikePdftoppm(View::DocumentView& view, const std::filesystem::path& sample,
                                 const std::filesystem::path& folder) {
  const auto placed = view.GetPageManager().GetVisiblePage(0);
  ASSERT_NE(placed, nullptr);
  const Math::Rectangle rect = placed->GetPageRect();
  const int left = static_cast<int>(std::floor(std::min(rect.left, rect.right)));
  const int top = static_cast<int>(std::floor(std::min(rect.top, rect.bottom)));
  const int width = static_cast<int>(std::lround(rect.GetWidth()));
  const int height = static_cast<int>(std::lround(std::fabs(rect.GetHeight())));
  const auto reference = folder / "reference";
  const auto tool =
      KeloTest::RunTool("pdftoppm", {"-f", "1", "-l", "1", "-singlefile", "-png", "-scale-to-x", std::to_string(width),
                                     "-scale-to-y", std::to_string(height), sample.string(), reference.string()});
  ASSERT_TRUE(tool.Succeeded()) << tool;
  const KeloTest::PageImage expected = KeloTest::LoadPageImage(reference.string() + ".png");
  const KeloTest::PageImage shown = KeloTest::Grab(view.GetWindow());
  ASSERT_EQ(expected.width, width);
  const int x0 = std::max(0, left), y0 = std::max(0, top);
  const int x1 = std::min(shown.width, left + width), y1 = std::min(shown.height, top + height);
  ASSERT_GT(x1 - x0, 100);
  ASSERT_GT(y1 - y0, 100);
  const auto comparison = KeloTest::ComparePages(SessionTest::Crop(expected, x0 - left, y0 - top, x1 - x0, y1 - y0),
                                                 SessionTest::Crop(shown, x0, y0, x1 - x0, y1 - y0));
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

TEST(DocumentSessionOracleTest, OpensPaintsScrollsZoomsTurnsPagesAndSavesACopy) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1020, 788}, false, false}));
  CountingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  EXPECT_EQ(frame.GetActiveViewPorts().tools, nullptr);
  // The commands read their texts from the loaded table (the page box's " of 17").
  ASSERT_NE(Command::GetLocalization(), nullptr);
  EXPECT_EQ(Command::GetLocalization()->GetString("IDS_OF"), L" of ");
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({sample});
    KeloTest::PressKeyWith(frame.Window(), KeloTest::ToolkitKeyOfLetter('O'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  View::DocumentView& view = binding->GetView();
  Platform::Ui::ScrollViewWindow& window = view.GetWindow();
  const auto controller = services.Documents()->Documents().front();
  auto& first = dynamic_cast<Core::Page&>(*controller->GetDocument()->GetPage(0));
  // Painted: the renderer has drawn the page and a later paint has shown it.
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return first.IsRendered(); }, 20s));
  view.Paint();
  ExpectFirstPageLikePdftoppm(view, sample, scratch.Path());

  const int centreX = window.ClientRect().right / 2, centreY = window.ClientRect().bottom / 2;
  const int before = window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).position;
  for (int notch = 0; notch < 3; ++notch) KeloTest::TurnWheelAt(window, centreX, centreY, -120, 0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).position,
            before + 3 * static_cast<int>(view.GetVerticalLineStep()));
  for (int turn = 0; turn < 17 && view.GetZoom() != 130.0f; ++turn)
    KeloTest::TurnWheelAt(window, centreX, centreY, view.GetZoom() < 130.0f ? 120 : -120, Modifier::Control);
  EXPECT_EQ(view.GetZoom(), 130.0f);
  for (int press = 0; press < 2; ++press) KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyPageDown(), 0);
  KeloTest::ProcessEvents();
  EXPECT_EQ(binding->GetCentralPage(), 3);
  // The commands see one central page in the continuous layout, and pages outside are refused.
  EXPECT_TRUE(binding->GetShownPages().empty());
  for (const int outside : {0, 18}) {
    binding->GoToPage(outside);
    EXPECT_EQ(binding->GetCentralPage(), 3);
  }

  // Around the pages the window is as committed: background, frames, scroll bars.
  KeloTest::PageImage around = KeloTest::Grab(window);
  SessionTest::BlankPages(around, view);
  KeloTest::ExpectMatchesReference(
      around, std::filesystem::path(KELO_SOURCE_DIR) / "main/app/tests/data/session_view_at_page_3.png");

  const auto target = scratch / "session copy.pdf";
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({target}, 1);
    responder.Dialog([](Platform::Ui::Dialog&) {});  // the progress dialog ends by itself
    KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Modifier::Control | Modifier::Shift);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  EXPECT_EQ(controller->GetDocument()->GetTitle(), L"session copy");

  // A turned view is an unsaved change: Ctrl+S writes the document's own file in place, after
  // the question whether to turn the pages themselves (No: they stay as they are).
  binding->RotateRight();
  ASSERT_TRUE(controller->IsModified());
  const auto written = std::filesystem::last_write_time(target);
  {
    KeloTest::ScriptedResponder responder;
    responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Message::Id::No); });
    responder.Dialog([](Platform::Ui::Dialog&) {});
    KeloTest::PressKeyWith(window, KeloTest::ToolkitKeyOfLetter('S'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_NE(std::filesystem::last_write_time(target), written);
  binding->RotateLeft();
  EXPECT_FALSE(controller->IsModified());
  EXPECT_TRUE(KeloTest::QpdfCheck(target));
  const auto info = KeloTest::RunTool("pdfinfo", {target.string()});
  EXPECT_NE(info.output.find("Pages:           17\n"), std::string::npos) << info.output;
  const auto copyText = KeloTest::RunTool("pdftotext", {target.string(), "-"});
  const auto sourceText = KeloTest::RunTool("pdftotext", {sample.string(), "-"});
  EXPECT_TRUE(copyText.Succeeded());
  EXPECT_TRUE(copyText.output == sourceText.output);
  EXPECT_TRUE(messages.texts.empty());
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

// Types `password` into the password dialog and ends it with OK, or cancels it for none.
std::function<void(Platform::Ui::Dialog&)> Answer(const char* password) {
  return [password](Platform::Ui::Dialog& dialog) {
    if (!password) return dialog.Click(Platform::Ui::DialogResult::Cancel);
    KeloTest::TypeText(dialog, password);
    dialog.Click(Platform::Ui::DialogResult::Ok);
  };
}

// An Office document chosen with Ctrl+O is converted and shown as one new page, drawn as
// pdftoppm draws the suite's own conversion of it.
TEST(DocumentSessionOracleTest, AnOfficeDocumentOpensConvertedAsItsOnePage) {
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  const std::string words = "Quarterly revenue grew steadily";
  KeloTest::WriteFile(scratch / "report.txt", words + "\n");
  const auto made = KeloTest::RunTool(
      "soffice", {"--headless", "-env:UserInstallation=" + Platform::FileUri(scratch / "suite"), "--convert-to", "docx",
                  "--outdir", scratch.Path().string(), (scratch / "report.txt").string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const auto report = scratch / "report.docx";
  const auto reference = scratch / "reference.pdf";
  ASSERT_TRUE(Converter::Import::ConvertOtherFileToPdf(report, reference));
  EXPECT_NE(KeloTest::RunTool("pdftotext", {reference.string(), "-"}).output.find(words), std::string::npos);

  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{20, 20, 1020, 788}, false, false}));
  CountingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  {
    KeloTest::ScriptedResponder responder;
    responder.FileDialog({report});
    KeloTest::PressKeyWith(frame.Window(), KeloTest::ToolkitKeyOfLetter('O'), Modifier::Control);
    EXPECT_EQ(responder.Remaining(), 0u);
  }
  EXPECT_TRUE(messages.texts.empty());
  auto* binding = dynamic_cast<Documents::DocumentViewBinding*>(frame.GetActiveViewPorts().tools);
  ASSERT_NE(binding, nullptr);
  const auto controller = services.Documents()->Documents().front();
  EXPECT_EQ(controller->GetDocument()->GetPageCount(), 1);
  // A new document: it has no file of its own until it is saved.
  EXPECT_TRUE(controller->GetDocument()->HasNoPath());
  auto& first = dynamic_cast<Core::Page&>(*controller->GetDocument()->GetPage(0));
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return first.IsRendered(); }, 20s));
  binding->GetView().Paint();
  ExpectFirstPageLikePdftoppm(binding->GetView(), reference, scratch.Path());
  services.Documents()->Unregister(controller->GetDocument());
  KeloTest::ProcessEvents();
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

// Encrypted files ask until the right password or Cancel and then paint their first page;
// damaged ones open and paint or show one message. Nothing crashes with the renderer at work.
TEST(DocumentSessionOracleTest, ProtectedAndDamagedFilesAskOrReportAndNeverCrash) {
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  CountingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  Platform::Ui::DocumentArea& area = frame.Window().Documents();
  auto firstPageShown = [&] {
    const auto documents = services.Documents()->Documents();
    if (documents.size() != 1) return false;
    auto* page = dynamic_cast<Core::Page*>(documents.front()->GetDocument()->GetPage(0));
    return page && page->GetRenderState() != Core::Page::kRenderQueued && page->GetRenderState() != 0;
  };
  for (const char* name : {"enc-rc4-40.pdf", "enc-aes-128.pdf", "enc-aes-256-r5.pdf"}) {
    SCOPED_TRACE(name);
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog(Answer("wrong")).Dialog(Answer(nullptr));
      services.LoadDocument(sample);
      EXPECT_EQ(responder.Remaining(), 0u);
      EXPECT_EQ(area.Count(), 0);
    }
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog(Answer("wrong")).Dialog(Answer("")).Dialog(Answer("user"));
      services.LoadDocument(sample);
      EXPECT_EQ(responder.Remaining(), 0u);
    }
    ASSERT_EQ(area.Count(), 1);
    EXPECT_TRUE(KeloTest::WaitUntil(firstPageShown, 20s));
    EXPECT_EQ(dynamic_cast<Core::Page&>(*services.Documents()->Documents().front()->GetDocument()->GetPage(0))
                  .GetRenderState(),
              Core::Page::kRendered);
    services.Documents()->Unregister(services.Documents()->Documents().front()->GetDocument());
    KeloTest::ProcessEvents();
  }
  EXPECT_TRUE(messages.texts.empty());

  for (const char* name : {"enc-aes-256-r6.pdf", "damaged-junk-before-header.pdf", "damaged-startxref-plus10.pdf",
                           "damaged-truncated-linearized.pdf", "damaged-truncated-tail.pdf",
                           "damaged-truncated-xrefstm.pdf", "damaged-xref-zeroed.pdf"}) {
    SCOPED_TRACE(name);
    const auto sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    // The password dialog and the message box are both dialogs: each answer takes either.
    int shownMessages = 0;
    auto either = [&](Platform::Ui::Dialog& dialog) {
      if (dialog.Title().find(L"Password") != std::wstring::npos) return Answer("user")(dialog);
      ++shownMessages;
      dialog.Click(Platform::Ui::DialogResult::Ok);
    };
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog(either).Dialog(either);
      services.LoadDocument(sample);
    }
    if (area.Count() == 0) {
      EXPECT_EQ(shownMessages, 1);
      continue;
    }
    EXPECT_TRUE(KeloTest::WaitUntil(firstPageShown, 20s));
    services.Documents()->Unregister(services.Documents()->Documents().front()->GetDocument());
    KeloTest::ProcessEvents();
    EXPECT_EQ(area.Count(), 0);
  }
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

// An AES-256 file of revision 6 is refused without a password prompt, with a message that says
// what stops it and names the file, in the interface language the user chose.
TEST(DocumentSessionOracleTest, ARevisionSixFileIsRefusedNamingItsEncryptionAndTheFile) {
  const auto sample = KeloTest::SamplePath("enc-aes-256-r6.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  Common::Settings::WriteShowAssociationDialog(false);
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  CountingMessages messages;
  App::ProgramStartup services(messages);
  App::Application application(services);
  ASSERT_TRUE(application.InitInstance({L"-newInstance"}));
  Frame::MainFrame& frame = *services.Frame();
  // The language menu's command, as Options > Language > Deutsch runs it.
  constexpr unsigned kGermanMenuItem = 2433;
  const struct {
    const char* language;
    unsigned menuItem;
    const wchar_t* words;
  } cases[] = {{"English", 0, L"encryption that this version"}, {"German", kGermanMenuItem, L"Verschlüsselung"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    if (c.menuItem) Command::ActionRegistry::RunWith(CommandId::kLanguage, Command::Params<unsigned int>(c.menuItem));
    std::wstring shown;
    {
      KeloTest::ScriptedResponder responder;
      responder.Dialog([&](Platform::Ui::Dialog& dialog) {
        if (const auto* box = dynamic_cast<Message::Dialog*>(&dialog)) shown = box->Text();
        dialog.Click(Platform::Ui::DialogResult::Ok);
      });
      services.LoadDocument(sample);
      EXPECT_EQ(responder.Remaining(), 0u);
      ASSERT_EQ(responder.Seen().size(), 1u) << "a password prompt or a second message came";
    }
    EXPECT_NE(shown.find(c.words), std::wstring::npos) << std::string(shown.begin(), shown.end());
    EXPECT_NE(shown.find(Common::Utf8ToWide(sample.string())), std::wstring::npos) << "the file is not named";
    EXPECT_EQ(shown.find(L"We are sorry"), std::wstring::npos);
    EXPECT_EQ(frame.Window().Documents().Count(), 0);
  }
  EXPECT_TRUE(frame.Window().Close());
  application.ExitInstance();
}

}  // namespace
}  // namespace document_session_test
