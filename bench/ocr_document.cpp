// Makes a PDF searchable as the recognise-all-pages command does: a copy of every page with its
// images recognised in place, saved after each page. The measured side of
// bench/ocr_document_vs_ocrmypdf.sh.
//
//   kelo_ocr_document IN.pdf OUT.pdf
//
// Exit status 0 when the copy was written whole, 1 when it was not, 2 for bad arguments.

#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "main/ocr/dialogs/abby_recognize_documents_dialog_controller.h"
#include "main/ocr/engine/abby_ocr.h"
#include "platform/wide_path.h"

namespace {

// Opens files that need no password.
class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kelo_ocr_document IN.pdf OUT.pdf\n";
    return 2;
  }
  int status = 1;
  {
    BenchDocument source(Core::EngineServices());
    try {
      source.Load(argv[1]);
    } catch (const std::exception& error) {
      std::cerr << "kelo_ocr_document: " << error.what() << "\n";
      return 2;
    }
    OCR::RecognitionUi ui;
    ui.newDocument = [] { return std::make_unique<BenchDocument>(Core::EngineServices()); };
    ui.showText = [](const std::wstring& text) {
      std::cerr << "kelo_ocr_document: " << Common::WideToUtf8(text) << "\n";
    };
    bool opened = false;
    ui.loadDocument = [&opened](const std::filesystem::path&) { opened = true; };
    OCR::RecognizeSettings settings;
    settings.targetPath = Platform::FromPath(std::filesystem::path(argv[2]));
    OCR::ABBYRecognizeDocumentsDialogController controller(settings, true, ui);
    std::vector<int> pages;
    for (int i = 0; i < source.GetPageCount(); ++i) pages.push_back(i);
    controller.Start(source, pages);
    controller.Join();
    controller.OpenResult();
    status = opened ? 0 : 1;
  }
  OCR::ShutdownEngine();
  return status;
}
