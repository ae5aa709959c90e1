// The page jobs of the workspace on one file, through the code its commands run, for the figures
// beside qpdf and pikepdf (bench/page_jobs_vs_qpdf.sh; run under /usr/bin/time for time and peak
// resident size). Prints pages=N (the pages of the result, or the parts written) ms=T.
//
//   kelo_page_jobs delete-even IN.pdf OUT.pdf    every second page deleted as one step, then saved
//   kelo_page_jobs split IN.pdf FOLDER N         split into parts of N pages written into FOLDER
//   kelo_page_jobs numbers IN.pdf OUT.pdf        "n of t" page numbers on every page, then saved
//   kelo_page_jobs numbers-undo IN.pdf OUT.pdf   the same, undone, redone and undone, then saved
//   kelo_page_jobs snapshot IN.pdf OUT.pdf       the snapshot's PDF answer for a band over pages 1
//                                                and 2 (page units 100 to 400 across, 100 to 300
//                                                up from the bottom), saved

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/document/history/multiple_action.h"
#include "core/document/pages/delete_page_action.h"
#include "core/objects/write/save_context.h"
#include "main/document/controller/document_ui.h"
#include "main/document/edits/history_step.h"
#include "main/document/files/pdf_document.h"
#include "main/document/pages/croped_document_creator.h"
#include "main/document/pages/split_document_manager.h"
#include "main/document/program/program_document_services.h"
#include "main/tools/pages/page_number_inserter.h"

namespace {

namespace fs = std::filesystem;

// No window: every question is answered No, and jobs run on a thread of their own.
class BenchUi : public Documents::DocumentUi {
 public:
  void ShowMessage(const std::wstring&, unsigned) override {}
  int AskYesNoCancel(const std::wstring&) override { return kNo; }
  std::optional<std::wstring> AskPassword(const std::wstring&) override { return std::nullopt; }
  std::optional<fs::path> AskOpenPath() override { return std::nullopt; }
  std::optional<SaveChoice> AskSavePath(const std::map<int, std::wstring>&, const fs::path&, const std::wstring&,
                                        int) override {
    return std::nullopt;
  }
  void RunWithProgress(Core::SaveContext&, const std::wstring&, const std::function<void()>& job) override { job(); }
  void ShellOpen(const fs::path&) override {}
};

std::unique_ptr<Documents::PDFDocument> Load(BenchUi& ui, const fs::path& path) {
  auto document = std::make_unique<Documents::PDFDocument>(ui, Documents::ProgramDocumentServices());
  if (!document->Load(path)) return nullptr;
  document->SetPathName(path);
  return document;
}

bool Save(Documents::PDFDocument& document, const fs::path& out) {
  Core::SaveContext context;
  return document.Save(out, false, context) == Core::Document::kSaved;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc < 4 ||
      (mode != "delete-even" && mode != "split" && mode != "numbers" && mode != "numbers-undo" && mode != "snapshot") ||
      (mode == "split" && argc < 5)) {
    std::fprintf(stderr, "usage: %s delete-even|numbers|numbers-undo|snapshot IN.pdf OUT.pdf | split IN.pdf FOLDER N\n",
                 argv[0]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  BenchUi ui;
  std::unique_ptr<Documents::PDFDocument> document = Load(ui, argv[2]);
  if (!document) {
    std::fprintf(stderr, "%s: does not load\n", argv[2]);
    return 1;
  }
  int pages = 0;
  if (mode == "delete-even") {
    // As the view deletes pages: one group of page deletions, from the last page down.
    auto group = std::make_unique<Core::MultipleAction>();
    for (int page = document->GetPageCount() - 1; page >= 1; --page)
      if (page % 2 == 1) group->Add(std::make_unique<Core::CDelete_Page_Action>(0, page));
    Documents::Edits::ApplyStep(*document, std::move(group));
    if (!Save(*document, argv[3])) return std::fprintf(stderr, "%s: not saved\n", argv[3]), 1;
    pages = document->GetPageCount();
  } else if (mode == "numbers" || mode == "numbers-undo") {
    Tools::PageNumberSettings settings;
    settings.kind = Tools::PageNumberSettings::kOfTotal;
    settings.position = Tools::PageNumberSettings::kBottomRight;
    std::vector<int> all(static_cast<std::size_t>(document->GetPageCount()));
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
    Tools::PageNumberInserter(*document, settings, Documents::Edits::StepRecorder(*document)).InsertIntoPages(all);
    if (mode == "numbers-undo") {
      document->GetActionHistory().Undo(document.get());
      document->GetActionHistory().Redo(document.get());
      document->GetActionHistory().Undo(document.get());
    }
    if (!Save(*document, argv[3])) return std::fprintf(stderr, "%s: not saved\n", argv[3]), 1;
    pages = document->GetPageCount();
  } else if (mode == "snapshot") {
    // As the view's PDF answer: the document copied to a private file, the copy cut to the band.
    Documents::CropRequest request;
    request.path = fs::path(argv[3]).replace_extension(".copy.pdf");
    Core::SaveContext copy;
    if (document->SaveTo(request.path, false, copy) != Core::Document::kSaved) return 1;
    // Left, top, right and bottom in page units, up from the page's bottom.
    for (int page = 0; page < 2; ++page) request.areas[page] = Math::Rectangle(100, 300, 400, 100);
    Documents::CropedDocumentCreator creator(std::move(request), [&ui] {
      return std::make_unique<Documents::PDFDocument>(ui, Documents::ProgramDocumentServices());
    });
    creator.Run();
    std::unique_ptr<Core::Document> result = creator.TakeResult();
    Core::SaveContext context;
    if (!result || result->Save(argv[3], false, context) != Core::Document::kSaved) return 1;
    pages = result->GetPageCount();
    result.reset();
    fs::remove(fs::path(argv[3]).replace_extension(".copy.pdf"));
  } else {
    const int size = std::atoi(argv[4]);
    if (size <= 0) return std::fprintf(stderr, "N must be a positive number\n"), 2;
    std::vector<std::vector<unsigned>> parts;
    for (int page = 0; page < document->GetPageCount(); ++page) {
      if (page % size == 0) parts.emplace_back();
      parts.back().push_back(static_cast<unsigned>(page));
    }
    Documents::SplitDocumentManager::Services services;
    services.makeDocument = [&ui] {
      return std::make_unique<Documents::PDFDocument>(ui, Documents::ProgramDocumentServices());
    };
    services.emptyTemplate = KELO_EMPTY_TEMPLATE;
    services.ask = [](const std::wstring&, const std::vector<Documents::ReplaceFilePrompt::Button>&, unsigned) {
      return Documents::ReplaceFilePrompt::kNo;
    };
    fs::create_directories(argv[3]);
    Documents::SplitDocumentManager split(*document, argv[3], 1, std::move(parts), services);
    split.Run();
    pages = static_cast<int>(split.GetWrittenFiles().size());
  }
  const auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  std::printf("pages=%d ms=%.0f\n", pages, took.count());
  return 0;
}
