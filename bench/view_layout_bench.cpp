// Relayout of a continuous document view over a 5,000-page document: thumb-track scrolling and
// zoom changes. Page sizes come from the document's cached sizes; no page is loaded. The heap
// bytes that the view and the document hold are reported per page.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>

#include "tools/kelo-bench/headless_view.h"

namespace {

// The heap bytes in use, as the C library counts them.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

constexpr int kPages = 5000;

std::vector<Math::Point> MixedSizes() {
  std::vector<Math::Point> sizes;
  sizes.reserve(kPages);
  for (int i = 0; i < kPages; ++i) sizes.emplace_back(i % 7 == 3 ? Math::Point(792, 612) : Math::Point(612, 792));
  return sizes;
}

struct Setup {
  Setup() : controller(std::make_shared<BenchView::SizedController>(MixedSizes())), view(controller, 1, {1200, 900}) {
    view.Relayout();
  }
  std::shared_ptr<BenchView::SizedController> controller;
  BenchView::HeadlessView view;
};

// Dragging the thumb across the whole column: one relayout per position.
void BM_ThumbTrackRelayout(benchmark::State& state) {
  Setup setup;
  auto& manager = setup.view.GetPageManager();
  const int end = static_cast<int>(manager.GetLayoutState().GetHeight()) - 900;
  int position = 0;
  for (auto _ : state) {
    position = (position + 7919) % end;
    manager.VerticalScroll(manager.GetLayoutState().GetScrollY(), position, View::LayoutState::kThumbTrack);
    setup.view.Relayout();
    benchmark::DoNotOptimize(manager.GetPlacedPageCount());
  }
}
BENCHMARK(BM_ThumbTrackRelayout)->Unit(benchmark::kMicrosecond);

// Zooming in and out by the zoom steps in the middle of the document.
void BM_ZoomRelayout(benchmark::State& state) {
  Setup setup;
  setup.view.GoToPage(kPages / 2);
  bool in = true;
  for (auto _ : state) {
    in ? setup.view.ZoomIn() : setup.view.ZoomOut();
    if (setup.view.GetZoom() >= 400) in = false;
    if (setup.view.GetZoom() <= 50) in = true;
    benchmark::DoNotOptimize(setup.view.GetCurrentPage());
  }
}
BENCHMARK(BM_ZoomRelayout)->Unit(benchmark::kMicrosecond);

// The heap that a document of cached sizes and its laid-out view hold, per page.
void BM_HeapPerPage(benchmark::State& state) {
  for (auto _ : state) {
    const long long before = HeapInUse();
    auto setup = std::make_unique<Setup>();
    const long long held = HeapInUse() - before;
    state.counters["bytes_per_page"] = static_cast<double>(held) / kPages;
    state.counters["placed_pages"] = setup->view.GetPageManager().GetPlacedPageCount();
  }
}
BENCHMARK(BM_HeapPerPage)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
