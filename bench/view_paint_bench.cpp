// The document view's paint while the user drags the scroll bar's thumb through a 1,000-page
// document, and while the page-flip book turns through it tick by tick, (Letter pages, as `qpdf --empty --pages` makes
// from a Letter file), offscreen. The page pictures come from a stand-in renderer that "renders" at once into a bitmap
// per page and drops it when the view's rendering budget releases the page, so the paint costs what it costs with real
// pictures in the cache. Reports the time per painted frame and the peak resident memory.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/core_view_controller.h"
#include "core/document/document/document.h"
#include "core/page/render/page_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/render_target.h"
#include "main/document/program/program_document_services.h"
#include "main/view/flipper/flipper_view.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/rulers/core_view_rulers.h"
#include "main/view/window/document_view.h"
#include "platform/manual_timer_service.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "testing/open_document.h"

namespace {

constexpr int kPages = 1000;

// Peak resident set of the process in KiB (VmHWM).
double PeakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

class RenderedDocument : public View::ViewDocument, public View::ViewPageSource {
 public:
  class Page : public View::ViewPage {
   public:
    Page(RenderedDocument& owner, int index) : owner_(owner), index_(index) {}
    void RequestRender(Graphics::RenderTarget&, float zoom, float, const Math::Rectangle&,
                       std::shared_ptr<View::PageRenderingNotification>) override {
      owner_.Render(index_, zoom);
    }
    void Render(Graphics::RenderTarget& target, float, float, const Math::Rectangle&,
                const Math::Point& origin) override {
      const auto found = owner_.pictures_.find(index_);
      if (found == owner_.pictures_.end()) return;
      target.PushState();
      target.TranslateTransform(origin.x, origin.y);
      target.DrawBitmap(found->second, 1.0f);
      target.PopState();
    }
    bool IsLoaded() const override { return true; }

   private:
    RenderedDocument& owner_;
    int index_;
  };

  bool IsLoaded() const override { return true; }
  int GetPageCount() const override { return kPages; }
  Math::Point GetPageSize(int index) const override { return HasPage(index) ? Math::Point(612, 792) : Math::Point(); }
  Math::Rectangle GetCropBox(int index) const override {
    return HasPage(index) ? Math::Rectangle(0.0f, 792.0f, 612.0f, 0.0f) : Math::Rectangle();
  }
  int GetPageRotate(int) const override { return 0; }
  bool HasPageLabels() const override { return false; }
  std::wstring GetPageLabel(int) const override { return {}; }
  std::string GetPageLayout() const override { return {}; }
  int FindPageByObject(const Core::PDFObjectReference&) const override { return -1; }
  void SetPageInView(int, bool) override {}
  bool IsPageModified(int) const override { return false; }
  std::uint32_t GetRenderedPixelCount(int index) const override { return pictures_.count(index) ? 612u * 792u : 0u; }
  void ReleaseRenderings(int index) override { pictures_.erase(index); }
  void UnloadPage(int) override {}
  void ReleasePage(int) override {}

  std::shared_ptr<View::ViewPage> GetPage(int index) override {
    return HasPage(index) ? std::make_shared<Page>(*this, index) : nullptr;
  }

  std::size_t CachedPictures() const { return pictures_.size(); }

 private:
  void Render(int index, float zoom) {
    const int width = static_cast<int>(612 * zoom / 100);
    const int height = static_cast<int>(792 * zoom / 100);
    auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>{width, height}, Graphics::PixelFormat::PARGB32,
                                                     96.0f, 96.0f);
    bitmap->ColorFill(nullptr, 0xFFE8E8E8u);
    pictures_[index] = bitmap;
  }

  std::map<int, std::shared_ptr<Graphics::Bitmap>> pictures_;
};

class Controller : public View::ViewDocumentController {
 public:
  explicit Controller(std::shared_ptr<RenderedDocument> document) : document_(std::move(document)) {}
  View::ViewDocument* GetViewDocument() override { return document_.get(); }

 private:
  std::shared_ptr<RenderedDocument> document_;
};

void ThumbTrackPaint(benchmark::State& state) {
  auto document = std::make_shared<RenderedDocument>();
  auto controller = std::make_shared<Controller>(document);
  View::DocumentViewParts parts;
  parts.pages = document;
  View::DocumentView view(controller, parts);
  Platform::Ui::ScrollViewWindow& window = view.GetWindow();
  window.Resize(1000, 800);
  window.Show();
  view.OnInitialUpdate();
  Platform::Ui::GuiThread::ProcessEvents();
  const int last = window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).maximum;
  const int step = static_cast<int>(state.range(0));
  int position = 0;
  std::size_t mostPictures = 0;
  for (auto _ : state) {
    position = position + step > last ? 0 : position + step;
    view.OnScroll(Platform::Ui::ScrollBar::Vertical, Platform::Ui::ScrollCode::ThumbTrack, position);
    view.Paint();
    mostPictures = std::max(mostPictures, document->CachedPictures());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["peak_rss_MiB"] = PeakResidentKiB() / 1024.0;
  state.counters["most_cached_pages"] = static_cast<double>(mostPictures);
}
// Thumb steps of a small drag (200 pixels) and of a fast one (a page and a half per frame).
BENCHMARK(ThumbTrackPaint)->Arg(200)->Arg(1200)->Unit(benchmark::kMillisecond);

// Both rulers, the corner box and 20 guides (10 of each orientation) over a 1920 x 1080 view at
// 100 %, with the label face the view asks for. Argument 0 times an empty paint pass of the same
// target, 1 the rulers without guides, 2 with the guides.
void RulersPaint(benchmark::State& state) {
  const int drawn = static_cast<int>(state.range(0));
  View::CoreViewRulers rulers(nullptr, 96.0f);
  rulers.SetStyle(0xFFE6E6E6u, L"Tahoma");
  const Math::Point client(1920.0f, 1080.0f);
  const Math::Rectangle page(552.0f, 23.0f, 552.0f + 816.0f, 23.0f + 1056.0f);
  rulers.Update(client, page, page, 100.0f);
  for (int i = 0; i < (drawn == 2 ? 10 : 0); ++i) {
    const float at = 100.0f + 90.0f * static_cast<float>(i);
    rulers.OnButtonDown(Math::Point(400.0f, 10.0f));
    rulers.OnButtonUp(Math::Point(400.0f, at));
    rulers.OnButtonDown(Math::Point(10.0f, 400.0f));
    rulers.OnButtonUp(Math::Point(at + 500.0f, 400.0f));
  }
  rulers.Update(client, page, page, 100.0f);
  std::shared_ptr<Graphics::Bitmap> bitmap(
      new Graphics::Bitmap(Graphics::Size<int>(1920, 1080), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f));
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  for (auto _ : state) {
    target.BeginPaint();
    if (drawn) rulers.Draw(target);
    target.EndPaint();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["guides"] = static_cast<double>(rulers.GetRulers().GetGuides().size());
}
BENCHMARK(RulersPaint)->Arg(0)->Arg(1)->Arg(2)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// The same drag over a real file (KELO_VIEW_BENCH_FILE, e.g. 1,000 pages made with
// `qpdf --empty --pages`) with the program's engine: the core page renderer fills the pictures on
// its workers. "paint" frames only paint (pictures arrive later); "settled" frames also wait for
// the renderer to finish the shown pages and paint again, the cost of a frame with its pictures.
void ThumbTrackPaintRendered(benchmark::State& state) {
  const char* path = std::getenv("KELO_VIEW_BENCH_FILE");
  if (!path) return state.SkipWithError("KELO_VIEW_BENCH_FILE names no file");
  KeloTest::OpenDocument document{Documents::ProgramDocumentServices()};
  document.Load(path);
  auto& renderer = dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer());
  auto pages = std::make_shared<View::CoreDocumentPages>(document);
  auto controller = std::make_shared<BenchView::CoreController>(pages);
  View::DocumentViewParts parts;
  parts.pages = pages;
  {
    View::DocumentView view(controller, parts);
    Platform::Ui::ScrollViewWindow& window = view.GetWindow();
    window.Resize(1000, 800);
    window.Show();
    view.OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    const int last = window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).maximum;
    const int step = static_cast<int>(state.range(0));
    const bool settle = state.range(1) != 0;
    int position = 0;
    std::size_t mostBytes = 0;
    for (auto _ : state) {
      position = position + step > last ? 0 : position + step;
      view.OnScroll(Platform::Ui::ScrollBar::Vertical, Platform::Ui::ScrollCode::ThumbTrack, position);
      view.Paint();
      if (settle) {
        renderer.WaitUntilIdle(std::chrono::seconds(30));
        view.Paint();
      }
      mostBytes = std::max(mostBytes, renderer.GetRenderingBudget().GetBytes());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["peak_rss_MiB"] = PeakResidentKiB() / 1024.0;
    state.counters["most_unloaded_picture_MiB"] = static_cast<double>(mostBytes) / (1024.0 * 1024.0);
    state.counters["pages"] = document.GetPageCount();
  }
  renderer.Stop();
}
BENCHMARK(ThumbTrackPaintRendered)
    ->ArgNames({"step", "settled"})
    ->Args({200, 0})
    ->Args({1200, 0})
    ->Args({200, 1})
    ->Args({1200, 1})
    ->Unit(benchmark::kMillisecond);

// The page-flip book turning through the document, 50 pages per animated turn, one animation tick
// (100 ms of the manual timer service) and one paint per iteration; back to the first spread at
// the end. With KELO_VIEW_BENCH_FILE the engine renders a real file ("settled" frames wait for
// the shown pages' pictures and paint again), else the stand-in renderer draws the pictures.
void FlipTurnPaint(benchmark::State& state) {
  const auto timers = std::make_shared<Platform::ManualTimerService>();
  const auto previous = Platform::TimerService::Install(timers);
  const char* path = std::getenv("KELO_VIEW_BENCH_FILE");
  const bool real = state.range(0) != 0, settle = state.range(1) != 0;
  if (real && !path) {
    Platform::TimerService::Install(previous);
    return state.SkipWithError("KELO_VIEW_BENCH_FILE names no file");
  }
  std::unique_ptr<KeloTest::OpenDocument> opened;
  std::shared_ptr<View::ViewDocumentController> controller;
  View::DocumentViewParts parts;
  std::shared_ptr<RenderedDocument> stand;
  if (real) {
    opened = std::make_unique<KeloTest::OpenDocument>(Documents::ProgramDocumentServices());
    opened->Load(path);
    auto pages = std::make_shared<View::CoreDocumentPages>(*opened);
    controller = std::make_shared<BenchView::CoreController>(pages);
    parts.pages = pages;
  } else {
    stand = std::make_shared<RenderedDocument>();
    controller = std::make_shared<Controller>(stand);
    parts.pages = stand;
  }
  {
    View::DocumentView view(controller, parts);
    Platform::Ui::ScrollViewWindow& window = view.GetWindow();
    window.Resize(1000, 800);
    window.Show();
    view.OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    view.SetLayout(4);
    View::FlipperView& book = *view.GetFlipperView();
    book.ShowPage(2);
    int turns = 0;
    std::size_t mostKept = 0;
    for (auto _ : state) {
      if (!book.IsAnimating() || book.GetMode() == View::FlipperView::kHint) {
        if (!book.GoToPage(book.GetCurrentPage() + 1 + 50)) book.ShowPage(2);
        ++turns;
      }
      timers->Advance(View::FlipperView::kTickMs);
      view.Paint();
      if (settle && opened) {
        dynamic_cast<Core::PageRenderer&>(*opened->GetPageRenderer()).WaitUntilIdle(std::chrono::seconds(30));
        view.Paint();
      }
      mostKept = std::max(mostKept, book.GetBook().GetKeptPages().size());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["peak_rss_MiB"] = PeakResidentKiB() / 1024.0;
    state.counters["turns"] = turns;
    state.counters["most_kept_pages"] = static_cast<double>(mostKept);
  }
  if (opened) dynamic_cast<Core::PageRenderer&>(*opened->GetPageRenderer()).Stop();
  Platform::TimerService::Install(previous);
}
BENCHMARK(FlipTurnPaint)
    ->ArgNames({"real", "settled"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
