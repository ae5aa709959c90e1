// The edit tool driven by mouse input through a real view's input handler: annotations of a reportlab and
// pikepdf fixture are selected, dragged and resized, and the saved file read back with qpdf.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/annots/annotations/annotation.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/gui_markup_annotations_manager.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/view/pages/core_document_pages.h"
#include "main/view/tests/gui/view_fixture.h"
#include "platform/child_process.h"
#include "platform/ui/input_event.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace edit_tools_drag_oracle_test {
namespace {

class DocumentHost : public Annots::GUIAnnotationHost {
 public:
  explicit DocumentHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }

 private:
  Core::Document& document_;
};

// The fixture opened by the whole engine in a view at 200 % whose tools are the real edit tools.
struct DragSetup {
  DragSetup() : document(Core::EngineServices()) {
    const auto generator = KeloTest::SourcePath("main/tools/tests/gui/make_tools_fixture.py");
    const Platform::ProgramResult made = Platform::RunProgram("/usr/bin/python3", {generator.string(), Fixture()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and python3-pikepdf write the fixture)";
    loaded = document.Load(folder / "tools.pdf");
    if (!loaded) return;
    pages = std::make_shared<View::CoreDocumentPages>(document);
    host = std::make_shared<DocumentHost>(document);
    managers = std::make_unique<Annots::ViewAnnotationManagers>(host);
    controller = std::make_shared<ViewTest::FakeController>(pages);
    tools = std::make_shared<Tools::EditTools>(std::make_shared<Annots::ViewAnnotationServices>(*managers, host));
    View::DocumentViewParts parts;
    parts.pages = pages;
    parts.host = std::make_shared<ViewGuiTest::TestHost>();
    parts.tools = tools;
    managers->Fill(parts.managers);
    view = std::make_unique<View::DocumentView>(controller, parts);
    tools->SetView(view.get());
    Platform::Ui::ScrollViewWindow& window = view->GetWindow();
    window.Resize(1800, 2300);  // pixels, not command ids
    window.Show();
    view->OnInitialUpdate();
    KeloTest::ProcessEvents();
    view->SetFitting(0, false);
    view->SetZoom(200);
    view->GoToPage(1);
    view->Relayout();
    view->SetTool(View::DocumentView::kEdit);
    const auto& core = dynamic_cast<const Core::Page&>(*document.GetPage(0));
    KeloTest::WaitUntil(
        [&] {
          KeloTest::ProcessEvents();
          return core.IsRendered();
        },
        std::chrono::seconds(20));
    view->Paint();
  }
  std::string Fixture() const { return (folder / "tools.pdf").string(); }

  // The client pixel of a page point.
  Math::IntegerPoint At(float x, float y) {
    const Math::Point p = view->PageToView(0, Math::Point(x, y), true);
    return Math::IntegerPoint{static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  void Send(Platform::Ui::InputKind kind, const Math::IntegerPoint& at) {
    Platform::Ui::InputEvent event;
    event.kind = kind;
    event.position = at;
    if (kind != Platform::Ui::InputKind::MouseMove) event.button = Platform::Ui::MouseButton::Left;
    view->OnInput(event);
  }
  // Press at the page point, move by (dx, dy) pixels in two steps, release.
  void Drag(float x, float y, float dx, float dy) {
    using Platform::Ui::InputKind;
    const Math::IntegerPoint from = At(x, y);
    const Math::IntegerPoint to{from.x + static_cast<int>(dx), from.y + static_cast<int>(dy)};
    Send(InputKind::MouseMove, from);
    Send(InputKind::ButtonDown, from);
    Send(InputKind::MouseMove, Math::IntegerPoint{(from.x + to.x) / 2, (from.y + to.y) / 2});
    Send(InputKind::MouseMove, to);
    Send(InputKind::ButtonUp, to);
    KeloTest::ProcessEvents();
  }
  // The square's frame as the core places it (the rectangle shown holds its border around it).
  Math::Rectangle SquareRect() {
    for (const auto& object : managers->shape->GetObjects())
      if (object->GetCoreAnnotation()->GetKind() == Core::Annotation::kSquare)
        return object->GetCoreAnnotation()->GetPlacementRect();
    ADD_FAILURE() << "no square";
    return {};
  }
  float PixelsPerUnit() { return view->PageToView(0, Math::Point(1, 0), true).x - view->PageToView(0, {}, true).x; }

  KeloTest::ScratchFolder folder;
  KeloTest::OpenDocument document;
  bool loaded = false;
  std::shared_ptr<View::CoreDocumentPages> pages;
  std::shared_ptr<DocumentHost> host;
  std::unique_ptr<Annots::ViewAnnotationManagers> managers;
  std::shared_ptr<ViewTest::FakeController> controller;
  std::shared_ptr<Tools::EditTools> tools;
  std::unique_ptr<View::DocumentView> view;
};

// The /Rect of the annotation named `name` as qpdf reads the file.
std::vector<double> QpdfRect(const std::filesystem::path& pdf, const std::string& name) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  const std::regex rect("\"/NM\": \"u:" + name +
                        "\"[^}]*?\"/Rect\": \\[\\s*([-0-9.e]+),\\s*([-0-9.e]+),\\s*([-0-9.e]+),\\s*([-0-9.e]+)");
  std::smatch match;
  if (!std::regex_search(shown.output, match, rect)) return {};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

double CentreX(const std::vector<double>& r) { return r.size() == 4 ? (r[0] + r[2]) / 2 : -1; }
double CentreY(const std::vector<double>& r) { return r.size() == 4 ? (r[1] + r[3]) / 2 : -1; }

TEST(EditToolsDragOracleTest, DraggedAnnotationsLandWhereThePointerWent) {
  KELO_REQUIRE_TOOL("qpdf");
  DragSetup s;
  ASSERT_TRUE(s.loaded);
  const auto original = s.folder / "tools.pdf";
  // 40 pixels at 200 % (a unit is 2 x 96/72 pixels there): 15 units.
  const float units = 40 / s.PixelsPerUnit();
  ASSERT_NEAR(units, 15, 1e-3);
  s.Drag(150, 530, 40, 0);  // square
  EXPECT_NE(s.tools->GetTransformer(), nullptr);
  s.Drag(350, 525, 40, 0);  // stamp
  s.Drag(410, 310, 40, 0);  // note
  EXPECT_TRUE(s.tools->GetTransformer()->GetAnchors().empty());
  s.Drag(175, 165, 40, 0);  // link
  s.Drag(175, 325, 0, 0);  // the line selected
  s.Drag(250, 350, 40, 0);  // and its end point moved
  // A click without moving records nothing.
  const int steps = s.document.GetActionHistory().GetLast();
  s.Drag(150 + units, 530, 0, 0);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps);
  EXPECT_EQ(steps, 4);

  const auto saved = s.folder / "moved.pdf";
  Core::SaveContext context;
  s.document.SaveTo(saved, false, context);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  for (const std::string name : {"square", "stamp", "note", "link"}) {
    SCOPED_TRACE(name);
    const auto before = QpdfRect(original, name);
    const auto after = QpdfRect(saved, name);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_NEAR(CentreX(after) - CentreX(before), 15, 0.01);
    EXPECT_NEAR(CentreY(after), CentreY(before), 0.01);
  }
  // The line's other end stayed: its rectangle grew to the right only.
  const auto line = QpdfRect(saved, "line");
  ASSERT_EQ(line.size(), 4u);
  EXPECT_LT(line[0], 100);
  EXPECT_GT(line[2], 265 - 1);
}

TEST(EditToolsDragOracleTest, SquareResizedByItsCornerKeepsTheFarCornerAndUndoRestoresIt) {
  DragSetup s;
  ASSERT_TRUE(s.loaded);
  s.Drag(150, 530, 0, 0);
  ASSERT_NE(s.tools->GetTransformer(), nullptr);
  const Math::Rectangle before = s.SquareRect();
  // The top-right corner (200, 560) pulled 30 units down: corners scale both sides alike, the
  // bottom-left corner stays (the pulled corner within the pixel the press fell on).
  s.Drag(200, 560, 0, 30 * s.PixelsPerUnit());
  const Math::Rectangle resized = s.SquareRect();
  EXPECT_NEAR(resized.left, 100, 0.01);
  EXPECT_NEAR(resized.bottom, 500, 0.01);
  EXPECT_NEAR(resized.top, 530, 0.4);
  EXPECT_NEAR(resized.right, 100 + 100 * 0.5f, 0.4);
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);
  s.document.GetActionHistory().Undo(&s.document);
  const Math::Rectangle back = s.SquareRect();
  EXPECT_NEAR(back.left, before.left, 0.01);
  EXPECT_NEAR(back.right, before.right, 0.01);
  EXPECT_NEAR(back.bottom, before.bottom, 0.01);
  EXPECT_NEAR(back.top, before.top, 0.01);
}

TEST(EditToolsDragOracleTest, ArrowKeyNudgesOneUnitAndDropOffThePageComesBack) {
  DragSetup s;
  ASSERT_TRUE(s.loaded);
  s.Drag(150, 530, 0, 0);
  ASSERT_NE(s.tools->GetTransformer(), nullptr);
  const Math::Rectangle start = s.tools->GetTransformer()->GetBound();
  ASSERT_TRUE(s.tools->NudgeTransformer(0));
  // One unit.
  EXPECT_NEAR(s.tools->GetTransformer()->GetBound().left, start.left + 1, 0.01);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  // Far to the left of the page: it comes back with its left side on the page's edge.
  s.Drag(150, 530, -250 * s.PixelsPerUnit(), 0);
  EXPECT_NEAR(s.tools->GetTransformer()->GetBound().left, 0, 0.01);
  EXPECT_NEAR(s.SquareRect().left, 0, 0.01);
}

}  // namespace
}  // namespace edit_tools_drag_oracle_test
