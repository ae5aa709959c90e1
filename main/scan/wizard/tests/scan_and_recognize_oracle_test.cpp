// "Scan and recognise" through the real engine: a scanner in code hands over a 300 dpi rendering
// of a reportlab page of known text, and the new document's text layer, read by pdftotext, is
// that text.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>

#include "core/content/images/core_image.h"
#include "core/engine/engine_services.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/text_accuracy.h"
#include "main/scan/tests/fake_scan_source.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace scan_and_recognize_oracle_test {
namespace {

namespace fs = std::filesystem;
using Scanner::ScanData;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The program's recognition of one scanned page into a file, with the windows left out: the
// progress runs in place and nothing is opened.
bool RecognizeInPlace(const std::shared_ptr<Core::Image>& image, const fs::path& output) {
  OCR::RecognizeDialogUi ui;
  ui.recognition.newDocument = [] { return std::make_unique<KeloTest::OpenDocument>(Core::EngineServices()); };
  ui.recognition.showText = [](const std::wstring&) {};
  ui.runProgress = [](OCR::ABBYRecognizeBaseController&, const std::function<void()>& start) { start(); };
  OCR::ABBYRecognizeDialog recognizer(nullptr, std::move(ui));
  recognizer.RecognizeImageToFile(image, output);
  std::error_code error;
  return fs::is_regular_file(output, error);
}

TEST(ScanAndRecognizeOracleTest, AScannedPageOfKnownTextGetsItsTextLayer) {
  OCR::ShutdownEngine();
  OCR::ABBYOCRImpl::SetEngineFactory({});
  if (!OCR::ABBYOCRImpl::IsEngineInstalled())
    GTEST_SKIP() << "Tesseract with its English data is not installed (" << OCR::ABBYOCRImpl::GetEnginePath() << ")";
  for (const char* tool : {"pdftoppm", "pdftotext", "qpdf", "img2pdf"})
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
  KeloTest::ScratchFolder folder;
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/ocr/tests/make_scanned_fixtures.py").string(), folder.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab, pdftoppm and img2pdf write the fixtures)";

  // The transfer's file: the builder removes it once placed.
  const fs::path transfer = folder / "transfer.png";
  fs::copy_file(folder / "scanned3-1.png", transfer);
  const auto image = Core::Image::LoadFromFile(transfer);
  ASSERT_NE(image, nullptr);
  KeloTest::QuietScanHost host;
  host.temporary = folder.Path();
  host.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
  host.recognizer = RecognizeInPlace;
  Scanner::CreateFromScannerManager manager{
      nullptr, host, [&] {
        auto source = std::make_unique<KeloTest::FakeScanSource>();
        source->scanners = {KeloTest::FlatbedInfo("bed")};
        source->files = {{transfer.string(), 300, 300, image->GetWidth(), image->GetHeight()}};
        return source;
      }};
  manager.InitTwain();
  ScanData& data = *manager.GetScanData();
  data.scannerName = "bed";
  data.dpi = 300;
  data.useFileTransfer = true;
  data.recognize = true;
  manager.CreateNewPDFFileBuilder();
  manager.DisableOwner();
  manager.StartAcquisition();
  for (int turn = 0; manager.IsScanning() && turn < 10; ++turn) manager.ProcessMessage(nullptr);
  ASSERT_FALSE(manager.IsScanning());
  EXPECT_EQ(host.recognitions, 1);
  ASSERT_EQ(host.opened.size(), 1u);
  EXPECT_TRUE(KeloTest::QpdfCheck(host.opened[0]));
  const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {host.opened[0].string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  const double accuracy = OcrTest::Accuracy(ReadText(folder / "scanned3-1.txt"), text.output);
  std::cout << "character accuracy " << accuracy << "\n";
  EXPECT_GE(accuracy, 0.98) << text.output;
  OCR::ShutdownEngine();
}

}  // namespace
}  // namespace scan_and_recognize_oracle_test
