// The standard-font records: what 200 standard-font objects cost in peak memory over one (their
// program bytes are shared), the first-use build of the table, and the lookups fonts make.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <memory>
#include <vector>

#include "core/fonts/standard14/standard_fonts.h"
#include "core/fonts/standard14/substitute_program.h"

namespace {

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// What a loaded standard font holds of its record: a shared copy of the description and its own
// 256-entry width table.
struct StandardFontObject {
  std::shared_ptr<Core::FontDescription> description;
  std::array<float, 256> widths{};
};

StandardFontObject MakeObject(int index) {
  const auto& record = Core::StandardFonts::Record(index);
  StandardFontObject object{std::make_shared<Core::FontDescription>(record.Description), {}};
  object.widths.fill(record.Description.MissingWidth);
  if (const auto width = record.FindWidth("space")) object.widths[32] = *width;
  return object;
}

// Registered first and run once: peak RSS only grows, so later benchmarks must not run before it.
void BM_PeakRss200ObjectsOverOne(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<StandardFontObject> objects;
    objects.reserve(200);
    objects.push_back(MakeObject(0));
    const long one = PeakRssKiB();
    for (int i = 1; i < 200; ++i) objects.push_back(MakeObject(i % Core::StandardFonts::kCount));
    const long all = PeakRssKiB();
    benchmark::DoNotOptimize(objects.data());
    state.counters["peak_rss_one_KiB"] = static_cast<double>(one);
    state.counters["peak_rss_200_KiB"] = static_cast<double>(all);
    state.counters["growth_KiB"] = static_cast<double>(all - one);
  }
}
BENCHMARK(BM_PeakRss200ObjectsOverOne)->Iterations(1);

void BM_BuildTable(benchmark::State& state) {
  for (auto _ : state) {
    Core::StandardFonts table{std::filesystem::path(Core::kSubstituteProgramFolder)};
    benchmark::DoNotOptimize(&table);
  }
}
BENCHMARK(BM_BuildTable)->Unit(benchmark::kMillisecond);

void BM_IndexOf(benchmark::State& state) {
  const char* const names[] = {"Times-Roman", "ZapfDingbats", "Arial,Bold", "ABCDEF+Helvetica"};
  for (auto _ : state) {
    for (const char* name : names) benchmark::DoNotOptimize(Core::StandardFonts::IndexOf(name));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_IndexOf);

void BM_AliasIndexOf(benchmark::State& state) {
  const char* const names[] = {"Times", "CourierNew,BoldItalic", "Symbol", "ZapfDingbats"};
  for (auto _ : state) {
    for (const char* name : names) benchmark::DoNotOptimize(Core::StandardFonts::AliasIndexOf(name));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_AliasIndexOf);

// Filling a font's 256-entry width table from the record, one find per glyph.
void BM_FillWidthTable(benchmark::State& state) {
  const auto& record = Core::StandardFonts::Record(0);
  std::vector<std::string> glyphs;
  for (const auto& [name, width] : record.Widths) {
    if (glyphs.size() == 256) break;
    glyphs.push_back(name);
  }
  std::array<float, 256> widths{};
  for (auto _ : state) {
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      widths[i] = record.FindWidth(glyphs[i]).value_or(record.Description.MissingWidth);
    benchmark::DoNotOptimize(widths.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(glyphs.size()));
}
BENCHMARK(BM_FillWidthTable);

}  // namespace

BENCHMARK_MAIN();
