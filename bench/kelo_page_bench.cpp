// Loading and unloading pages: every page of a document loaded and unloaded again, one at a time,
// directly and through the page loader thread, with the peak memory and what stays resident
// after the last unload.
//
// The file comes from KELO_PAGE_BENCH_FILE. The 1,000-page file of the closing figures is made
// from one sample with qpdf (copies under different names, so that qpdf does not share them):
//   for i in $(seq 46); do cp truetype-quartz-v13.pdf c$i.pdf; done
//   qpdf --empty --pages c*.pdf -- big.pdf && qpdf big.pdf --pages . 1-1000 -- pages1000.pdf
// The nearest peer run is `qpdf --check pages1000.pdf`, which also reads every page's content.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "core/content/color/color_space.h"
#include "core/content/extgstate/ext_gstate_resource.h"
#include "core/document/document/document.h"
#include "core/fonts/base/font_repository.h"
#include "core/page/page/page.h"
#include "core/page/page/page_loader.h"
#include "core/page/page/page_support.h"

namespace {

long PeakRssKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

long CurrentRssKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

class BenchDocument : public Core::Document {
 public:
  using Core::Document::Document;

 protected:
  bool RequestPassword() override { return true; }
};

std::unique_ptr<BenchDocument> Open(const char* path) {
  Core::DocumentServices services;
  services.resourceFactories[Core::ERK_ColorSpace] = Core::ColorSpace::Factory();
  services.resourceFactories[Core::ERK_ExtGState] = Core::ExtGStateResource::Factory();
  services.resourceFactories[Core::ERK_Font] =
      Core::FontRepository::MakeFactory(std::make_shared<Core::FontRepository>(Core::FontConstructors{}));
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<BenchDocument>(std::move(services));
  document->Load(path);
  return document;
}

const char* BenchFile(benchmark::State& state) {
  const char* path = std::getenv("KELO_PAGE_BENCH_FILE");
  if (!path) state.SkipWithError("KELO_PAGE_BENCH_FILE names no file");
  return path;
}

// Registered first: peak RSS only grows.
void BM_LoadUnloadEveryPageDirectly(benchmark::State& state) {
  const char* path = BenchFile(state);
  if (!path) return;
  auto document = Open(path);
  const long opened = CurrentRssKiB();
  long worstAfterUnload = 0;
  for (auto _ : state) {
    for (int i = 0; i < document->GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document->GetPage(i));
      page.Load();
      page.Unload(true);
      if (i % 50 == 49) worstAfterUnload = std::max(worstAfterUnload, CurrentRssKiB() - opened);
    }
  }
  state.counters["pages"] = document->GetPageCount();
  state.counters["peak_rss_KiB"] = static_cast<double>(PeakRssKiB());
  state.counters["open_rss_KiB"] = static_cast<double>(opened);
  state.counters["max_growth_after_unload_KiB"] = static_cast<double>(worstAfterUnload);
}
BENCHMARK(BM_LoadUnloadEveryPageDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadUnloadEveryPageThroughTheLoader(benchmark::State& state) {
  const char* path = BenchFile(state);
  if (!path) return;
  auto document = Open(path);
  auto* loader = dynamic_cast<Core::PageLoader*>(document->GetPageLoader());
  for (auto _ : state) {
    for (int i = 0; i < document->GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document->GetPage(i));
      page.RequestLoad();
      loader->WaitUntilSettled(page, std::chrono::minutes(1));
      page.Unload(true);
    }
  }
  state.counters["pages"] = document->GetPageCount();
}
BENCHMARK(BM_LoadUnloadEveryPageThroughTheLoader)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenDocument(benchmark::State& state) {
  const char* path = BenchFile(state);
  if (!path) return;
  for (auto _ : state) benchmark::DoNotOptimize(Open(path));
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
