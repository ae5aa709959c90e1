// The block-selection dialog and the other windows the program gives the recognition flows,
// offscreen: the data exchange on opening and on Recognize only, the size and place kept from
// one opening to the next, the viewer and button following an enlarged dialog; the message box,
// the yes-or-no question, the save and image-file dialogs and the page-range dialog as the flows
// see them.

#include <gtest/gtest.h>

#include <thread>

#include "common/settings/root_accessor.h"
#include "common/settings/settings_keys.h"
#include "common/win_ex.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "main/dialogs/files/general_file_selection_dialog.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/pages/operations/pages_range_dialog.h"
#include "main/dialogs/pages/operations/range_dialog_owner.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_registry.h"
#include "main/document/files/file_open_manager.h"
#include "main/document/tests/fake_document_ui.h"
#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/dialogs/abby_recognize_dialog_with_block_selection.h"
#include "main/ocr/dialogs/program_recognize_dialog_ui.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "platform/child_process.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace recognize_block_selection_dialog_test {
namespace {

namespace fs = std::filesystem;
using Dialog = OCR::ABBYRecognizeDialogWithBlockSelection;

void ForgetPlacement() {
  try {
    Common::Settings::GetRoot(Common::Settings::Keys::SettingsPath)->DeleteChild(L"Dialogs");
  } catch (const Common::WinEx&) {}
}

std::shared_ptr<Core::Image> GreyImage() {
  auto image = std::make_shared<Core::Image>(60, 30, 8, Core::ColorSpaceDeviceGray::Instance());
  std::fill_n(image->GetData(Core::Image::kWrite), image->GetDataSize(), std::uint8_t{200});
  return image;
}

TEST(RecognizeBlockSelectionDialogTest, TheExchangeRunsOnOpeningAndOnRecognizeButNotOnCancel) {
  ForgetPlacement();
  for (const bool recognize : {true, false}) {
    SCOPED_TRACE(recognize ? "Recognize" : "closed");
    Dialog dialog;
    int exchanges = 0;
    int exchangesWhenShown = -1;
    boost::signals2::scoped_connection connection = dialog.dataExchanged.connect([&] {
      ++exchanges;
      EXPECT_EQ(dialog.GetViewer(), &dialog.Viewer());
    });
    KeloTest::ScriptedResponder responder;
    std::wstring caption, button;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      exchangesWhenShown = exchanges;
      caption = d.Title();
      button = d.ItemText(Dialog::kRecognizeId);
      if (recognize) {
        d.Click(Dialog::kRecognizeId);
      } else {
        KeloTest::CloseWindow(d);
      }
    });
    EXPECT_EQ(dialog.DoModal(), recognize ? 1 : 2);
    EXPECT_EQ(exchangesWhenShown, 1);
    EXPECT_EQ(exchanges, recognize ? 2 : 1);
    EXPECT_EQ(caption, L"Kelo PDF 5 - Manual Recognize");
    EXPECT_EQ(button, L"Recognize");
  }
}

TEST(RecognizeBlockSelectionDialogTest, ItReopensWithItsSizeAndPlaceAndItsViewerFollowsTheEdges) {
  ForgetPlacement();
  Math::RECT smallest, viewer, button;
  Math::RECT placed;
  {
    Dialog dialog;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      smallest = d.ClientRect();
      viewer = d.ItemRect(Dialog::kViewerId);
      button = d.ItemRect(Dialog::kRecognizeId);
      // The user enlarges the dialog by 120 x 90 and moves it.
      d.SetClientSize(smallest.right + 120, smallest.bottom + 90);
      d.MoveTo(37, 41);
      KeloTest::ProcessEvents();
      placed = d.WindowRect();
      const Math::RECT grownViewer = d.ItemRect(Dialog::kViewerId);
      EXPECT_EQ(grownViewer, (Math::RECT{viewer.left, viewer.top, viewer.right + 120, viewer.bottom + 90}));
      const Math::RECT movedButton = d.ItemRect(Dialog::kRecognizeId);
      EXPECT_EQ(movedButton, (Math::RECT{button.left + 120, button.top + 90, button.right + 120, button.bottom + 90}));
      KeloTest::CloseWindow(d);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
  }
  EXPECT_GT(viewer.right - viewer.left, button.right - button.left);
  {
    Dialog dialog;
    KeloTest::ScriptedResponder responder;
    responder.Dialog([&](Platform::Ui::Dialog& d) {
      const Math::RECT client = d.ClientRect();
      EXPECT_EQ(client.right, smallest.right + 120);
      EXPECT_EQ(client.bottom, smallest.bottom + 90);
      EXPECT_EQ(d.WindowRect().left, placed.left);
      EXPECT_EQ(d.WindowRect().top, placed.top);
      EXPECT_EQ(d.ItemRect(Dialog::kRecognizeId).right, button.right + 120);
      // Never smaller than the layout.
      d.SetClientSize(50, 40);
      KeloTest::ProcessEvents();
      EXPECT_GE(d.ClientRect().right, smallest.right);
      EXPECT_GE(d.ClientRect().bottom, smallest.bottom);
      d.Click(Dialog::kRecognizeId);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
  }
}

// The program's windows of the flows, over the test's documents.
struct Program {
  Program()
      : registry([this] { return Documents::DocumentController::Create(ui, environment); }),
        files(ui, registry, windows, environment),
        recognize(OCR::ProgramRecognizeDialogUi(nullptr, files, ui)) {}

  DocumentTest::FakeUi ui;
  DocumentTest::WindowLog log;
  DocumentTest::RecordingWindows windows{log};
  Documents::DocumentEnvironment environment;
  Documents::DocumentRegistry registry;
  Documents::FileOpenManager files;
  OCR::RecognizeDialogUi recognize;
};

TEST(ProgramRecognizeDialogUiTest, TheBlockSelectionShowsTheHeldPageAndHandsItsBlocksBack) {
  ForgetPlacement();
  Program program;
  // As the engine adapter: the first exchange shows the page, the second takes the blocks.
  std::vector<Platform::OcrBlock> taken;
  const auto exchange = [&](OCR::IABBYOCRVisualDialog& dialog) {
    OCR::IOCRImageViewer* viewer = dialog.GetViewer();
    ASSERT_NE(viewer, nullptr);
    if (!viewer->HasPage()) {
      viewer->ShowPage(GreyImage(), {{Platform::OcrBlock::Kind::kTable, 2, 3, 40, 20}});
    } else {
      taken = viewer->GetBlocks();
    }
  };
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& dialog = dynamic_cast<Dialog&>(d);
    ASSERT_TRUE(dialog.Viewer().HasPage());
    EXPECT_EQ(dialog.Viewer().View().Blocks().size(), 1u);
    // The user deletes the table and draws nothing: no block is kept.
    dialog.Viewer().View().Select(0);
    dialog.Viewer().View().DeleteSelected();
    d.Click(Dialog::kRecognizeId);
  });
  EXPECT_EQ(program.recognize.selectBlocks(exchange), 1);
  EXPECT_TRUE(taken.empty());
  // Cancel: the page is shown, nothing is taken.
  taken = {{}};
  responder.Dialog([](Platform::Ui::Dialog& d) { KeloTest::CloseWindow(d); });
  EXPECT_EQ(program.recognize.selectBlocks(exchange), 2);
  EXPECT_EQ(taken.size(), 1u);
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(ProgramRecognizeDialogUiTest, TheFlowsMessagesQuestionsAndFileDialogs) {
  Program program;
  KeloTest::ScriptedResponder responder;
  // The image check's question with the flow's own buttons.
  std::wstring asked;
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    asked = dynamic_cast<Message::Dialog&>(box).Text();
    EXPECT_EQ(box.Title(), L"Kelo PDF 5");
    box.Click(7);
  });
  EXPECT_EQ(program.recognize.showMessage(L"Recognize anyway?", {{L"Yes", 6}, {L"No", 7}}, 0x20), 7);
  EXPECT_EQ(asked, L"Recognize anyway?");
  // The locked destination's question: Yes and No.
  responder.Dialog([&](Platform::Ui::Dialog& box) { box.Click(Message::Id::Yes); });
  EXPECT_EQ(program.recognize.recognition.askYesNo(L"The file is in use. Choose another?"), Message::Id::Yes);
  // An engine message from the worker is shown on the GUI thread.
  std::wstring shown;
  responder.Dialog([&](Platform::Ui::Dialog& box) {
    shown = dynamic_cast<Message::Dialog&>(box).Text();
    box.Click(Message::Id::Ok);
  });
  std::thread worker([&] { program.recognize.recognition.showText(L"OCR Engine load error"); });
  worker.join();
  EXPECT_TRUE(KeloTest::WaitUntil([&] { return !shown.empty(); }));
  EXPECT_EQ(shown, L"OCR Engine load error");

  // Save As starts in the suggestion's folder with its name; Cancel gives nothing.
  responder.FileDialogWith([](const Platform::Ui::FileDialogRequest& request) {
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.folder, fs::path("/tmp/scans"));
    EXPECT_EQ(request.fileName, L"Recognize scan.pdf");
    Platform::Ui::FileDialogResult result;
    result.accepted = true;
    result.paths = {"/tmp/scans/chosen.pdf"};
    return result;
  });
  EXPECT_EQ(program.recognize.recognition.savePdf("/tmp/scans/Recognize scan.pdf"), fs::path("/tmp/scans/chosen.pdf"));
  responder.FileDialog({});
  EXPECT_EQ(program.recognize.recognition.savePdf("/tmp/a.pdf"), std::nullopt);
  // The image file: opened with "All images" chosen.
  responder.FileDialogWith([](const Platform::Ui::FileDialogRequest& request) {
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filterIndex, 4);
    EXPECT_EQ(request.filters.size(), 5u);
    Platform::Ui::FileDialogResult result;
    result.accepted = true;
    result.paths = {"/tmp/scan01.png"};
    return result;
  });
  EXPECT_EQ(program.recognize.chooseImageFile(), fs::path("/tmp/scan01.png"));

  // The page range: a typed list gives its pages from 0, Cancel none.
  responder.Dialog([](Platform::Ui::Dialog& d) {
    auto& panel = dynamic_cast<Dialogs::RangeDialogOwner&>(d).RangePanel();
    panel.Click(Dialogs::PagesRangeDialog::RangeChoiceId);
    panel.SetItemText(Dialogs::PagesRangeDialog::RangeTextId, L"1, 5-7");
    d.Click(Platform::Ui::DialogResult::Ok);
  });
  EXPECT_EQ(program.recognize.choosePages(12, 3), (std::vector<int>{0, 4, 5, 6}));
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Platform::Ui::DialogResult::Cancel); });
  EXPECT_EQ(program.recognize.choosePages(12, 3), std::nullopt);
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(ProgramRecognizeDialogUiTest, TheBatchListHandsOverItsFilesInOrderAndCancelGivesNone) {
  Program program;
  KeloTest::ScratchFolder folder;
  const fs::path a = folder.Path() / "a.pdf", b = folder.Path() / "b.pdf";
  KeloTest::WriteFile(a, "%PDF-1.4\n");
  KeloTest::WriteFile(b, "%PDF-1.4\n");
  KeloTest::ScriptedResponder responder;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& list = dynamic_cast<Dialogs::GeneralFileSelectionDialog&>(d);
    list.AddPath(Platform::FromPath(b));
    list.AddPath(Platform::FromPath(a));
    list.UpdateButtons();
    d.Click(Dialogs::GeneralFileSelectionDialog::StartId);
  });
  const auto choice = program.recognize.chooseBatch();
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->files, (std::vector<fs::path>{b, a}));
  responder.Dialog([](Platform::Ui::Dialog& d) { d.Click(Dialogs::GeneralFileSelectionDialog::CancelId); });
  EXPECT_EQ(program.recognize.chooseBatch(), std::nullopt);
  EXPECT_EQ(responder.Remaining(), 0u);
}

TEST(ManualRecognitionOracleTest, ThroughTheProgramsBlockDialogTheEngineReadsOnlyTheBlockTheUserKept) {
  if (!OCR::ABBYOCRImpl::IsEngineInstalled()) {
    GTEST_SKIP() << "Tesseract with its English data is not installed (" << OCR::ABBYOCRImpl::GetEnginePath() << ")";
  }
  for (const char* tool : {"pdftoppm", "pdftotext"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
  }
  ForgetPlacement();
  KeloTest::ScratchFolder folder;
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/ocr/tests/make_ocr_fixtures.py").string(), folder.Path().string()});
  if (made.exitStatus != 0) GTEST_SKIP() << "python3-reportlab writes the fixture: " << made.errors;
  const fs::path base = folder.Path() / "english";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile",
                                             (folder.Path() / "english.pdf").string(), base.string()})
                  .Succeeded());
  const auto image = Core::Image::LoadFromFile(base.string() + ".png");
  ASSERT_TRUE(image);
  image->SetResolution(300, 300);

  Program program;
  // The progress window's part: the run starts, and the flow waits for its phase.
  program.recognize.runProgress = [](OCR::ABBYRecognizeBaseController& controller, const std::function<void()>& start) {
    const bool wasDone = controller.IsDone();
    start();
    if (!wasDone) {
      EXPECT_TRUE(KeloTest::WaitUntil([&] { return controller.IsDone(); }, std::chrono::seconds(60)));
    }
  };
  fs::path result;
  program.recognize.recognition.openTemporary = [&result](const fs::path& path, const std::wstring&) { result = path; };
  KeloTest::ScriptedResponder responder;
  std::size_t laidOut = 0;
  responder.Dialog([&](Platform::Ui::Dialog& d) {
    auto& view = dynamic_cast<Dialog&>(d).Viewer().View();
    laidOut = view.Blocks().size();
    // One text block over the first two lines (baselines 417 and 533 pixels from the top).
    view.SetBlocks({{static_cast<int>(Platform::OcrBlock::Kind::kText), {0, 330, 2480, 580}}});
    d.Click(Dialog::kRecognizeId);
  });
  OCR::CreateRecognizeDialogWithBlockSelection(nullptr, program.recognize)->Recognize(image);
  EXPECT_GT(laidOut, 0u);
  ASSERT_FALSE(result.empty());
  const auto text = KeloTest::RunTool("pdftotext", {result.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  EXPECT_NE(text.output.find("quick brown fox"), std::string::npos) << text.output;
  EXPECT_EQ(text.output.find("Smith"), std::string::npos) << text.output;
  EXPECT_EQ(responder.Remaining(), 0u);
  // The result was handed to this stand-in for the temporary document, whose file it was.
  fs::remove(result);
  OCR::ABBYOCRImpl::Shutdown();
}

}  // namespace
}  // namespace recognize_block_selection_dialog_test
