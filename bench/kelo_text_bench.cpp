// Laying a text block out again after an edit: a page of 5,000 characters of Helvetica in one
// block (one phrase per word and per space, as the editor holds page text), one character typed
// into a word in the middle, then the whole block laid out again. The goal is well under a 16 ms
// frame. For scale, the same page read once by `mutool draw -F stext` (run by the last benchmark
// when mutool is installed): no packaged open tool reflows PDF text in place.
//
// Building a page's text blocks from its phrases: a page of 10,000 one-word phrases, a paragraph
// of 500 lines (both must grow linearly), every page of a 1,000-page file made with qpdf from a
// sample (beside mutool draw -F stext and pdftotext -bbox-layout reading it once), and the heap a
// parsed page takes per byte of content, without and with its blocks.
//
// Usage: kelo_text_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/text_bench_files.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/text_object.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "tools/kelo-bench/recent_page_resources.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCharacters = 5000;
constexpr float kSize = 10;
constexpr float kWidth = 468;

// A one-page file: lines of about 90 characters of words, one Tj each, the lines of the one
// paragraph ending in a space but the last.
fs::path WritePage() {
  static const char* const kWords[] = {"the",   "quick",   "brown",  "fox",   "jumps",     "over", "lazy", "dogs",
                                       "while", "editors", "reflow", "every", "paragraph", "of",   "page", "text"};
  std::vector<std::string> lines(1);
  std::size_t total = 0;
  for (std::size_t i = 0; total < kCharacters; ++i) {
    std::string word = kWords[i % (sizeof(kWords) / sizeof(kWords[0]))];
    if (lines.back().size() + word.size() > 90) {
      lines.back() += ' ';
      lines.emplace_back();
    }
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    total += word.size() + 1;
  }
  std::string content = "BT /F1 10 Tf\n";
  float y = 760;
  for (const auto& line : lines) {
    content += "1 0 0 1 72 " + std::to_string(y) + " Tm (" + line + ") Tj\n";
    y -= 12;
  }
  content += "ET\n";
  return TextBench::WriteOnePage("kelo_text_bench.pdf", content, 792);
}

// The page's lines as one paragraph of word and space phrases.
Core::TextBlock BuildBlock(Core::TextObject& text) {
  Core::Paragraph paragraph{Core::ParagraphFormat{}};
  std::vector<Core::CPhrase*> lines;
  for (const auto& phrase : text.GetPhrases()) lines.push_back(phrase.get());
  for (Core::CPhrase* rest : lines) {
    while (rest && !rest->GetChars().empty()) {
      const std::size_t space = rest->GetText().find(L' ');
      if (space == std::wstring::npos) {
        auto own = std::shared_ptr<Core::CPhrase>(
            Core::CPhrase::CreateFromText(&text, rest->GetTextState(), rest->GetParams().fillColor, L" "));
        Core::Word word(Core::TrailingSymbol(0, own, nullptr));
        word.InsertPart(0, Core::WordPart(0, rest));
        paragraph.AppendWord(word);
        break;
      }
      Core::CPhrase* gap = rest->SplitAt(space);
      Core::CPhrase* next = gap->GetChars().size() > 1 ? gap->SplitAt(1) : nullptr;
      Core::Word word(Core::TrailingSymbol(gap, 0));
      word.InsertPart(0, Core::WordPart(0, rest));
      paragraph.AppendWord(word);
      rest = next;
    }
  }
  Core::TextBlock block(Math::Point(72, 770), kWidth, 0, false);
  block.AppendParagraph(paragraph);
  block.Layout();
  return block;
}

struct Fixture {
  fs::path path = WritePage();
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::Page* page = nullptr;

  Fixture() {
    document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    document->Load(path);
    page = static_cast<Core::Page*>(document->GetPage(0));
    page->Load();
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BM_LayoutAfterOneTypedCharacter(benchmark::State& state) {
  Fixture& fixture = Shared();
  Core::Page::ContentLock lock(*fixture.page);
  auto* text = static_cast<Core::TextObject*>(lock.GetContent().GetChild(0));
  Core::TextBlock block = BuildBlock(*text);
  Core::Paragraph& paragraph = block.GetParagraph(0);
  Core::WordPart& part = paragraph.GetWord(paragraph.GetWordCount() / 2).GetPart(0);
  const Core::TextChar typed(part.GetPhrase()->GetTextState(), std::string("x"));
  std::size_t characters = 0;
  for (const Core::Symbol* symbol : block.GetSymbols()) characters += symbol->phrase ? 1 : 0;
  for (auto _ : state) {
    part.InsertSymbol(1, typed);
    block.Layout();
    state.PauseTiming();
    part.RemoveSymbol(1);
    block.Layout();
    state.ResumeTiming();
  }
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["lines"] = static_cast<double>(paragraph.GetLineCount());
}
BENCHMARK(BM_LayoutAfterOneTypedCharacter)->Unit(benchmark::kMicrosecond);

// The peer, for scale: mutool reading the page's text once (process start included).
void BM_MutoolStextOnce(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) {
    state.SkipWithError("mutool is not installed");
    return;
  }
  const fs::path path = Shared().path;
  for (auto _ : state) {
    const Platform::ProgramResult result =
        Platform::RunProgram(*mutool, {"draw", "-F", "stext", "-o", "/dev/null", path.string()});
    if (result.exitStatus != 0) state.SkipWithError("mutool failed");
  }
}
BENCHMARK(BM_MutoolStextOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 125 lines of 80 words, one Tj each: 10,000 phrases.
fs::path WriteManyPhrases() {
  std::string content = "BT /F1 5 Tf\n";
  for (int line = 0; line < 125; ++line) {
    for (int word = 0; word < 80; ++word) {
      content += "1 0 0 1 " + std::to_string(20 + word * 7) + " " + std::to_string(770 - line * 6) + " Tm (wd) Tj\n";
    }
  }
  return TextBench::WriteOnePage("kelo_text_bench_phrases.pdf", content + "ET\n", 792);
}

// One paragraph of 500 equal lines at a pitch of 1 in size 1, all baselines in one binade of
// single precision (so that every pitch is the same to the last bit).
fs::path WriteLongParagraph() {
  std::string content = "BT /F1 1 Tf\n";
  for (int line = 0; line < 500; ++line) {
    content += "1 0 0 1 20 " + std::to_string(1020 - line) + " Tm (abcdefgh abcdefgh abcdefgh abcdefgh) Tj\n";
  }
  return TextBench::WriteOnePage("kelo_text_bench_paragraph.pdf", content + "ET\n", 1100);
}

struct BuiltPage {
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::Page* page = nullptr;

  explicit BuiltPage(const fs::path& path) {
    document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    document->Load(path);
    page = static_cast<Core::Page*>(document->GetPage(0));
    page->Load();
  }
};

void CountBlocks(benchmark::State& state, Core::Page& page) {
  std::size_t paragraphs = 0, lines = 0, words = 0;
  for (int b = 0; b < page.GetTextBlockCount(); ++b) {
    const Core::TextBlock& block = page.GetTextBlock(b);
    paragraphs += block.GetParagraphCount();
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      lines += block.GetParagraph(p).GetLineCount();
      words += block.GetParagraph(p).GetWordCount();
    }
  }
  state.counters["blocks"] = page.GetTextBlockCount();
  state.counters["paragraphs"] = static_cast<double>(paragraphs);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["words"] = static_cast<double>(words);
}

// Built again each time: the phrases stay split from the first build, the rest is all redone.
void BM_BuildBlocksOfTenThousandPhrases(benchmark::State& state) {
  BuiltPage built(WriteManyPhrases());
  for (auto _ : state) built.page->BuildTextBlocks();
  CountBlocks(state, *built.page);
}
BENCHMARK(BM_BuildBlocksOfTenThousandPhrases)->Unit(benchmark::kMillisecond);

void BM_BuildBlocksOfA500LineParagraph(benchmark::State& state) {
  BuiltPage built(WriteLongParagraph());
  for (auto _ : state) built.page->BuildTextBlocks();
  CountBlocks(state, *built.page);
}
BENCHMARK(BM_BuildBlocksOfA500LineParagraph)->Unit(benchmark::kMillisecond);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// The heap of a parsed page per byte of its content, then with its blocks built.
void BM_HeapPerContentByte(benchmark::State& state) {
  const fs::path path = WriteManyPhrases();
  const double contentBytes = static_cast<double>(fs::file_size(path));  // the stream is stored plain
  double parsed = 0, withBlocks = 0;
  for (auto _ : state) {
    auto document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
    document->Load(path);
    auto* page = static_cast<Core::Page*>(document->GetPage(0));
    const std::size_t before = HeapInUse();
    page->Load();
    const std::size_t loaded = HeapInUse();
    page->PrepareTextBlocks();
    const std::size_t built = HeapInUse();
    parsed = static_cast<double>(loaded - before) / contentBytes;
    withBlocks = static_cast<double>(built - before) / contentBytes;
  }
  state.counters["heapPerContentByte"] = parsed;
  state.counters["withBlocks"] = withBlocks;
}
BENCHMARK(BM_HeapPerContentByte)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildBlocksOfAThousandPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  std::size_t blocks = 0;
  for (auto _ : state) {
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    // As kelo-bench text does, recent pages keep their fonts loaded for the pages after them.
    KeloBench::RecentPageResources recent(document.GetRepository(), 64);
    blocks = 0;
    for (int i = 0; i < document.GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document.GetPage(i));
      page.PrepareTextBlocks();
      blocks += static_cast<std::size_t>(page.GetTextBlockCount());
      recent.Keep(page);
      page.Unload();
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["blocks"] = static_cast<double>(blocks);
  state.counters["peakRssMB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_BuildBlocksOfAThousandPages)->Unit(benchmark::kMillisecond)->Iterations(5);

// The peers on the same file, once each (process start included).
void RunPeer(benchmark::State& state, const char* tool, std::vector<std::string> args) {
  const fs::path path = TextBench::ThousandPages();
  const auto program = Platform::FindProgram(tool);
  if (path.empty() || !program) {
    state.SkipWithError("the tool, qpdf or the sample is missing");
    return;
  }
  args.push_back(path.string());
  if (std::string(tool) == "pdftotext") args.push_back("/dev/null");
  for (auto _ : state) {
    const Platform::ProgramResult result = Platform::RunProgram(*program, args);
    if (result.exitStatus != 0) state.SkipWithError("the tool failed");
  }
}

void BM_MutoolStextThousandPages(benchmark::State& state) {
  RunPeer(state, "mutool", {"draw", "-F", "stext", "-o", "/dev/null"});
}
BENCHMARK(BM_MutoolStextThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PdftotextBboxLayoutThousandPages(benchmark::State& state) { RunPeer(state, "pdftotext", {"-bbox-layout"}); }
BENCHMARK(BM_PdftotextBboxLayoutThousandPages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
