// The system font table: the first-use build over the machine's fontconfig list and over a small
// fixture folder, a cached lookup, and an uncached one that ends in the closest-name search.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/fonts/system/system_font_table.h"
#include "platform/folder_font_source.h"
#include "platform/fontconfig_source.h"

namespace {

const char* const kFixtureFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/type1/urw-base35/NimbusRoman-BoldItalic.t1",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
};

std::filesystem::path FixtureFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "kelo_system_font_bench";
    std::filesystem::create_directories(path);
    for (const char* file : kFixtureFiles) {
      const auto link = path / std::filesystem::path(file).filename();
      std::error_code error;
      if (std::filesystem::exists(file) && !std::filesystem::exists(link))
        std::filesystem::create_symlink(file, link, error);
    }
    return path;
  }();
  return folder;
}

void BM_BuildFromFontconfig(benchmark::State& state) {
  auto source = std::make_shared<Platform::FontconfigSource>();
  std::size_t entries = 0;
  for (auto _ : state) {
    Core::SystemFontTable table(source);
    entries = table.GetFonts().Entries().size();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildFromFontconfig)->Unit(benchmark::kMillisecond);

void BM_BuildFromFixtureFolder(benchmark::State& state) {
  auto source = std::make_shared<Platform::FolderFontSource>(FixtureFolder());
  std::size_t entries = 0;
  for (auto _ : state) {
    Core::SystemFontTable table(source);
    entries = table.GetFonts().Entries().size();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_BuildFromFixtureFolder)->Unit(benchmark::kMillisecond);

void BM_CachedLookup(benchmark::State& state) {
  const auto& table = Core::InstalledFonts();
  table.Find("Times New Roman", 1);
  for (auto _ : state) benchmark::DoNotOptimize(table.Find("Times New Roman", 1));
}
BENCHMARK(BM_CachedLookup);

void BM_UncachedClosestLookup(benchmark::State& state) {
  const auto& fonts = Core::InstalledFonts().GetFonts();
  for (auto _ : state) benchmark::DoNotOptimize(fonts.Find("Arial-BoldItalicMT", 1));
}
BENCHMARK(BM_UncachedClosestLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
