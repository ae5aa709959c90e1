// Typing at page scale: one character typed into the middle of a 5,000-character text block, as
// the view types each key (its undo outside the timing); the first font lookup for a character the
// text's font lacks (installed faces listed, the face turned into an embedded font) beside a
// cached one; and deleting a 50,000-character selection, with the process's peak memory. No
// packaged open tool types into PDF text in place; mutool's structured text of the same page
// gives the scale of reading it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/text_bench_files.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/page_container.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

namespace {

namespace fs = std::filesystem;

// Lines of `perLine` characters (words of five letters), one Tj each, on one tall page. The text
// builder makes each line a block of its own; one line of every character is one block.
fs::path CharactersPage(const std::string& name, int characters, int perLine = 60) {
  std::string content = "BT /F1 10 Tf\n";
  const int lines = (characters + perLine - 1) / perLine;
  const int height = 20 + 12 * lines;
  int y = height - 20;
  for (int l = 0; l < lines; ++l, y -= 12) {
    std::string line;
    while (static_cast<int>(line.size()) < perLine) line += line.size() % 6 == 5 ? ' ' : "typed"[line.size() % 6];
    content += "1 0 0 1 72 " + std::to_string(y) + " Tm (" + line + ") Tj\n";
  }
  content += "ET\n";
  return TextBench::WriteOnePage(name, content, height);
}

struct Typing {
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::CCaret* caret = nullptr;
};

Typing Open(const fs::path& file) {
  Typing typing;
  typing.document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  if (!typing.document->Load(file)) return {};
  typing.caret = dynamic_cast<Core::CCaret*>(&typing.document->GetCaret());
  typing.caret->BindPageContainer();
  typing.caret->GetPageContainer().GetTextPage(0);
  return typing;
}

void TypeOneCharacterInABlockOf5000(benchmark::State& state) {
  Typing typing = Open(CharactersPage("kelo_text_typing_5000.pdf", 5000, 5000));
  if (!typing.caret) return state.SkipWithError("the page did not load");
  if (typing.caret->GetPageContainer().GetTextPage(0)->GetTextBlockCount() != 1)
    return state.SkipWithError("the page's text is not one block");
  const Core::PageContainer& pages = typing.caret->GetPageContainer();
  const Core::TextPosition middle = pages.Begin().Advanced(2500);
  for (auto _ : state) {
    typing.caret->SetAnchor(middle);
    typing.caret->SetPosition(middle);
    typing.caret->TypeCharacter(U'x');
    state.PauseTiming();
    typing.document->GetActionHistory().Undo(typing.document.get());
    state.ResumeTiming();
  }
  typing.caret->Detach();
}
BENCHMARK(TypeOneCharacterInABlockOf5000)->Unit(benchmark::kMillisecond);

// A Greek letter for Helvetica text: Nimbus Sans (its alias in Type 1 outlines) has it.
void FindFontForSymbolFirst(benchmark::State& state) {
  Typing typing = Open(CharactersPage("kelo_text_typing_small.pdf", 60));
  if (!typing.caret) return state.SkipWithError("the page did not load");
  for (auto _ : state) {
    state.PauseTiming();
    typing.caret->SetSystemFonts(nullptr);  // a new lookup: nothing remembered
    state.ResumeTiming();
    benchmark::DoNotOptimize(typing.caret->GetFontLookup().FindSystemFontForCharacter({"Helvetica"}, 0, 0, U'\u03b1'));
  }
  typing.caret->Detach();
}
BENCHMARK(FindFontForSymbolFirst)->Unit(benchmark::kMillisecond);

void FindFontForSymbolCached(benchmark::State& state) {
  Typing typing = Open(CharactersPage("kelo_text_typing_small.pdf", 60));
  if (!typing.caret) return state.SkipWithError("the page did not load");
  Core::FontLookup& lookup = typing.caret->GetFontLookup();
  lookup.FindSystemFontForCharacter({"Helvetica"}, 0, 0, U'\u03b1');
  for (auto _ : state) benchmark::DoNotOptimize(lookup.FindSystemFontForCharacter({"Helvetica"}, 0, 0, U'\u03b1'));
  typing.caret->Detach();
}
BENCHMARK(FindFontForSymbolCached)->Unit(benchmark::kMicrosecond);

// 834 blocks of a line each: the deletion joins across blocks too.
void DeleteASelectionOf50000(benchmark::State& state) {
  Typing typing = Open(CharactersPage("kelo_text_typing_50000.pdf", 50000));
  if (!typing.caret) return state.SkipWithError("the page did not load");
  const Core::PageContainer& pages = typing.caret->GetPageContainer();
  for (auto _ : state) {
    const Core::TextPosition start = pages.Begin();
    typing.caret->SetAnchor(start);
    typing.caret->SetPosition(start.Advanced(50000));
    typing.caret->DeleteForward();
    state.PauseTiming();
    typing.document->GetActionHistory().Undo(typing.document.get());
    state.ResumeTiming();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  typing.caret->Detach();
}
BENCHMARK(DeleteASelectionOf50000)->Unit(benchmark::kMillisecond);

// For scale: mutool's structured text of the 5,000-character page (process start included).
void MutoolStructuredText(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  const fs::path page = CharactersPage("kelo_text_typing_5000.pdf", 5000, 5000);
  for (auto _ : state) Platform::RunProgram(*mutool, {"draw", "-F", "stext", "-o", "/dev/null", page.string()});
}
BENCHMARK(MutoolStructuredText)->Unit(benchmark::kMillisecond);

}  // namespace
