// Moving a square annotation with the edit tool (Google Benchmark), offscreen, on the edit-tool
// fixture (main/tools/tests/gui/make_tools_fixture.py, reportlab and pikepdf): the time from the
// mouse-up that ends a 40-pixel drag to the end of the next paint of the view, at 100 % and 400 %.
// "settled" runs also wait for the renderer to finish the page again and paint once more.
// MutoolSetRect times `mutool run` setting the same Rect on the fixture, updating the square's
// appearance and drawing the page at the same zoom (96 dpi at 100 %), start-up included.
// ImageMoveToPaint and BlockWidthToPaint time the same for an image of fpdf-images-smask.pdf moved
// 40 pixels and for a text line's block (main/tools/tests/gui/make_text_fixture.py) widened and
// narrowed by 40 pixels with its right handle; PdftoppmPage draws those pages at 96 dpi (the
// view's zoom at 100 %), start-up included: the floor of a redraw.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/core_view_controller.h"
#include "bench/view_bench_support.h"
#include "core/annots/annotations/annotation.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/gui_markup_annotations_manager.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/page_content_services.h"
#include "main/tools/transform/text_block_transformer.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "testing/open_document.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = ViewBench::MakeRunFolder("kelo_tools_bench");
  return folder;
}

// The fixture, written once per run; empty when python3 could not write it.
std::filesystem::path Fixture() {
  static const std::filesystem::path pdf =
      ViewBench::WriteFixture(Folder() / "tools.pdf", KELO_SOURCE_DIR "/main/tools/tests/gui/make_tools_fixture.py");
  return pdf;
}

using ViewBench::DocumentHost;
using ViewBench::ProgramHost;

// The fixture in a 1200 × 1000 view with the edit tool, the square in sight at `zoom`.
struct EditView {
  explicit EditView(float zoom, const std::filesystem::path& pdf = Fixture()) {
    loaded = document.Load(pdf);
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host), host);
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.tools = tools;
    parts.host = std::make_shared<ProgramHost>();
    managers->Fill(parts.managers);
    controller = std::make_shared<BenchView::CoreController>(pages);  // the view holds it weakly
    view = std::make_unique<View::DocumentView>(controller, parts);
    tools->SetView(view.get());
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(1200, 1000);
    window.Show();
    view->OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(zoom);
    view->GoToPage(1);
    view->Relayout();
    view->SetTool(View::DocumentView::kEdit);
    // Scrolled, when the square lies below the client, so that its centre is 300 pixels below the top.
    const int below = static_cast<int>(view->PageToView(0, Math::Point(150, 530), true).y) - 300;
    if (below > 500) {
      const int position = window.GetScrollInfo(Platform::Ui::ScrollBar::Vertical).position + below;
      view->OnScroll(Platform::Ui::ScrollBar::Vertical, Platform::Ui::ScrollCode::ThumbTrack, position);
      view->OnScroll(Platform::Ui::ScrollBar::Vertical, Platform::Ui::ScrollCode::EndScroll, position);
    }
    // The page's annotations come to the managers once the page has been rendered.
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!core.IsRendered() && Clock::now() < end) {
      Platform::Ui::GuiThread::ProcessEvents();
      Renderer().WaitUntilIdle(std::chrono::milliseconds(50));
    }
    Settle();
  }
  ~EditView() {
    if (loaded) Renderer().Stop();
  }
  Core::PageRenderer& Renderer() { return dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()); }
  void Settle() {
    Platform::Ui::GuiThread::ProcessEvents();
    Renderer().WaitUntilIdle(std::chrono::seconds(30));
    view->Paint();
  }
  void Send(Platform::Ui::InputKind kind, const Math::IntegerPoint& at) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = at;
    if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
    view->OnInput(event);
  }
  float SquareLeft() {
    for (const auto& object : managers->shape->GetObjects())
      if (object->GetCoreAnnotation()->GetKind() == Core::Annotation::kSquare) return object->GetRect().left;
    return NAN;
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

// Each iteration drags the square 40 pixels, right and back again by turns; only the release and
// what follows it is timed.
void ReleaseToPaint(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab and pikepdf writes the fixture");
  const float zoom = static_cast<float>(state.range(0));
  const bool settle = state.range(1) != 0;
  EditView s(zoom);
  if (!s.loaded) return state.SkipWithError("the fixture did not open");
  const float start = s.SquareLeft();
  float x = 150;
  int direction = 1;
  for (auto _ : state) {
    using Platform::Ui::InputKind;
    const Math::Point p = s.view->PageToView(0, Math::Point(x, 530), true);
    const Math::IntegerPoint from{static_cast<int>(p.x), static_cast<int>(p.y)};
    const Math::IntegerPoint to{from.x + 40 * direction, from.y};
    s.Send(InputKind::MouseMove, from);
    s.Send(InputKind::ButtonDown, from);
    s.Send(InputKind::MouseMove, {from.x + 20 * direction, from.y});
    s.Send(InputKind::MouseMove, to);
    const auto begin = Clock::now();
    s.Send(InputKind::ButtonUp, to);
    Platform::Ui::GuiThread::ProcessEvents();
    s.view->Paint();
    if (settle) {
      s.Renderer().WaitUntilIdle(std::chrono::seconds(30));
      s.view->Paint();
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    x = s.view->ViewToPage(0, Math::Point(static_cast<float>(to.x), static_cast<float>(to.y)), true).x;
    direction = -direction;
    s.Settle();
  }
  // A drag that moved nothing would time nothing: each one is an undo step, and the square has
  // gone and come back.
  const auto steps = static_cast<benchmark::IterationCount>(s.document.GetActionHistory().GetLast() + 1);
  if (std::isnan(start) || steps != state.iterations() || std::fabs(s.SquareLeft() - start) > 20)
    state.SkipWithError("the square did not follow the drags");
}
BENCHMARK(ReleaseToPaint)
    ->ArgNames({"zoom", "settled"})
    ->Args({100, 0})
    ->Args({400, 0})
    ->Args({100, 1})
    ->Args({400, 1})
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same move done by mutool: the square's Rect 15 units right (40 pixels at 200 %), its
// appearance rebuilt, the page drawn at the zoom.
constexpr const char* kMutoolScript = R"(var doc = new PDFDocument(scriptArgs[0]);
var page = doc.loadPage(0);
var scale = parseFloat(scriptArgs[1]) / 100 * 96 / 72;
var annots = page.getAnnotations();
for (var i = 0; i < annots.length; ++i) {
  if (annots[i].getType() == "Square") {
    annots[i].setRect([115, 500, 215, 560]);
    annots[i].update();
  }
}
var pix = page.toPixmap([scale, 0, 0, scale, 0, 0], DeviceRGB, false, true);
print(pix.getWidth());
)";

void MutoolSetRect(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab and pikepdf writes the fixture");
  const auto script = Folder() / "move.js";
  std::ofstream(script) << kMutoolScript;
  const std::string zoom = std::to_string(state.range(0));
  for (auto _ : state) {
    const auto begin = Clock::now();
    const auto ran = Platform::RunProgram(*mutool, {"run", script.string(), Fixture().string(), zoom});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (ran.exitStatus != 0) return state.SkipWithError(("mutool run failed: " + ran.errors).c_str());
  }
}
BENCHMARK(MutoolSetRect)
    ->ArgNames({"zoom"})
    ->Arg(100)
    ->Arg(400)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The text fixture, written once per run; empty when python3 could not write it.
std::filesystem::path TextFixture() {
  static const std::filesystem::path pdf = [] {
    const auto out = Folder() / "text.pdf";
    const auto made = Platform::RunProgram(
        "/usr/bin/python3", {KELO_SOURCE_DIR "/main/tools/tests/gui/make_text_fixture.py", out.string()});
    return made.exitStatus == 0 ? out : std::filesystem::path();
  }();
  return pdf;
}

std::filesystem::path ImageSample() {
  const std::filesystem::path sample = KELO_SOURCE_DIR "/testing/samples/fpdf-images-smask.pdf";
  return std::filesystem::exists(sample) ? sample : std::filesystem::path();
}

// Drags from `at` (page point) by `dx` pixels each iteration, right and back by turns; the release
// and what follows it is timed. `select` runs once before.
void TimedDrags(benchmark::State& state, EditView& s, Math::Point at, bool settle) {
  int direction = 1;
  for (auto _ : state) {
    using Platform::Ui::InputKind;
    const Math::Point p = s.view->PageToView(0, at, true);
    const Math::IntegerPoint from{static_cast<int>(p.x), static_cast<int>(p.y)};
    const Math::IntegerPoint to{from.x + 40 * direction, from.y};
    s.Send(InputKind::MouseMove, from);
    s.Send(InputKind::ButtonDown, from);
    s.Send(InputKind::MouseMove, {from.x + 20 * direction, from.y});
    s.Send(InputKind::MouseMove, to);
    const auto begin = Clock::now();
    s.Send(InputKind::ButtonUp, to);
    Platform::Ui::GuiThread::ProcessEvents();
    s.view->Paint();
    if (settle) {
      s.Renderer().WaitUntilIdle(std::chrono::seconds(30));
      s.view->Paint();
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    at = s.view->ViewToPage(0, Math::Point(static_cast<float>(to.x), static_cast<float>(to.y)), true);
    direction = -direction;
    s.Settle();
  }
  if (s.document.GetActionHistory().GetLast() + 1 != static_cast<int>(state.iterations()))
    state.SkipWithError("a drag recorded no step");
}

void ImageMoveToPaint(benchmark::State& state) {
  if (ImageSample().empty()) return state.SkipWithError("the shared samples are not beside the source");
  EditView s(100, ImageSample());
  if (!s.loaded) return state.SkipWithError("the sample did not open");
  // The first image's middle.
  TimedDrags(state, s, Math::Point(28.35f + 42.5f, 755.49f + 29.0f), state.range(0) != 0);
}
BENCHMARK(ImageMoveToPaint)
    ->ArgNames({"settled"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BlockWidthToPaint(benchmark::State& state) {
  if (TextFixture().empty()) return state.SkipWithError("python3 with reportlab writes the fixture");
  EditView s(100, TextFixture());
  if (!s.loaded) return state.SkipWithError("the fixture did not open");
  // The first line's block selected by a click on its text; its right handle dragged.
  const Math::Point text = s.view->PageToView(0, Math::Point(100, 703), true);
  using Platform::Ui::InputKind;
  s.Send(InputKind::ButtonDown, {static_cast<int>(text.x), static_cast<int>(text.y)});
  s.Send(InputKind::ButtonUp, {static_cast<int>(text.x), static_cast<int>(text.y)});
  auto* block = dynamic_cast<Tools::TextBlockTransformer*>(s.tools->GetTransformer());
  if (!block) return state.SkipWithError("no text block was selected");
  Math::Point handle;
  for (const auto& anchor : block->GetAnchors())
    if (anchor->GetKind() == Tools::Anchor::kRight) handle = anchor->GetPosition();
  TimedDrags(state, s, handle, state.range(0) != 0);
}
BENCHMARK(BlockWidthToPaint)
    ->ArgNames({"settled"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// 0: the image sample, 1: the text fixture.
void PdftoppmPage(benchmark::State& state) {
  const auto pdftoppm = Platform::FindProgram("pdftoppm");
  if (!pdftoppm) return state.SkipWithError("pdftoppm is not installed");
  const auto pdf = state.range(0) == 0 ? ImageSample() : TextFixture();
  if (pdf.empty()) return state.SkipWithError("no input");
  const auto out = (Folder() / "drawn").string();
  for (auto _ : state) {
    const auto begin = Clock::now();
    const auto ran = Platform::RunProgram(*pdftoppm, {"-r", "96", "-singlefile", "-png", pdf.string(), out});
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
    if (ran.exitStatus != 0) return state.SkipWithError("pdftoppm failed");
  }
}
BENCHMARK(PdftoppmPage)
    ->ArgNames({"text"})
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewBench::RunOffscreen(argc, argv, Folder()); }
