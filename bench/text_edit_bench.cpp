// Undoable text edits at page scale: one compound that removes every word of a 5,000-word page
// (each word's parts, then its separator, last word first, as the editor records a deletion) is
// applied, which takes every word out, and reverted, which puts every word back; then the save
// of the page after such an edit. For scale, qpdf and mutool clean rewriting the same file (process
// start included): no packaged open tool edits PDF text in place, so only the save has a peer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/text_bench_files.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/text/actions/word_action.h"
#include "core/text/actions/word_part_action.h"
#include "core/text/page_container.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWords = 5000;

// Lines of 12 words, one Tj each, 62 lines to a page's column: four pages' worth of lines on one
// tall page, so that it holds every word.
fs::path EditPage() {
  static const fs::path path = [] {
    static const char* const kVocabulary[] = {"every", "word", "of",    "the",  "page",  "goes",
                                              "out",   "and",  "comes", "back", "again", "undone"};
    std::string content = "BT /F1 10 Tf\n";
    float y = 3180;
    std::string line;
    for (int i = 0; i < kWords; ++i) {
      if (!line.empty()) line += ' ';
      line += kVocabulary[i % 12];
      if (i % 12 == 11 || i + 1 == kWords) {
        content += "1 0 0 1 72 " + std::to_string(y) + " Tm (" + line + ") Tj\n";
        y -= 12;
        line.clear();
      }
    }
    content += "ET\n";
    return TextBench::WriteOnePage("kelo_text_edit_bench.pdf", content, 3200);
  }();
  return path;
}

struct Edit {
  std::unique_ptr<KeloTest::OpenDocument> document;
  std::unique_ptr<Core::PageContainer> pages;
  std::unique_ptr<Core::MultipleAction> removal;
  int words = 0;
};

// The document with its blocks built, and the compound (built without being applied).
Edit MakeEdit() {
  Edit edit;
  edit.document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  edit.document->Load(EditPage());
  edit.pages = std::make_unique<Core::PageContainer>(*edit.document);
  Core::Page& page = *edit.pages->GetTextPage(0);
  edit.removal = std::make_unique<Core::MultipleAction>();
  for (int b = page.GetTextBlockCount() - 1; b >= 0; --b) {
    const Core::TextBlock& block = page.GetTextBlock(b);
    for (int p = static_cast<int>(block.GetParagraphCount()) - 1; p >= 0; --p) {
      const Core::Paragraph& paragraph = block.GetParagraph(static_cast<std::size_t>(p));
      for (int w = static_cast<int>(paragraph.GetWordCount()) - 1; w >= 0; --w) {
        const Core::TextPosition at(edit.pages.get(), {0, b, p, w, 0, 0});
        for (int part = static_cast<int>(paragraph.GetWord(static_cast<std::size_t>(w)).GetPartCount()) - 1; part >= 0;
             --part)
          edit.removal->Add(
              std::make_unique<Core::WordPartAction>(Core::TextPosition(edit.pages.get(), {0, b, p, w, part, 0})));
        edit.removal->Add(std::make_unique<Core::WordAction>(at));
        ++edit.words;
      }
    }
  }
  return edit;
}

void BM_RemoveEveryWordApply(benchmark::State& state) {
  Edit edit = MakeEdit();
  for (auto _ : state) {
    edit.removal->Apply(edit.document.get());
    state.PauseTiming();
    edit.removal->Revert(edit.document.get());
    state.ResumeTiming();
  }
  state.counters["words"] = edit.words;
}
BENCHMARK(BM_RemoveEveryWordApply)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

void BM_RemoveEveryWordRevert(benchmark::State& state) {
  Edit edit = MakeEdit();
  for (auto _ : state) {
    state.PauseTiming();
    edit.removal->Apply(edit.document.get());
    state.ResumeTiming();
    edit.removal->Revert(edit.document.get());
  }
  state.counters["words"] = edit.words;
}
BENCHMARK(BM_RemoveEveryWordRevert)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

// The save after an edit that was applied and reverted: the page content is written anew.
void BM_SaveAfterEdit(benchmark::State& state) {
  Edit edit = MakeEdit();
  edit.removal->Apply(edit.document.get());
  edit.removal->Revert(edit.document.get());
  static_cast<Core::Page&>(*edit.document->GetPage(0)).SetModified(true);
  const fs::path target = fs::temp_directory_path() / "kelo_text_edit_bench_saved.pdf";
  for (auto _ : state) {
    Core::SaveContext context;
    if (edit.document->SaveTo(target, false, context) != Core::Document::kSaved) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveAfterEdit)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();

void RunRewrite(benchmark::State& state, const char* tool, std::vector<std::string> args) {
  const auto program = Platform::FindProgram(tool);
  if (!program) {
    state.SkipWithError("the tool is not installed");
    return;
  }
  args.push_back(EditPage().string());
  args.push_back((fs::temp_directory_path() / (std::string("kelo_text_edit_bench_") + tool + ".pdf")).string());
  for (auto _ : state) {
    if (Platform::RunProgram(*program, args).exitStatus != 0) state.SkipWithError("the tool failed");
  }
}

void BM_QpdfRewrite(benchmark::State& state) { RunRewrite(state, "qpdf", {}); }
BENCHMARK(BM_QpdfRewrite)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();

void BM_MutoolCleanRewrite(benchmark::State& state) { RunRewrite(state, "mutool", {"clean"}); }
BENCHMARK(BM_MutoolCleanRewrite)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->UseRealTime();

}  // namespace
