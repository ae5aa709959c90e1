// Laying a text block out again after an edit: a page of 5,000 characters of Helvetica in one
// block (one phrase per word and per space, as the editor holds page text), one character typed
// into a word in the middle, then the whole block laid out again. The goal is well under a 16 ms
// frame. For scale, the same page read once by `mutool draw -F stext` (run by the last benchmark
// when mutool is installed): no packaged open tool reflows PDF text in place.
//
// Usage: kelo_text_bench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/text_object.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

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
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  std::string file = "%PDF-1.7\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof(entry), "%010zu 00000 n \n", offset);
    file += entry;
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
          std::to_string(xref) + "\n%%EOF\n";
  const fs::path path = fs::temp_directory_path() / "kelo_text_bench.pdf";
  std::ofstream(path, std::ios::binary) << file;
  return path;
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

}  // namespace

BENCHMARK_MAIN();
