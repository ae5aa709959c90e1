// Batch recognition from the batch file list through the real engine: two scanned PDF files
// found by Add Folder, each recognised beside its source as "Recognize <name>.pdf" (output mode 2),
// holding the known words as pdftotext reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/engine/engine_services.h"
#include "main/dialogs/files/general_file_selection_dialog.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/dialogs/abby_recognize_dialog_controller.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "main/ocr/tests/text_accuracy.h"
#include "platform/child_process.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace batch_recognition_oracle_test {
namespace {

namespace fs = std::filesystem;

TEST(BatchRecognitionOracleTest, TwoScannedFilesAreRecognisedBesideTheirSources) {
  OCR::ABBYOCRImpl::Shutdown();
  OCR::ABBYOCRImpl::SetEngineFactory({});
  if (!OCR::ABBYOCRImpl::IsEngineInstalled()) GTEST_SKIP() << "Tesseract with its English data is not installed";
  for (const char* tool : {"pdftoppm", "pdftotext", "img2pdf"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
  }
  KeloTest::ScratchFolder folder("kelo-batch-ocr-");
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/ocr/tests/make_scanned_fixtures.py").string(), folder.Path().string()});
  if (made.exitStatus != 0)
    GTEST_SKIP() << "python3-reportlab, pdftoppm and img2pdf write the fixtures: " << made.errors;
  const fs::path in = folder / "in";
  fs::create_directories(in / "sub");
  fs::copy_file(folder / "scanned1.pdf", in / "first.pdf");
  fs::copy_file(folder / "scanned1.pdf", in / "sub" / "second.pdf");

  std::vector<std::wstring> messages;
  OCR::RecognizeDialogUi ui;
  ui.recognition.newDocument = [] { return std::make_unique<KeloTest::OpenDocument>(Core::EngineServices()); };
  ui.recognition.showText = [&messages](const std::wstring& text) { messages.push_back(text); };
  ui.showMessage = [&messages](const std::wstring& text, const OCR::RecognizeDialogUi::Buttons&, unsigned) {
    messages.push_back(text);
    return 1;
  };
  // The progress window's part: the run starts, and the dialog waits for it.
  ui.runProgress = [](OCR::ABBYRecognizeBaseController&, const std::function<void()>& start) { start(); };
  ui.openPdf = [](const fs::path& path) -> std::unique_ptr<Core::Document> { return OcrTest::Open(path); };
  ui.chooseBatch = []() -> std::optional<OCR::RecognizeDialogUi::BatchChoice> {
    Dialogs::GeneralFileSelectionDialog dialog;
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return std::nullopt;
    OCR::RecognizeDialogUi::BatchChoice choice;
    for (const std::wstring& file : dialog.GetSelection().files) choice.files.push_back(Platform::ToPath(file));
    choice.outputMode = dialog.GetSelection().outputMode;
    return choice;
  };

  KeloTest::ScriptedResponder responder;
  responder.Dialog([](Platform::Ui::Dialog& d) {
    d.Click(Dialogs::GeneralFileSelectionDialog::AddFolderId);
    d.Click(Dialogs::GeneralFileSelectionDialog::StartId);
  });
  responder.FileDialog({in}).Dialog([](Platform::Ui::Dialog&) {});
  const auto batch = OCR::CreateRecognizeBatchDialog(nullptr, ui);
  ASSERT_TRUE(batch);
  batch->Recognize();
  for (const auto& message : messages) ADD_FAILURE() << Common::WideToUtf8(message);

  const std::string known = KeloTest::ReadFile(folder / "scanned3-1.txt");
  for (const fs::path& output : {in / "Recognize first.pdf", in / "sub" / "Recognize second.pdf"}) {
    SCOPED_TRACE(output.string());
    ASSERT_TRUE(fs::exists(output));
    const auto text = KeloTest::RunTool("pdftotext", {output.string(), "-"});
    ASSERT_TRUE(text.Succeeded()) << text;
    const double accuracy = OcrTest::Accuracy(known, text.output);
    std::cout << output.filename() << " character accuracy " << accuracy << "\n";
    EXPECT_GE(accuracy, 0.99) << text.output;
  }
  OCR::ABBYOCRImpl::Shutdown();
}

}  // namespace
}  // namespace batch_recognition_oracle_test
