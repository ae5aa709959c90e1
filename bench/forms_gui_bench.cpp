// Form fields filled and designed in the document view (Google Benchmark), offscreen, with the
// hand tool unless said otherwise; each timed span ends with the view's next paint:
//   KeystrokeToPaint   one character typed in the middle of a 5,000-character multiline field,
//                      and the next keystroke (Backspace) taking it out again;
//   TabThroughFields   Tab through 1,000 text fields of one page, each focus painted;
//   CheckBoxClick      a click ticking or unticking a check box;
//   ComboOpen          a click on the drop button of a combo box of 500 options;
//   CreateAndSave      500 text fields made by the text-field tool's clicks, then the save.
// The peers: MutoolKeystrokes (`mutool run` setting the field's value one character longer and
// calling update(), per keystroke over 100 keystrokes, start-up included), MutoolToggle (the check
// box's value set and update() called, start-up included) and ReportlabFields (python3-reportlab
// writing the same 500-field page).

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
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/annots/widgets/gui_choice_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"
#include "main/annots/widgets/view_widget_manager_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/window/document_view.h"
#include "platform/child_process.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/input_event.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Key = Platform::Ui::VirtualKey;

constexpr int kTextLength = 5000;
constexpr int kGridColumns = 20;
constexpr int kGridRows = 50;
constexpr int kComboOptions = 500;
// The reportlab script has its own 500 in range(500); the two must change together for the
// comparison to hold.
constexpr int kNewFields = 500;
constexpr int kMutoolKeystrokes = 100;

// The folder is made on the first call and shared by the generated forms, the scripts and the
// saved files.
std::filesystem::path Folder() {
  static const std::filesystem::path folder = ViewBench::MakeRunFolder("kelo_forms_gui_bench");
  return folder;
}

// The DR entry gives Helv a font, so the name used in the DA strings can be resolved.
const char kFormResources[] =
    "/DA (/Helv 10 Tf 0 g) /DR << /Font << /Helv << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

// One page of `fields` widget dictionaries (objects from 10 on), written to `name`.
std::filesystem::path WriteForm(const std::string& name, const std::vector<std::string>& fields, float height = 792,
                                const std::string& streams = {}) {
  // Object numbers are fixed: 1 to 3 for catalog, page tree and page, 7 and 8 for the looks, 10
  // upwards for the fields. The text of `streams` is never written; being non-empty just asks for
  // the two looks.
  KeloTest::PdfBuilder pdf;
  // The check box's two looks, objects 7 and 8.
  if (!streams.empty()) {
    // The ticked look is a 12-point square centred in a 20-point box; the other one paints
    // nothing.
    pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "0 g 4 4 12 12 re f");
    pdf.AddStream(8, "/Type /XObject /Subtype /Form /BBox [0 0 20 20]", "");
  }
  // One list serves as both /Fields and /Annots, because each field is merged with its widget.
  std::string list;
  for (std::size_t i = 0; i < fields.size(); ++i) list += std::to_string(10 + i) + " 0 R ";
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [" + list + "] " + kFormResources + " >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 " + std::to_string(static_cast<int>(height)) +
                       "] /Annots [" + list + "] >>");
  for (std::size_t i = 0; i < fields.size(); ++i)
    pdf.AddObject(static_cast<int>(10 + i), "<< /Type /Annot /Subtype /Widget /P 3 0 R /F 4 " + fields[i] + " >>");
  // /Size is one above the highest object number: 1,000 fields take 10 to 1009, giving 1010. With
  // no fields it is 10.
  pdf.AddXrefSection("/Size " + std::to_string(10 + fields.size()) + " /Root 1 0 R");
  const auto path = Folder() / name;
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // path is handed out.
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

// A multiline field over most of the page holding 5,000 characters of words.
std::filesystem::path LongTextForm() {
  // Static, so the file is written once per process however many repetitions ask for it.
  static const std::filesystem::path path = [] {
    std::string text;
    while (text.size() < kTextLength) text += "lorem ipsum dolor sit amet ";
    // The phrase has 27 characters; 186 copies make 5,022, cut here to exactly 5,000. It holds no
    // parentheses or backslashes, so it can go into a PDF string unescaped.
    text.resize(kTextLength);
    // /Ff 4096 is the multiline flag.
    return WriteForm("long.pdf",
                     {"/FT /Tx /Ff 4096 /T (notes) /Rect [40 40 572 752] /DA (/Helv 10 Tf 0 g) /V (" + text + ")"});
  }();
  return path;
}

// 1,000 text fields in a grid of 20 columns and 50 rows.
std::filesystem::path GridForm() {
  static const std::filesystem::path path = [] {
    std::vector<std::string> fields;
    for (int row = 0; row < kGridRows; ++row)
      for (int column = 0; column < kGridColumns; ++column) {
        // Fields are 28 points wide in steps of 30, so neighbours stay 2 points apart and the last
        // column ends at 608 on a page of 612.
        const int x = 10 + column * 30;
        // Rows run down from the top: row 0 spans 980 to 997, row 49 spans 49 to 66. A height of
        // 17 in steps of 19 leaves the same gap.
        const int y = 1000 - 20 - row * 19;
        fields.push_back("/FT /Tx /T (f" + std::to_string(row * kGridColumns + column) + ") /Rect [" +
                         std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 28) + " " +
                         std::to_string(y + 17) + "] /DA (/Helv 8 Tf 0 g)");
      }
    return WriteForm("grid.pdf", fields, 1010);
  }();
  return path;
}

// A check box and a combo box of 500 options.
const Math::Point kOnCheckBox(60, 710);
// The combo box spans 100 to 300 across and 600 to 620 up, so this is 15 points in from its right
// edge at half height. Moving the Rect in ButtonsForm means moving this point too.
const Math::Point kOnDropButton(285, 610);
// The check box comes first, which MutoolToggle relies on when it takes widget 0. /Ff 131072 marks
// the choice field as a combo box.
std::filesystem::path ButtonsForm() {
  static const std::filesystem::path path = [] {
    std::string options;
    for (int i = 0; i < kComboOptions; ++i) options += "(option " + std::to_string(i) + ") ";
    return WriteForm(
        "buttons.pdf",
        {"/FT /Btn /T (tick) /Rect [50 700 70 720] /V /Off /AS /Off /MK << /CA (4) >> /DA (/ZaDb 12 Tf 0 g) "
         "/AP << /N << /Yes 7 0 R /Off 8 0 R >> >>",
         "/FT /Ch /Ff 131072 /T (pick) /Rect [100 600 300 620] /DA (/Helv 10 Tf 0 g) /Opt [" + options + "]"},
        792, "looks");
  }();
  return path;
}

// The document in a 1200 × 1000 view fitting the page's width, the page's annotations built.
struct FormView {
  // On failure the constructor returns early with the pointers still null, so callers must test
  // `loaded` before they use anything else.
  explicit FormView(const std::filesystem::path& pdf) {
    loaded = document.Load(pdf);
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<ViewBench::DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host), host);
    // The widget manager comes out of `managers`, so the tools get it in a second step once both
    // exist.
    tools->SetWidgetManager(std::make_shared<Annots::ViewWidgetManagerServices>(*managers->widget));
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.tools = tools;
    parts.host = std::make_shared<ViewBench::ProgramHost>();
    managers->Fill(parts.managers);
    controller = std::make_shared<BenchView::CoreController>(pages);  // the view holds it weakly
    view = std::make_unique<View::DocumentView>(controller, parts);
    // View and tools need each other: the view takes the tools through its parts, and the tools
    // learn of the view only once it is built.
    tools->SetView(view.get());
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(1200, 1000);
    window.Show();
    view->OnInitialUpdate();
    Platform::Ui::GuiThread::ProcessEvents();
    view->SetFitting(View::PageManager::kFitPage, true);
    view->GoToPage(1);
    view->Relayout();
    view->SetTool(View::DocumentView::kHand);
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    // Rendering goes on beside this thread, so the loop alternates between handling events and
    // short waits until the page is rendered. Otherwise the first timed paint could include that
    // work. After 20 seconds it goes on regardless, so a page that never renders can't hang the
    // run.
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (!core.IsRendered() && Clock::now() < end) {
      Platform::Ui::GuiThread::ProcessEvents();
      Renderer().WaitUntilIdle(std::chrono::milliseconds(50));
    }
    Settle();
  }
  // Runs before the members are destroyed, so rendering stops while the document and the view
  // still exist. A document that failed to load has its renderer left alone.
  ~FormView() {
    if (loaded) Renderer().Stop();
  }
  Core::PageRenderer& Renderer() { return dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer()); }
  // Clears pending events and rendering and then paints, so that work left over from the setup
  // isn't charged to the next timed span.
  void Settle() {
    Platform::Ui::GuiThread::ProcessEvents();
    Renderer().WaitUntilIdle(std::chrono::seconds(30));
    view->Paint();
  }
  // Page points to whole view pixels; the fraction is cut off, not rounded.
  Math::IntegerPoint Pixel(const Math::Point& pagePoint) {
    const Math::Point at = view->PageToView(0, pagePoint, true);
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
  }
  // Calls the view directly instead of queueing an event, so the handler runs inside the caller's
  // timed span. The left button is set for presses and releases only; the moves of a drag carry
  // none.
  void Send(Platform::Ui::InputKind kind, const Math::IntegerPoint& at = {}, int key = 0, char32_t character = 0) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = at;
    event.virtualKey = key;
    event.character = character;
    if (kind == Platform::Ui::InputKind::ButtonDown || kind == Platform::Ui::InputKind::ButtonUp)
      event.button = Platform::Ui::MouseButton::Left;
    view->OnInput(event);
  }
  // The move comes first so that the view has seen the pointer at this spot before the press, as
  // with a real mouse.
  void Click(const Math::Point& pagePoint) {
    const Math::IntegerPoint at = Pixel(pagePoint);
    Send(Platform::Ui::InputKind::MouseMove, at);
    Send(Platform::Ui::InputKind::ButtonDown, at);
    Send(Platform::Ui::InputKind::ButtonUp, at);
  }
  // Sends no Char event, so this suits keys such as Tab or Backspace; text has to go through Send
  // with a character.
  void Press(int key) {
    Send(Platform::Ui::InputKind::KeyDown, {}, key);
    Send(Platform::Ui::InputKind::KeyUp, {}, key);
  }
  Annots::GUIWidgetAnnotationsManager& Widgets() { return *managers->widget; }

  // Declared first and so destroyed last: the pages, host, managers and view below are built on
  // it.
  KeloTest::OpenDocument document{Core::EngineServices()};
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<ViewBench::DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<Tools::EditTools> tools;
  std::shared_ptr<BenchView::CoreController> controller;
  std::unique_ptr<View::DocumentView> view;
};

// In seconds, the unit SetIterationTime expects.
double Since(Clock::time_point begin) { return std::chrono::duration<double>(Clock::now() - begin).count(); }

void KeystrokeToPaint(benchmark::State& state) {
  FormView s(LongTextForm());
  if (!s.loaded) return state.SkipWithError("the form did not open");
  // Close to the middle of the field, whose Rect is 40 40 572 752, so the caret lands inside the
  // text rather than at its end.
  s.Click({300, 400});
  if (!s.Widgets().GetActive()) return state.SkipWithError("the field took no focus");
  // Paints the new focus now, which keeps it out of the first keystroke's time.
  s.Settle();
  bool typed = false;
  // Odd iterations type the x and even ones remove it, so the length moves between 5,000 and 5,001
  // and later iterations face the same amount of text. The reported time is a mean over both kinds
  // of keystroke.
  for (auto _ : state) {
    const auto begin = Clock::now();
    if (typed) {
      s.Press(Key::Back);
    } else {
      s.Send(Platform::Ui::InputKind::Char, {}, 0, U'x');
    }
    s.view->Paint();
    state.SetIterationTime(Since(begin));
    typed = !typed;
  }
}
// Manual time counts just what SetIterationTime is given, not the setup. The even count of 100
// gives as many deletions as insertions.
BENCHMARK(KeystrokeToPaint)
    ->UseManualTime()
    ->Iterations(100)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void TabThroughFields(benchmark::State& state) {
  FormView s(GridForm());
  if (!s.loaded) return state.SkipWithError("the form did not open");
  // Inside field 0, which spans 10 to 38 across and 980 to 997 up.
  s.Click({20, 990});
  if (!s.Widgets().GetActive()) return state.SkipWithError("the field took no focus");
  s.Settle();
  for (auto _ : state) {
    const auto begin = Clock::now();
    // Painting after each Tab stops several focus changes from being merged into one paint.
    for (int i = 0; i < kGridColumns * kGridRows; ++i) {
      s.Press(Key::Tab);
      s.view->Paint();
    }
    state.SetIterationTime(Since(begin));
  }
}
// One iteration is 1,000 tabs, so the milliseconds reported read as microseconds per tab.
BENCHMARK(TabThroughFields)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void CheckBoxClick(benchmark::State& state) {
  FormView s(ButtonsForm());
  if (!s.loaded) return state.SkipWithError("the form did not open");
  const Math::IntegerPoint at = s.Pixel(kOnCheckBox);
  // The pointer is placed once, untimed; the loop then needs only press and release at the same
  // pixel.
  s.Send(Platform::Ui::InputKind::MouseMove, at);
  s.Settle();
  for (auto _ : state) {
    const auto begin = Clock::now();
    s.Send(Platform::Ui::InputKind::ButtonDown, at);
    s.Send(Platform::Ui::InputKind::ButtonUp, at);
    s.view->Paint();
    state.SetIterationTime(Since(begin));
  }
  // Each toggle is expected to add one action, with the last index counted from zero: 20 clicks
  // should leave 19. A click that missed would otherwise pass as a very fast one.
  if (s.document.GetActionHistory().GetLast() + 1 != state.iterations())
    state.SkipWithError("a click did not toggle the check box");
}
BENCHMARK(CheckBoxClick)
    ->UseManualTime()
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void ComboOpen(benchmark::State& state) {
  FormView s(ButtonsForm());
  if (!s.loaded) return state.SkipWithError("the form did not open");
  const Math::IntegerPoint at = s.Pixel(kOnDropButton);
  s.Send(Platform::Ui::InputKind::MouseMove, at);
  s.Settle();
  // Each round has to start with the list closed, or the click would meet an open one; the end of
  // the loop sees to that.
  for (auto _ : state) {
    const auto begin = Clock::now();
    s.Send(Platform::Ui::InputKind::ButtonDown, at);
    s.Send(Platform::Ui::InputKind::ButtonUp, at);
    s.view->Paint();
    state.SetIterationTime(Since(begin));
    const auto* combo = dynamic_cast<const Annots::GUIChoiceWidgetAnnotation*>(s.Widgets().GetActive());
    // Checked after the time is taken, so the test itself costs nothing in the figure.
    if (!combo || !combo->IsOpen()) return state.SkipWithError("the combo box did not open");
    // Closed again, untimed: the focus leaves the field.
    s.Press(Key::Escape);
    // Empty page, outside both fields.
    s.Click({500, 100});
    // Untimed, so that repainting the closed list doesn't fall into the next round.
    s.view->Paint();
  }
}
BENCHMARK(ComboOpen)->UseManualTime()->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
    benchmark::kMillisecond);

// The page's point of the `index`th new field: a grid of 20 × 25 across the page.
Math::Point NewFieldPoint(int index) {
  // Index 0 gives (20, 770) and index 499 gives (571, 50). At 25 × 18 points the fields reach at
  // most 596 across and 788 up, inside the 612 × 792 page, and the steps of 29 and 30 keep them
  // apart.
  return {20.0f + static_cast<float>(index % 20) * 29.0f, 770.0f - static_cast<float>(index / 20) * 30.0f};
}

// The blank page is written once, but each iteration opens it afresh, so the count starts from
// zero fields. Opening the view stays outside the timed span.
void CreateAndSave(benchmark::State& state) {
  const auto blank = WriteForm("blank.pdf", {});
  for (auto _ : state) {
    FormView s(blank);
    if (!s.loaded) return state.SkipWithError("the page did not open");
    const auto begin = Clock::now();
    for (int i = 0; i < kNewFields; ++i) {
      // Chosen again for each field, so the time includes picking the tool 500 times.
      s.view->SetTool(View::DocumentView::kTextField);
      // A drag of 25 × 18 points from the field's bottom-left corner.
      const Math::Point corner = NewFieldPoint(i);
      const Math::IntegerPoint from = s.Pixel(corner);
      // Up and to the right in page space, where y grows upwards; Pixel turns both corners into
      // view positions.
      const Math::IntegerPoint to = s.Pixel({corner.x + 25, corner.y + 18});
      s.Send(Platform::Ui::InputKind::MouseMove, from);
      s.Send(Platform::Ui::InputKind::ButtonDown, from);
      s.Send(Platform::Ui::InputKind::MouseMove, to);
      s.Send(Platform::Ui::InputKind::ButtonUp, to);
    }
    Core::SaveContext context;
    const auto saved = s.document.SaveTo(Folder() / "made.pdf", false, context);
    // Taken before the checks below, so it covers the drags and the save and nothing else.
    state.SetIterationTime(Since(begin));
    if (saved != Core::Document::kSaved) return state.SkipWithError("the save failed");
    // A drag that made no field would shorten the time, so a wrong count rejects the run.
    if (s.Widgets().GetObjects().size() != kNewFields) return state.SkipWithError("not every field was made");
  }
}
BENCHMARK(CreateAndSave)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The value one character longer and its appearance rebuilt, per keystroke.
constexpr const char* kMutoolKeystrokeScript = R"(var doc = new PDFDocument(scriptArgs[0]);
var widget = doc.loadPage(0).getWidgets()[0];
var value = widget.getValue();
for (var i = 0; i < parseInt(scriptArgs[1]); ++i) {
  value += "x";
  widget.setTextValue(value);
  widget.update();
}
)";

void MutoolKeystrokes(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  const auto script = Folder() / "keys.js";
  std::ofstream(script) << kMutoolKeystrokeScript;
  for (auto _ : state) {
    const auto begin = Clock::now();
    // The script reads the form as scriptArgs[0] and the number of keystrokes as scriptArgs[1].
    const auto ran = Platform::RunProgram(
        *mutool, {"run", script.string(), LongTextForm().string(), std::to_string(kMutoolKeystrokes)});
    // Start-up and loading are spread over the 100 keystrokes: a run of 500 ms is reported as 5 ms
    // each.
    state.SetIterationTime(Since(begin) / kMutoolKeystrokes);
    if (ran.exitStatus != 0) return state.SkipWithError(("mutool run failed: " + ran.errors).c_str());
  }
}
BENCHMARK(MutoolKeystrokes)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

constexpr const char* kMutoolToggle = R"(var doc = new PDFDocument(scriptArgs[0]);
var widget = doc.loadPage(0).getWidgets()[0];
widget.toggle();
widget.update();
)";

// The script saves nothing, so buttons.pdf stays unticked and each run does the same toggle.
void MutoolToggle(benchmark::State& state) {
  const auto mutool = Platform::FindProgram("mutool");
  if (!mutool) return state.SkipWithError("mutool is not installed");
  const auto script = Folder() / "toggle.js";
  std::ofstream(script) << kMutoolToggle;
  for (auto _ : state) {
    const auto begin = Clock::now();
    const auto ran = Platform::RunProgram(*mutool, {"run", script.string(), ButtonsForm().string()});
    state.SetIterationTime(Since(begin));
    if (ran.exitStatus != 0) return state.SkipWithError(("mutool run failed: " + ran.errors).c_str());
  }
}
// Five runs per repetition, averaged. Unlike MutoolKeystrokes, the whole start-up counts towards a
// single toggle.
BENCHMARK(MutoolToggle)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The same 500 fields of 25 × 18 points, written by reportlab's acroForm.
constexpr const char* kReportlabFields = R"(import sys
from reportlab.pdfgen import canvas
c = canvas.Canvas(sys.argv[1], pagesize=(612, 792))
for i in range(500):
    c.acroForm.textfield(name="Text%d" % (i + 1), x=20 + (i % 20) * 29, y=770 - (i // 20) * 30,
                         width=25, height=18, borderWidth=1)
c.showPage()
c.save()
)";

// The script places its fields by the formula of NewFieldPoint, so both programs write the same
// layout. peer.pdf is overwritten by each run.
void ReportlabFields(benchmark::State& state) {
  const auto script = Folder() / "fields.py";
  std::ofstream(script) << kReportlabFields;
  for (auto _ : state) {
    const auto begin = Clock::now();
    const auto ran = Platform::RunProgram("/usr/bin/python3", {script.string(), (Folder() / "peer.pdf").string()});
    state.SetIterationTime(Since(begin));
    // A missing reportlab module also ends here, since Python then exits with a nonzero status.
    if (ran.exitStatus != 0) return state.SkipWithError(("python3-reportlab failed: " + ran.errors).c_str());
  }
}
BENCHMARK(ReportlabFields)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Folder() is evaluated before the call, so the run folder exists by the time a benchmark writes
// to it.
int main(int argc, char** argv) { return ViewBench::RunOffscreen(argc, argv, Folder()); }
