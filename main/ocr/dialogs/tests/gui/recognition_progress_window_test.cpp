// A document recognition under the program's progress window, offscreen: the window starts the
// page loop once it exists, is titled with the recognition caption and closes when the loop has
// saved the copy.

#include <gtest/gtest.h>

#include "core/engine/engine_services.h"
#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"
#include "main/ocr/dialogs/program_recognize_dialog_ui.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/ui/testing/scripted_responder.h"
#include "platform/wide_path.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace recognition_progress_window_test {
namespace {

namespace fs = std::filesystem;

TEST(RecognitionProgressWindowTest, TheWindowStartsTheLoopAndClosesWhenTheCopyIsSaved) {
  KeloTest::ScratchFolder folder;
  auto source = OcrTest::Open(OcrTest::WritePages(
      folder.Path() / "two.pdf", {"BT /F1 24 Tf 50 300 Td (One) Tj ET", "BT /F1 24 Tf 50 300 Td (Two) Tj ET"}));
  OCR::RecognitionUi ui;
  ui.newDocument = [] { return std::make_unique<KeloTest::OpenDocument>(Core::EngineServices()); };
  std::vector<fs::path> opened;
  ui.loadDocument = [&opened](const fs::path& path) { opened.push_back(path); };
  OCR::RecognizeSettings settings;
  settings.targetPath = Platform::FromPath(folder.Path() / "two-ocr.pdf");
  OCR::ABBYRecognizeDocumentsDialogController controller(settings, true, ui);
  KeloTest::ScriptedResponder responder;
  std::wstring title;
  // The window ends itself: the answer only reads it.
  responder.Dialog([&](Platform::Ui::Dialog& d) { title = d.Title(); });
  OCR::RunRecognitionProgress(
      controller,
      [&] {
        controller.Start(*source, {0, 1});
      },
      nullptr);
  controller.Join();
  EXPECT_EQ(title, L"Kelo PDF 5 - Recognize");
  EXPECT_TRUE(controller.IsDone());
  controller.OpenResult();
  EXPECT_EQ(opened, std::vector<fs::path>{Platform::ToPath(settings.targetPath)});
  EXPECT_EQ(OcrTest::Open(Platform::ToPath(settings.targetPath))->GetPageCount(), 2);
}

}  // namespace
}  // namespace recognition_progress_window_test
