// Annotations moved, resized and pulled back onto their page through their transformers, as the
// edit tool drives them: every change is one undo step, saved files keep the new rectangles.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/annots/markup/line_annotation.h"
#include "core/objects/write/save_context.h"
#include "main/annots/managers/view_annotation_services.h"
#include "main/annots/tests/annots_fixture.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/transformers/polyline_annotations_transformer.h"
#include "main/annots/transformers/text_annotation_transformer.h"
#include "testing/qpdf_check.h"
#include "testing/tool_runner.h"

namespace annotation_transformer_test {
namespace {

const Math::Rectangle kPage(0, 792, 612, 0);

// The fixture with a line from (100, 400) to (200, 450) added to the first page.
std::string WithLine() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [10 0 R 17 0 R 21 0 R 15 0 R] >>");
  pdf.AddObject(10, "<< /Type /Annot /Subtype /Text /Rect [100 700 120 720] /NM (A) /Contents (note) >>");
  pdf.AddObject(15,
                "<< /Type /Annot /Subtype /Link /Rect [100 300 300 340] /Border [0 0 1] /A << /S /URI /URI "
                "(https://example.org/) >> /NM (L1) >>");
  pdf.AddObject(17, "<< /Type /Annot /Subtype /Square /Rect [400 100 500 200] /C [1 0 0] /NM (S) >>");
  pdf.AddObject(21, "<< /Type /Annot /Subtype /Line /Rect [95 395 205 455] /L [100 400 200 450] /C [0 0 1] /NM (N) >>");
  pdf.AddXrefSection("/Size 22 /Root 1 0 R");
  return pdf.Bytes();
}

struct Scene {
  Scene() : s(WithLine()) { s.Build(); }
  std::shared_ptr<Annots::GUIAnnotation> Gui(const std::string& name) {
    return s.managers.Find(s.CoreOf(0, name).get());
  }
  template <typename T>
  std::unique_ptr<T> Over(const std::string& name) {
    auto transformer = std::make_unique<T>(0, Gui(name));
    // 200 %: page space to view pixels.
    transformer->SetViewMatrix(Math::Matrix(2, 0, 0, -2, 0, 1584));
    transformer->SetActive(true);
    transformer->RebuildAnchors();
    return transformer;
  }
  // A press, one move and the release, in page space.
  static void DragBy(Tools::Transformer& t, const Math::Point& from, float dx, float dy) {
    ASSERT_NE(t.HitTest(from), Tools::kNoHit);
    t.BeginDrag(from, true);
    const Math::Point to(from.x + dx, from.y + dy);
    t.Drag(to);
    t.EndDrag(to, kPage);
  }
  Math::Rectangle Rect(const std::string& name) {
    const auto annotation = s.CoreOf(0, name);
    if (!annotation) {
      ADD_FAILURE() << "no annotation " << name;
      return {};
    }
    // Where the annotation is placed (a shape's frame, inside the border its rectangle shows).
    return annotation->GetPlacementRect();
  }
  Core::ActionHistory& History() { return s.document.GetActionHistory(); }
  AnnotsTest::AnnotatedView s;
};

void ExpectRect(const Math::Rectangle& r, float left, float bottom, float right, float top) {
  EXPECT_FLOAT_EQ(r.left, left);
  EXPECT_FLOAT_EQ(r.bottom, bottom);
  EXPECT_FLOAT_EQ(r.right, right);
  EXPECT_FLOAT_EQ(r.top, top);
}

// The /Rect of object `number` as qpdf reads the saved file.
std::vector<double> QpdfRect(const std::filesystem::path& pdf, int number) {
  const auto shown = KeloTest::RunTool(
      "qpdf", {"--json=2", "--json-key=qpdf", "--json-object=" + std::to_string(number), pdf.string()});
  std::smatch match;
  const std::regex rect("\"/Rect\":\\s*\\[\\s*([-0-9.e]+),\\s*([-0-9.e]+),\\s*([-0-9.e]+),\\s*([-0-9.e]+)");
  if (!std::regex_search(shown.output, match, rect)) return {};
  return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

TEST(AnnotationTransformerSaveOracleTest, EachMovedFortyPixelsAtTwiceTheSizeLandsTwentyUnitsRight) {
  KELO_REQUIRE_TOOL("qpdf");
  Scene scene;
  ASSERT_TRUE(scene.s.loaded);
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  auto link = scene.Over<Annots::LinkAnnotationsTransformer>("L1");
  auto note = scene.Over<Annots::TextAnnotationTransformer>("A");
  auto line = scene.Over<Annots::PolylineAnnotationsTransformer>("N");
  ASSERT_TRUE(line->IsLine());
  const Math::Rectangle lineBefore = scene.Rect("N");
  // 40 view pixels at 200 % are 20 page units.
  Scene::DragBy(*square, {450, 150}, 20, 0);
  Scene::DragBy(*link, {200, 320}, 20, 0);
  Scene::DragBy(*note, {110, 710}, 20, 0);
  Scene::DragBy(*line, {150, 425}, 20, 0);
  EXPECT_EQ(scene.History().GetCurrent(), 3);
  ExpectRect(scene.Rect("S"), 420, 100, 520, 200);
  ExpectRect(scene.Rect("L1"), 120, 300, 320, 340);
  ExpectRect(scene.Rect("A"), 120, 700, 140, 720);
  const auto moved = std::dynamic_pointer_cast<Core::LineAnnotation>(scene.s.CoreOf(0, "N"));
  EXPECT_FLOAT_EQ(moved->GetStart().x, 120);
  EXPECT_FLOAT_EQ(moved->GetEnd().x, 220);
  EXPECT_FLOAT_EQ(moved->GetRect().left, lineBefore.left + 20);

  const auto saved = scene.s.folder / "moved.pdf";
  Core::SaveContext context;
  scene.s.document.SaveTo(saved, false, context);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  EXPECT_EQ(QpdfRect(saved, 17), (std::vector<double>{420, 100, 520, 200}));
  EXPECT_EQ(QpdfRect(saved, 15), (std::vector<double>{120, 300, 320, 340}));
  EXPECT_EQ(QpdfRect(saved, 10), (std::vector<double>{120, 700, 140, 720}));
}

TEST(AnnotationTransformerTest, EachUndoGivesBackOneRectangleExactly) {
  Scene scene;
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  auto link = scene.Over<Annots::LinkAnnotationsTransformer>("L1");
  auto note = scene.Over<Annots::TextAnnotationTransformer>("A");
  auto line = scene.Over<Annots::PolylineAnnotationsTransformer>("N");
  const auto moved = std::dynamic_pointer_cast<Core::LineAnnotation>(scene.s.CoreOf(0, "N"));
  // Odd steps, so that a rounding on the way back would show.
  Scene::DragBy(*square, {450, 150}, 13.37f, -7.11f);
  Scene::DragBy(*link, {200, 320}, 0.3f, 9.9f);
  Scene::DragBy(*note, {110, 710}, -3.33f, -1.01f);
  Scene::DragBy(*line, {150, 425}, 5.5f, 0.25f);
  EXPECT_EQ(scene.History().GetCurrent(), 3);
  // Each undo gives back one rectangle exactly.
  for (int i = 0; i < 4; ++i) scene.History().Undo(&scene.s.document);
  ExpectRect(scene.Rect("S"), 400, 100, 500, 200);
  ExpectRect(scene.Rect("L1"), 100, 300, 300, 340);
  ExpectRect(scene.Rect("A"), 100, 700, 120, 720);
  EXPECT_FLOAT_EQ(moved->GetStart().x, 100);
  EXPECT_FALSE(scene.History().CanUndo());
  EXPECT_EQ(moved->GetEnd(), Math::Point(200, 450));
}

TEST(AnnotationTransformerTest, ResizeByCornerAndLineEndKeepTheFarSide) {
  Scene scene;
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  // The top-right corner (500, 200) dragged 50 units down: half the size, the bottom-left kept.
  EXPECT_EQ(square->HitTest({500, 200}), Tools::kResizeNorthEast);
  Scene::DragBy(*square, {500, 200}, 0, -50);
  ExpectRect(scene.Rect("S"), 400, 100, 450, 150);

  auto line = scene.Over<Annots::PolylineAnnotationsTransformer>("N");
  EXPECT_EQ(line->HitTest({200, 450}), Tools::kArrowCursor);
  Scene::DragBy(*line, {200, 450}, 30, -60);
  const auto core = std::dynamic_pointer_cast<Core::LineAnnotation>(scene.s.CoreOf(0, "N"));
  EXPECT_EQ(core->GetStart(), Math::Point(100, 400));
  EXPECT_EQ(core->GetEnd(), Math::Point(230, 390));
  EXPECT_EQ(scene.History().GetCurrent(), 1);
  scene.History().Undo(&scene.s.document);
  EXPECT_EQ(core->GetEnd(), Math::Point(200, 450));
}

TEST(AnnotationTransformerTest, NoteShowsNoHandlesAndAClickRecordsNothing) {
  Scene scene;
  auto note = scene.Over<Annots::TextAnnotationTransformer>("A");
  EXPECT_TRUE(note->GetAnchors().empty());
  EXPECT_EQ(note->HitTest({100, 720}), Tools::kMoveCursor);
  EXPECT_EQ(note->GetKind(), Tools::Transformer::kTextAnnotation);
  Scene::DragBy(*note, {110, 710}, 0, 0);
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  Scene::DragBy(*square, {450, 150}, 0, 0);
  EXPECT_FALSE(scene.History().HasActions());
  EXPECT_FALSE(scene.Gui("S")->GetPage()->IsModified());
}

TEST(AnnotationTransformerTest, DropWhollyOffThePageComesBackToItsEdge) {
  Scene scene;
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  Scene::DragBy(*square, {450, 150}, 600, -400);
  ExpectRect(scene.Rect("S"), 512, 0, 612, 100);
  scene.History().Undo(&scene.s.document);
  ExpectRect(scene.Rect("S"), 400, 100, 500, 200);
  // A line end dragged far off while the other end stays on the page is kept.
  auto line = scene.Over<Annots::PolylineAnnotationsTransformer>("N");
  Scene::DragBy(*line, {200, 450}, 900, 0);
  EXPECT_EQ(std::dynamic_pointer_cast<Core::LineAnnotation>(scene.s.CoreOf(0, "N"))->GetEnd(), Math::Point(1100, 450));
}

TEST(AnnotationTransformerTest, AnnotationDeletedDuringTheDragIsNotCommitted) {
  Scene scene;
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  square->BeginDrag({450, 150}, true);
  square->Drag({470, 150});
  ASSERT_TRUE(scene.s.managers.shape->Delete(scene.Gui("S").get()));
  // Only the deletion's own step, if it records one.
  const int steps = scene.History().GetLast();
  square->Drag({490, 150});
  square->EndDrag({490, 150}, kPage);
  EXPECT_FALSE(square->IsDragging());
  EXPECT_EQ(square->HitTest({470, 150}), Tools::kNoHit);
  EXPECT_EQ(scene.History().GetLast(), steps);
}

TEST(AnnotationTransformerTest, TinyResizeKeepsTheLastLargerRectangle) {
  Scene scene;
  auto square = scene.Over<Annots::ShapeAnnotationsTransformer>("S");
  square->BeginDrag({450, 200}, true);
  square->Drag({450, 150});
  square->Drag({450, 100.05f});
  square->EndDrag({450, 100.05f}, kPage);
  ExpectRect(scene.Rect("S"), 400, 100, 500, 150);
}

TEST(AnnotationTransformerTest, ServicesGiveEachFamilyItsTransformerAfterItsPermission) {
  Scene scene;
  std::vector<std::shared_ptr<Annots::GUIAnnotation>> shown;
  Annots::ViewAnnotationServices services(scene.s.managers, scene.s.host,
                                          [&](const std::shared_ptr<Annots::GUIAnnotation>& a) { shown.push_back(a); });
  const struct {
    Math::Point point;
    bool markupTool;
    unsigned kind;
  } cases[] = {{{110, 710}, false, Tools::Transformer::kTextAnnotation},
               {{200, 320}, false, Tools::Transformer::kLinkAnnotation},
               {{450, 150}, false, Tools::Transformer::kShapeAnnotation},
               {{450, 150}, true, Tools::Transformer::kShapeAnnotation}};
  for (const auto& c : cases) {
    const auto transformer = services.BuildTransformerAt(c.point, 0, c.markupTool);
    ASSERT_NE(transformer, nullptr);
    EXPECT_EQ(transformer->GetKind(), c.kind);
  }
  EXPECT_NE(
      dynamic_cast<Annots::PolylineAnnotationsTransformer*>(services.BuildTransformerAt({450, 150}, 0, false).get()),
      nullptr);
  EXPECT_EQ(services.BuildTransformerAt({30, 30}, 0, false), nullptr);
  EXPECT_EQ(services.BuildTransformerAt({450, 150}, 1, false), nullptr);
  // The properties pane follows the selection.
  auto square = services.BuildTransformerAt({450, 150}, 0, false);
  services.ShowInProperties(square.get());
  services.ShowInProperties(nullptr);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], scene.Gui("S"));
  EXPECT_EQ(shown[1], nullptr);
  // Editing refused: nothing is taken.
  EXPECT_TRUE(services.MayModifyContent());
  scene.s.host->allowed = false;
  EXPECT_EQ(services.BuildTransformerAt({450, 150}, 0, false), nullptr);
  EXPECT_FALSE(services.MayModifyContent());
}

}  // namespace
}  // namespace annotation_transformer_test
