// Times a click on a group's picture in the layers pane up to the first page drawn again at the
// view's 150 % (144 dpi on a 96-dpi screen), offscreen, as medians of the runs: the click switches
// the group and every page's rendering is invalidated, as the program does, and page 1 is drawn
// by the page renderer's workers as the view asks for it. Beside it, pdftoppm of COPY (the file
// with that group switched, as make_layers_fixture.py's "switch" writes it) at -r 108 (150 % of
// 72 dpi) and -r 144 (the same pixels as the view), started and waited for.
// Usage: kelo_layers_bench FILE GROUP COPY [RUNS]   (GROUP: the name of the first such group)

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/controls/trees/tree_view_controller.h"
#include "main/panes/layers/layers_tree_view.h"
#include "main/ribbon/bar/command_icons.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"

namespace {

constexpr float kZoom = 150.0f;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class EngineDocument : public Core::Document {
 public:
  EngineDocument() : Core::Document(Core::EngineServices()) {}

 protected:
  bool RequestPassword() override { return true; }
};

// Tells the waiting thread that the page's rendering has ended.
class Finished : public Core::IPageRenderingCallback {
 public:
  void BeginRendering() override {}
  void EndRendering() override {
    const std::lock_guard hold(lock_);
    done_ = true;
    ended_.notify_all();
  }
  void Reset() {
    const std::lock_guard hold(lock_);
    done_ = false;
  }
  void Wait() {
    std::unique_lock hold(lock_);
    ended_.wait(hold, [this] { return done_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable ended_;
  bool done_ = false;
};

// Page 1 as the view asks for it at the zoom: prepared for its whole area, drawn by the workers.
bool DrawFirstPage(Core::Document& document, Finished& finished) {
  auto& page = static_cast<Core::Page&>(*document.GetPage(0));
  const Math::Point size = page.GetRotatedSize();
  const Math::Rectangle whole(0.0f, 0.0f, size.x * kZoom / 100.0f, size.y * kZoom / 100.0f);
  static const Graphics::BitmapRenderTarget screen(
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(1, 1), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f),
      Graphics::RuntimeMode::Software);
  if (!page.PrepareRender(screen, kZoom, 0.0f, whole, Graphics::RuntimeMode::Software)) return false;
  finished.Reset();
  dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()).Enqueue(page, &finished);
  finished.Wait();
  return true;
}

// pdftoppm of the first page at `dpi` into `folder`, timed from start to exit; negative on failure.
double Pdftoppm(const std::string& copy, int dpi, const std::string& out) {
  const auto program = Platform::FindProgram("pdftoppm");
  if (!program) return -1;
  const auto start = std::chrono::steady_clock::now();
  const auto ran = Platform::RunProgram(
      *program, {"-r", std::to_string(dpi), "-f", "1", "-l", "1", "-png", "-singlefile", copy, out});
  return ran.exitStatus == 0 ? MillisecondsSince(start) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Platform::Ui::Application application(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: kelo_layers_bench FILE GROUP COPY [RUNS]\n");
    return 2;
  }
  const std::wstring group = Common::Utf8ToWide(argv[2]);
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
  std::vector<double> clicks;
  for (int run = 0; run < runs; ++run) {
    EngineDocument document;
    if (!document.Load(argv[1])) {
      std::fprintf(stderr, "kelo_layers_bench: %s does not open\n", argv[1]);
      return 1;
    }
    Finished finished;
    Panes::LayersTreeView::Services services;
    services.document = [&document]() -> Core::Document* { return &document; };
    services.layersSwitched = [&document] {
      for (int index = 0; index < document.GetPageCount(); ++index) document.GetPage(index)->Invalidate();
    };
    services.loadPicture = [](int id, Graphics::SmartBitmap& picture) {
      return Ribbon::CommandIcons::LoadPicture(id, picture);
    };
    Panes::LayersTreeView tree(services);
    tree.GetWindow().Resize(300, 800);
    tree.GetWindow().Show();
    tree.Rebuild();
    Platform::Ui::GuiThread::ProcessEvents();
    // The row of the group, then its picture along the row.
    const std::vector<std::wstring> texts = tree.ShownTexts();
    int row = -1;
    for (std::size_t index = 0; index < texts.size() && row < 0; ++index)
      if (texts[index].size() >= group.size() &&
          texts[index].compare(texts[index].size() - group.size(), group.size(), group) == 0)
        row = static_cast<int>(index);
    if (row < 0) {
      std::fprintf(stderr, "kelo_layers_bench: no group %s\n", argv[2]);
      return 1;
    }
    const int y = row * tree.GetMetrics().rowHeight + tree.GetMetrics().rowHeight / 2;
    Math::IntegerPoint picture{-1, y};
    for (int x = 0; x < 300 && picture.x < 0; ++x)
      if (tree.HitTest({x, y}).flags & TreeHit::OnImage) picture.x = x + 2;
    // The page as it was before the click, drawn and shown.
    if (picture.x < 0 || !DrawFirstPage(document, finished)) {
      std::fprintf(stderr, "kelo_layers_bench: the group's picture or the page cannot be reached\n");
      return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    Platform::Ui::InputEvent event;
    event.kind = Platform::Ui::InputKind::ButtonDown;
    event.button = Platform::Ui::MouseButton::Left;
    event.position = picture;
    tree.HandleInput(event);
    event.kind = Platform::Ui::InputKind::ButtonUp;
    tree.HandleInput(event);
    DrawFirstPage(document, finished);
    clicks.push_back(MillisecondsSince(start));
    if (tree.ShownTexts()[static_cast<std::size_t>(row)].find(L"[2] ") == std::wstring::npos) {
      std::fprintf(stderr, "kelo_layers_bench: the click did not switch the group on\n");
      return 1;
    }
  }
  std::vector<double> at108, at144;
  const std::string out = std::string(argv[3]) + "-drawn";
  for (int run = 0; run < runs; ++run) {
    at108.push_back(Pdftoppm(argv[3], 108, out));
    at144.push_back(Pdftoppm(argv[3], 144, out));
  }
  std::remove((out + ".png").c_str());
  std::printf(
      "layer click to page 1 drawn again at 150 %%: %.1f ms\npdftoppm -r 108 of the switched copy: %.1f ms\n"
      "pdftoppm -r 144 of the switched copy: %.1f ms\n(medians of %d)\n",
      Median(clicks), Median(at108), Median(at144), runs);
  return 0;
}
