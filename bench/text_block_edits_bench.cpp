// Cutting and merging text blocks at page scale, and making a header of repeated page text: a
// selection in the middle of a 5,000-character block split out as its own block, that block merged
// with the next (each undone outside the timing), and a running title extracted from a 500-page
// file (opened outside the timing). mutool's structured text of the same pages gives the scale of
// reading them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/text_bench_files.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/colontitle_text_finder.h"
#include "core/text/page_container.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

namespace {

namespace fs = std::filesystem;

// One block of `characters` (words of five letters), then a short line of its own.
fs::path BlockPage() {
  std::string line;
  while (line.size() < 5000) line += line.size() % 6 == 5 ? ' ' : "split"[line.size() % 6];
  const std::string content = "BT /F1 10 Tf\n1 0 0 1 72 880 Tm (" + line +
                              ") Tj\nET\nBT /F1 10 Tf\n1 0 0 1 72 40 Tm (" + "the next block) Tj\nET\n";
  return TextBench::WriteOnePage("kelo_text_blocks_5000.pdf", content, 900);
}

// `count` pages, each with the same running title at its top and a line of its own below.
fs::path TitledPages(int count) {
  const fs::path path = fs::temp_directory_path() / ("kelo_text_titled_" + std::to_string(count) + ".pdf");
  if (fs::exists(path)) return path;
  std::vector<std::string> contents;
  for (int i = 0; i < count; ++i)
    contents.push_back(
        "BT /F1 12 Tf 72 760 Td (A Running Title Of The Report) Tj ET\nBT /F1 11 Tf 72 600 Td (Body text "
        "of page " +
        std::to_string(i + 1) + ") Tj ET\n");
  return TextBench::WritePages(path.filename().string(), contents);
}

struct Opened {
  std::unique_ptr<KeloTest::OpenDocument> document;
  Core::CCaret* caret = nullptr;
};

Opened Open(const fs::path& file) {
  Opened opened;
  opened.document = std::make_unique<KeloTest::OpenDocument>(Core::EngineServices());
  if (!opened.document->Load(file)) return {};
  opened.caret = dynamic_cast<Core::CCaret*>(&opened.document->GetCaret());
  opened.caret->BindPageContainer();
  opened.caret->GetPageContainer().GetTextPage(0);
  return opened;
}

void SplitInABlockOf5000(benchmark::State& state) {
  Opened opened = Open(BlockPage());
  if (!opened.caret) return state.SkipWithError("the page did not load");
  const Core::PageContainer& pages = opened.caret->GetPageContainer();
  if (pages.GetTextPage(0)->GetTextBlockCount() != 2) return state.SkipWithError("the page's text is not two blocks");
  const Core::TextPosition from = pages.Begin().Advanced(2502);
  const Core::TextPosition to = from.Advanced(10);
  for (auto _ : state) {
    opened.caret->SetAnchor(from);
    opened.caret->SetPosition(to);
    opened.caret->SplitTextBlock();
    state.PauseTiming();
    opened.document->GetActionHistory().Undo(opened.document.get());
    state.ResumeTiming();
  }
  opened.caret->Detach();
}
BENCHMARK(SplitInABlockOf5000)->Unit(benchmark::kMillisecond);

void MergeABlockOf5000WithTheNext(benchmark::State& state) {
  Opened opened = Open(BlockPage());
  if (!opened.caret) return state.SkipWithError("the page did not load");
  const Core::PageContainer& pages = opened.caret->GetPageContainer();
  if (pages.GetTextPage(0)->GetTextBlockCount() != 2) return state.SkipWithError("the page's text is not two blocks");
  const Core::TextPosition from = pages.Begin().Advanced(2500);
  const Core::TextPosition to = pages.Begin().BlockEnd().Advanced(3);
  for (auto _ : state) {
    opened.caret->SetAnchor(from);
    opened.caret->SetPosition(to);
    opened.caret->MergeTextBlocks();
    state.PauseTiming();
    opened.document->GetActionHistory().Undo(opened.document.get());
    state.ResumeTiming();
  }
  opened.caret->Detach();
}
BENCHMARK(MergeABlockOf5000WithTheNext)->Unit(benchmark::kMillisecond);

// Matching every page (loading it and building its blocks), then taking the title out of each.
void ExtractARunningTitleFrom500Pages(benchmark::State& state) {
  const fs::path file = TitledPages(500);
  for (auto _ : state) {
    state.PauseTiming();
    Opened opened = Open(file);
    if (!opened.caret) return state.SkipWithError("the file did not load");
    const Core::TextPosition start = opened.caret->GetPageContainer().Begin();
    const std::vector<std::shared_ptr<Core::ColontitleTextRange>> title = {
        std::make_shared<Core::ColontitleTextPositions>(start, start.BlockEnd())};
    auto& manager = *Core::CoreColontitleMng::Of(*opened.document);
    state.ResumeTiming();
    const std::int32_t kind = manager.GetExtractor().Match(0, {}, title);
    manager.GetExtractor().Apply(manager, kind);
    state.PauseTiming();
    if (kind != Core::AllPages) state.SkipWithError("the title was not found on every page");
    opened.caret->Detach();
    opened = {};
    state.ResumeTiming();
  }
}
BENCHMARK(ExtractARunningTitleFrom500Pages)->Unit(benchmark::kMillisecond);

// For scale: mutool's structured text of the same pages (process start included).
void MutoolStructuredTextOf500Pages(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  const fs::path file = TitledPages(500);
  for (auto _ : state) Platform::RunProgram(*mutool, {"draw", "-F", "stext", "-o", "/dev/null", file.string()});
}
BENCHMARK(MutoolStructuredTextOf500Pages)->Unit(benchmark::kMillisecond);

}  // namespace
