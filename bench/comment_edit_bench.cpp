// A committed property edit to the repainted comment (Google Benchmark), offscreen, on the comments
// fixture (main/annots/tests/make_comments_fixture.py, reportlab and pikepdf) with a 10,000-point
// ink: the stamp's subtype, the square's border width and the ink's line width set through their
// property rows, timed to the end of the next paint of the view at 100 %. MutoolEdit times
// `mutool run` making the same edit, calling update() and drawing the page at 96 dpi, start-up
// included.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/core_view_controller.h"
#include "bench/view_bench_support.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/controls/properties/property.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/application.h"
#include "platform/ui/gui_thread.h"
#include "testing/open_document.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path Folder() {
  static const std::filesystem::path folder = ViewBench::MakeRunFolder("kelo_comment_edit_bench");
  return folder;
}

std::filesystem::path Fixture() {
  static const std::filesystem::path pdf = ViewBench::WriteFixture(
      Folder() / "comments.pdf", KELO_SOURCE_DIR "/main/annots/tests/make_comments_fixture.py", {"10000"});
  return pdf;
}

class DocumentHost : public Annots::GUIAnnotationHost {
 public:
  explicit DocumentHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }

 private:
  Core::Document& document_;
};

struct CommentView {
  CommentView() {
    loaded = document.Load(Fixture());
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    View::DocumentViewParts parts;
    parts.pages = pages;
    managers->Fill(parts.managers);
    controller = std::make_shared<BenchView::CoreController>(pages);
    view = std::make_unique<View::DocumentView>(controller, parts);
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(900, 1100);
    window.Show();
    view->OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(100);
    view->GoToPage(1);
    view->Relayout();
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (!core.IsRendered() && Clock::now() < end) {
      Platform::Ui::GuiThread::ProcessEvents();
      Renderer().WaitUntilIdle(std::chrono::milliseconds(50));
    }
    view->Paint();
  }
  ~CommentView() {
    if (loaded) Renderer().Stop();
  }
  Core::PageRenderer& Renderer() { return dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()); }
  std::shared_ptr<Annots::GUIAnnotation> Find(const std::string& name) {
    auto& annotations =
        dynamic_cast<Core::AnnotationsManager&>(dynamic_cast<Core::Page&>(*document.GetPage(0)).GetAnnotations());
    for (const auto& annotation : annotations.GetMarkups())
      if (annotation && annotation->GetName() == name) return managers->Find(annotation.get());
    return nullptr;
  }

  KeloTest::OpenDocument document{Core::EngineServices()};
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<BenchView::CoreController> controller;
  std::unique_ptr<View::DocumentView> view;
};

std::shared_ptr<Controls::BaseProperty> Row(const Controls::Properties& properties, const std::wstring& name) {
  for (const auto& list : properties.lists)
    for (const auto& group : list->groups)
      for (const auto& property : group->properties)
        if (property->name == name) return property;
  return nullptr;
}

// 0 stamp subtype, 1 square border width, 2 ink line width; the value alternates so that each
// edit changes something.
void PropertyEditToPaint(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab and pikepdf writes the fixture");
  CommentView s;
  if (!s.loaded) return state.SkipWithError("the fixture did not open");
  const char* names[] = {"stamp", "square", "ink"};
  const auto object = s.Find(names[state.range(0)]);
  if (!object) return state.SkipWithError("the comment has no on-screen object");
  const auto properties = object->GetProperties();
  const wchar_t* rows[] = {L"IDS_ANNOT_PROPERTIES_SUBTYPE", L"IDS_FORM_PROPERTIES_BORDER_WIDTH",
                           L"IDS_ANNOT_PROPERTIES_LINE_WIDTH"};
  const auto row = Row(*properties, s.host->GetString(rows[state.range(0)]));
  if (!row) return state.SkipWithError("the comment shows no such row");
  int turn = 0;
  for (auto _ : state) {
    ++turn;
    const auto begin = Clock::now();
    if (state.range(0) == 0)
      dynamic_cast<Controls::Property<Controls::EnumList>&>(*row).Set(Controls::EnumList{turn % 2 ? 14 : 0, {}});
    else
      dynamic_cast<Controls::Property<int>&>(*row).Set(turn % 2 ? 3 : 2);
    Platform::Ui::GuiThread::ProcessEvents();
    s.view->Paint();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begin).count());
  }
}
BENCHMARK(PropertyEditToPaint)
    ->ArgNames({"comment"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

constexpr const char* kMutoolScript = R"(var doc = new PDFDocument(scriptArgs[0]);
var page = doc.loadPage(0);
var kind = parseInt(scriptArgs[1]);
var annots = page.getAnnotations();
for (var i = 0; i < annots.length; ++i) {
  var type = annots[i].getType();
  if (kind == 0 && type == "Stamp") { annots[i].setIcon("Completed"); annots[i].update(); }
  if (kind == 1 && type == "Square") { annots[i].setBorder(3); annots[i].update(); }
  if (kind == 2 && type == "Ink") { annots[i].setBorder(3); annots[i].update(); }
}
var pix = page.toPixmap([96 / 72, 0, 0, 96 / 72, 0, 0], DeviceRGB, false, true);
print(pix.getWidth());
)";

void MutoolEdit(benchmark::State& state) {
  if (Fixture().empty()) return state.SkipWithError("python3 with reportlab and pikepdf writes the fixture");
  ViewBench::TimeMutoolScript(state, Folder() / "edit.js", kMutoolScript, Fixture());
}
BENCHMARK(MutoolEdit)
    ->ArgNames({"comment"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ViewBench::RunOffscreen(argc, argv, Folder()); }
