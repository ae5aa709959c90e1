// Costs of the GUI layer that the document view pays often: tasks posted from workers, a Send's
// round trip, and a full repaint of a scroll view (offscreen).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/scroll_view_window.h"

namespace {

using namespace Platform::Ui;

void PostAndDrain(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int ran = 0;
    std::thread worker([&] {
      for (int i = 0; i < tasks; ++i) GuiThread::Post([&ran] { ++ran; });
    });
    worker.join();
    while (ran < tasks) GuiThread::ProcessEvents();
  }
  state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(PostAndDrain)->Arg(1000)->Unit(benchmark::kMicrosecond);

void SendRoundTrip(benchmark::State& state) {
  constexpr int sends = 200;
  for (auto _ : state) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
      for (int i = 0; i < sends; ++i) benchmark::DoNotOptimize(GuiThread::Send([i] { return i; }));
      done = true;
    });
    while (!done) GuiThread::ProcessEvents();
    worker.join();
  }
  state.SetItemsProcessed(state.iterations() * sends);
}
BENCHMARK(SendRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

struct Filler : ScrollViewHandler {
  void OnPaint(PaintSurface& surface, const Math::RECT& dirty) override {
    surface.Fill(dirty, 0xFFFAFAFA);
    surface.Fill({20, 20, surface.Width() - 20, surface.Height() - 20}, 0xFFFFFFFF);
  }
};

void RepaintScrollView(benchmark::State& state) {
  Filler filler;
  ScrollViewWindow window(filler);
  window.Resize(1000, 800);
  window.Show();
  GuiThread::ProcessEvents();
  for (auto _ : state) {
    window.Invalidate();
    window.UpdateNow();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepaintScrollView)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
