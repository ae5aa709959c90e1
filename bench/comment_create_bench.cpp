// Comments made with the mouse in the view (Google Benchmark), offscreen, on the text-block fixture
// (main/tools/tests/gui/make_text_fixture.py, reportlab): HighlightToPaint times the mouse-up that
// ends a drag of the highlight tool across "alpha bravo" to the end of the next paint at 100 %;
// InkToPaint times the mouse-up that ends a 2,000-point stroke of the pencil, through the commit of
// its ink annotation (the pencil's two-second wait left out) to the end of the next paint. Each
// creation is undone between iterations. MutoolCreate times `mutool run` making the same
// annotation, calling update() and drawing the page at 96 dpi, start-up included.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/core_view_controller.h"
#include "bench/view_bench_support.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "testing/open_document.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kInkPoints = 2000;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = ViewBench::MakeRunFolder("kelo_comment_create_bench");
  return folder;
}

std::filesystem::path Fixture() {
  static const std::filesystem::path pdf =
      ViewBench::WriteFixture(Folder() / "text.pdf", KELO_SOURCE_DIR "/main/tools/tests/gui/make_text_fixture.py");
  return pdf;
}

using ViewBench::DocumentHost;
using ViewBench::ProgramHost;

struct CreateView {
  CreateView() {
    loaded = document.Load(Fixture());
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host), host);
    // The pencil's defaults, whatever the user's settings.
    tools->SetPencilSettings(nullptr);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.tools = tools;
    parts.host = std::make_shared<ProgramHost>();
    managers->Fill(parts.managers);
    controller = std::make_shared<BenchView::CoreController>(pages);
    view = std::make_unique<View::DocumentView>(controller, parts);
    tools->SetView(view.get());
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(1000, 1100);
    window.Show();
    view->OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(100);
    view->GoToPage(1);
    view->Relayout();
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!core.IsRendered() && Clock::now() < end) {
      Platform::Ui::GuiThread::ProcessEvents();
      Renderer().WaitUntilIdle(std::chrono::milliseconds(50));
    }
    Settle();
  }
  ~CreateView() {
    if (loaded) Renderer().Stop();
  }
  Core::PageRenderer& Renderer() { return dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()); }
  void Settle() {
    Platform::Ui::GuiThread::ProcessEvents();
    Renderer().WaitUntilIdle(std::chrono::seconds(30));
    view->Paint();
  }
  Math::IntegerPoint At(float x, float y) {
    const Math::Point p = view->PageToView(0, Math::Point(x, y), true);
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  void Send(Platform::Ui::InputKind kind, const Math::IntegerPoint& at) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = at;
    if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
    view->OnInput(event);
  }
  // The creation undone, the page drawn again.
  void Undo() {
    document.GetActionHistory().Undo(&document);
    Settle();
  }

  KeloTest::OpenDocument document{Core::EngineServices()};
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<Tools::EditTools> tools;
  std::shared_ptr<BenchView::CoreController> controller;
  std::unique_ptr<View::DocumentView> view;
};

void HighlightToPaint(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab writes the fixture");
  CreateView s;
  if (!s.loaded) return state.SkipWithError("the fixture did not open");
  using Platform::Ui::InputKind;
  int made = 0;
  for (auto _ : state) {
    s.view->SetTool(View::DocumentView::kHighlight);
    // Half way up the first line, from inside "alpha" to inside "bravo".
    const Math::IntegerPoint from = s.At(73, 704), to = s.At(128, 704);
    const int before = s.document.GetActionHistory().GetCurrent();
    s.Send(InputKind::MouseMove, from);
    s.Send(InputKind::ButtonDown, from);
    s.Send(InputKind::MouseMove, {(from.x + to.x) / 2, from.y});
    s.Send(InputKind::MouseMove, to);
    const auto begin = Clock::now();
    s.Send(InputKind::ButtonUp, to);
    Platform::Ui::GuiThread::ProcessEvents();
    s.view->Paint();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (s.document.GetActionHistory().GetCurrent() == before + 1) {
      ++made;
      s.Undo();
    }
  }
  if (made != state.iterations()) state.SkipWithError("a drag made no highlight");
}
BENCHMARK(HighlightToPaint)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void InkToPaint(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab writes the fixture");
  CreateView s;
  if (!s.loaded) return state.SkipWithError("the fixture did not open");
  using Platform::Ui::InputKind;
  int made = 0;
  for (auto _ : state) {
    s.view->SetTool(View::DocumentView::kPencil);
    // 2,000 distinct pixels in rows across the lower half of the page.
    const Math::IntegerPoint origin = s.At(100, 400);
    const auto point = [&](int i) { return Math::IntegerPoint{origin.x + i % 400, origin.y + (i / 400) * 20 + i % 3}; };
    const int before = s.document.GetActionHistory().GetCurrent();
    s.Send(InputKind::MouseMove, point(0));
    s.Send(InputKind::ButtonDown, point(0));
    for (int i = 1; i < kInkPoints; ++i) s.Send(InputKind::MouseMove, point(i));
    const auto begin = Clock::now();
    s.Send(InputKind::ButtonUp, point(kInkPoints - 1));
    s.tools->PencilCommit();
    Platform::Ui::GuiThread::ProcessEvents();
    s.view->Paint();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (s.document.GetActionHistory().GetCurrent() == before + 1) {
      ++made;
      s.Undo();
    }
  }
  if (made != state.iterations()) state.SkipWithError("a stroke made no ink annotation");
}
BENCHMARK(InkToPaint)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

constexpr const char* kMutoolScript = R"(var doc = new PDFDocument(scriptArgs[0]);
var page = doc.loadPage(0);
if (scriptArgs[1] == "0") {
  var highlight = page.createAnnotation("Highlight");
  highlight.setQuadPoints([[72, 716, 132, 716, 72, 700, 132, 700]]);
  highlight.update();
} else {
  var ink = page.createAnnotation("Ink");
  var stroke = [];
  for (var i = 0; i < 2000; ++i) stroke.push([75 + (i % 400) * 0.75, 392 - Math.floor(i / 400) * 15 - (i % 3) * 0.75]);
  ink.setInkList([stroke]);
  ink.update();
}
var pix = page.toPixmap([96 / 72, 0, 0, 96 / 72, 0, 0], DeviceRGB, false, true);
print(pix.getWidth());
)";

// 0 the highlight, 1 the 2,000-point ink.
void MutoolCreate(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab writes the fixture");
  ViewBench::TimeMutoolScript(state, Folder() / "create.js", kMutoolScript, Fixture());
}
BENCHMARK(MutoolCreate)
    ->ArgNames({"ink"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewBench::RunOffscreen(argc, argv, Folder()); }
