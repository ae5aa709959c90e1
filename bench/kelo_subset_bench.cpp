// TrueType subsetting: one face of a large CJK collection (wqy-zenhei's face with bitmap strikes)
// to 100 glyphs, the file read once outside the timing, and the peak RSS of the whole run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "core/fonts/subset/font_subsetter.h"

namespace {

const char* const kCollection = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// Sized before reading, so that the peak RSS holds the file once.
std::vector<std::uint8_t> ReadAll(const char* path) {
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void SubsetFace(benchmark::State& state, const char* face) {
  if (!std::filesystem::exists(kCollection)) {
    state.SkipWithError("fonts-wqy-zenhei is not installed");
    return;
  }
  const std::vector<std::uint8_t> font = ReadAll(kCollection);
  std::vector<std::uint32_t> glyphs;
  for (std::uint32_t g = 0; g < 100; ++g) glyphs.push_back(1000 + g * 97);
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    size = static_cast<std::size_t>(Core::SubsetTrueTypeProgram(face, font, glyphs, out));
    benchmark::DoNotOptimize(out.data());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["subset_bytes"] = static_cast<double>(size);
  state.counters["peak_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
}

void BM_SubsetBitmapFace(benchmark::State& state) { SubsetFace(state, "WenQuanYi Zen Hei Sharp"); }
void BM_SubsetOutlineFace(benchmark::State& state) { SubsetFace(state, "WenQuanYi Zen Hei"); }

BENCHMARK(BM_SubsetBitmapFace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubsetOutlineFace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
