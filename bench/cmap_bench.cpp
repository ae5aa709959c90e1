// CMap loading and lookups (Google Benchmark): the time to parse a predefined CMap file, the heap
// its tables hold once loaded, and reverse lookups per second.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts/cmaps/font_cmap.h"
#include "core/fonts/cmaps/predefined_cmaps.h"

namespace {

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Parses the CMap afresh in each iteration (a new store, so nothing is cached) and reports the
// heap that the loaded CMap and its store hold.
void LoadPredefined(benchmark::State& state, const std::string& name) {
  std::size_t held = 0;
  std::size_t fileSize = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::size_t before = HeapInUse();
    auto store = std::make_unique<Core::PredefinedCMaps>(Core::PredefinedCMaps::DefaultFolders());
    const auto path = store->Locate(name);
    if (path.empty()) {
      state.SkipWithError("CMap not installed");
      return;
    }
    fileSize = std::filesystem::file_size(path);
    state.ResumeTiming();
    const Core::PredefinedCMaps::Entry entry = store->Find(name);
    state.PauseTiming();
    if (!entry.loaded) state.SkipWithError("CMap did not load");
    held = HeapInUse() - before;
    store.reset();
    state.ResumeTiming();
  }
  state.counters["heap_bytes"] = static_cast<double>(held);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileSize));
}

void BM_LoadUniJIS_UCS2_H(benchmark::State& state) { LoadPredefined(state, "UniJIS-UCS2-H"); }
void BM_LoadAdobeJapan1UCS2(benchmark::State& state) { LoadPredefined(state, "Adobe-Japan1-UCS2"); }
BENCHMARK(BM_LoadUniJIS_UCS2_H)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAdobeJapan1UCS2)->Unit(benchmark::kMillisecond);

std::shared_ptr<const Core::FontCMap> Installed(benchmark::State& state, const char* name) {
  auto entry = Core::PredefinedCMaps::Instance().Find(name);
  if (!entry.loaded) state.SkipWithError("CMap not installed");
  return entry.cmap;
}

// Unicode to code over the whole basic plane: the typing path of a font without its own encoding.
void BM_CodeOfUnicode(benchmark::State& state) {
  const auto cmap = Installed(state, "Adobe-Japan1-UCS2");
  if (!cmap) return;
  cmap->GetCodeOfUnicode(u'A');  // the index is built on first use
  char16_t unit = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmap->GetCodeOfUnicode(unit));
    unit = static_cast<char16_t>(unit + 7);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodeOfUnicode);

// CID to code: writing text in a CID font through its Encoding CMap.
void BM_CodeOfCID(benchmark::State& state) {
  const auto cmap = Installed(state, "UniJIS-UCS2-H");
  if (!cmap) return;
  cmap->GetCodeOfCID(1);
  std::int32_t cid = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cmap->GetCodeOfCID(cid));
    cid = (cid + 13) % 23058;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodeOfCID);

// Splitting Shift-JIS text into codes and CIDs: the shown-string path of a Type 0 font.
void BM_SplitShiftJis(benchmark::State& state) {
  const auto cmap = Installed(state, "90ms-RKSJ-H");
  if (!cmap) return;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += (i % 3 == 0) ? std::string("A") : std::string("\x88\x9F\x82\xA0");
  for (auto _ : state) benchmark::DoNotOptimize(cmap->SplitCodes(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitShiftJis);

}  // namespace

BENCHMARK_MAIN();
