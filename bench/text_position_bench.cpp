// Part of kelo_text_bench: walking a 1,000-page document symbol by symbol with text positions
// (NextSymbol), in time and heap allocations per step, beside pdftotext and mutool extracting
// the same document's whole text.
//
// Two walks: the whole document from Begin to End the way a quick find walks it (pages loaded
// and their blocks built as the walk reaches them, left pages unloaded behind it), and the steps
// within pages whose blocks are built already, where a step should allocate nothing.
//
// Allocations are counted by replacing the global operator new of this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/text_bench_files.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/text/page_container.h"
#include "core/text/quick_find_state.h"
#include "core/text/text_position.h"
#include "platform/child_process.h"
#include "testing/open_document.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace text_position_bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, std::uint64_t steps, std::uint64_t allocated, Clock::duration time) {
  const double n = steps ? static_cast<double>(steps) : 1.0;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["nsPerStep"] = static_cast<double>(std::chrono::nanoseconds(time).count()) / n;
  state.counters["allocsPerStep"] = static_cast<double>(allocated) / n;
}

// Begin to End as a quick find walks it: page loads and block builds included.
void BM_NextSymbolWholeDocument(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    KeloTest::OpenDocument document(Core::EngineServices());
    document.Load(path);
    Core::PageContainer pages(document);
    Core::QuickFindState::Instance().SetRunning();
    state.ResumeTiming();
    const std::uint64_t before = allocations.load();
    const auto start = Clock::now();
    std::uint64_t steps = 0;
    for (Core::TextPosition at = pages.Begin(); !at.IsEnd(); at.NextSymbol()) ++steps;
    const auto time = Clock::now() - start;
    const std::uint64_t allocated = allocations.load() - before;
    state.PauseTiming();
    Core::QuickFindState::Instance().ClearRunning();
    Report(state, steps, allocated, time);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NextSymbolWholeDocument)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The steps within each page, its blocks built beforehand (not counted): the cost of a step
// itself.
void BM_NextSymbolWithinBuiltPages(benchmark::State& state) {
  const fs::path path = TextBench::ThousandPages();
  if (path.empty()) {
    state.SkipWithError("qpdf or the sample is missing");
    return;
  }
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(path);
  Core::PageContainer pages(document);
  for (auto _ : state) {
    std::uint64_t steps = 0, allocated = 0;
    Clock::duration time{};
    for (int i = 0; i < pages.GetPageCount(); ++i) {
      Core::Page& page = *pages.GetTextPage(i);
      const Core::TextPosition last = pages.PageEnd(i);
      Core::TextPosition at = pages.PageBegin(i).Normalized();
      if (last.IsEnd() || at.GetPageIndex() != i) continue;
      const std::uint64_t before = allocations.load();
      const auto start = Clock::now();
      for (; at != last; at.NextSymbol()) ++steps;
      time += Clock::now() - start;
      allocated += allocations.load() - before;
      page.Unload();
    }
    Report(state, steps, allocated, time);
  }
}
BENCHMARK(BM_NextSymbolWithinBuiltPages)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The peers extracting the whole text of the same file (process start included).
void RunPeer(benchmark::State& state, const char* tool, const std::vector<std::string>& before,
             const std::vector<std::string>& after) {
  const fs::path path = TextBench::ThousandPages();
  const auto program = Platform::FindProgram(tool);
  if (path.empty() || !program) {
    state.SkipWithError("the tool, qpdf or the sample is missing");
    return;
  }
  std::vector<std::string> args = before;
  args.push_back(path.string());
  args.insert(args.end(), after.begin(), after.end());
  for (auto _ : state) {
    const Platform::ProgramResult result = Platform::RunProgram(*program, args);
    if (result.exitStatus != 0) state.SkipWithError("the tool failed");
  }
}

void BM_PdftotextWholeText(benchmark::State& state) { RunPeer(state, "pdftotext", {}, {"-"}); }
BENCHMARK(BM_PdftotextWholeText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_MutoolTxtWholeText(benchmark::State& state) { RunPeer(state, "mutool", {"draw", "-F", "txt", "-o", "-"}, {}); }
BENCHMARK(BM_MutoolTxtWholeText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace text_position_bench
