// Vector drawings moved and stretched with the edit tool in a real view; the saved copy read back
// with mutool and pdftoppm. A drawing without height or width keeps an invertible frame.

#include <cmath>

#include "core/content/elements/vector_image.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/vector_image_transformer.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"

namespace vector_image_transformer_oracle_test {
namespace {

using ContentViewTest::ContentView;

Math::Rectangle Bound(Core::PageElement* element) {
  Math::Rectangle box = element->GetBoundingRect();
  box.Normalize();
  return box;
}

// The numbers of every `name="..."` attribute of the path operators that mutool trace shows.
std::vector<double> TracedPathPoints(const std::filesystem::path& pdf) {
  const auto traced = KeloTest::RunTool("mutool", {"trace", pdf.string()});
  std::vector<double> points;
  const std::regex point("<(?:moveto|lineto) x=\"([-0-9.e]+)\" y=\"([-0-9.e]+)\"");
  for (auto it = std::sregex_iterator(traced.output.begin(), traced.output.end(), point); it != std::sregex_iterator();
       ++it) {
    points.push_back(std::stod((*it)[1]));
    points.push_back(std::stod((*it)[2]));
  }
  return points;
}

TEST(VectorImageTransformerOracleTest, ADrawingMovedByTheMouseIsSavedMovedAndTheViewShowsIt) {
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "drawing.pdf", "0 0 1 rg 200 300 100 50 re f\n");
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  const auto drawings = s.Elements(Core::EPEK_VectorImage);
  ASSERT_EQ(drawings.size(), 1u);
  // The bound holds half the line width around the path.
  const Math::Rectangle before = Bound(drawings[0]);
  s.Drag(250, 325, 40, -20);
  auto* transformer = dynamic_cast<Tools::VectorImageTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(transformer, nullptr);
  const float dx = 40 / s.PixelsPerUnit();
  const float dy = 20 / s.PixelsPerUnit();
  const Math::Rectangle moved = Bound(drawings[0]);
  EXPECT_NEAR(moved.left, before.left + dx, 0.01);
  EXPECT_NEAR(moved.bottom, before.bottom + dy, 0.01);
  EXPECT_NEAR(moved.GetWidth(), before.GetWidth(), 0.01);
  // The frame follows the drawing.
  EXPECT_NEAR(transformer->GetObjectMatrix().GetElements().e, before.left + dx, 0.01);
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);

  const KeloTest::PageImage shown = s.ShownPage();
  const auto saved = s.Save("moved.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  // The path's own points (mutool shows the page's flip as the path's transform).
  const auto points = TracedPathPoints(saved);
  ASSERT_GE(points.size(), 2u);
  EXPECT_NEAR(points[0], 200 + dx, 0.01);
  EXPECT_NEAR(points[1], 300 + dy, 0.01);
  const auto drawn = s.folder.Path() / "moved";
  ASSERT_EQ(KeloTest::RunTool("pdftoppm", {"-r", "96", "-png", "-singlefile", saved.string(), drawn.string()}).status,
            0);
  const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(drawn.string() + ".png"), shown);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

// Hairlines (line width 0) without height or without width: the frame is 0.001 thick, drawn at
// least 7 pixels, and stretching the line along its length keeps every matrix invertible.
TEST(VectorImageTransformerOracleTest, AFlatDrawingKeepsAnInvertibleFrameThroughAStretch) {
  struct Case {
    const char* name;
    const char* content;
    Math::Point grab;  // the middle of the far end's handle
    int dx, dy;  // pixels
  };
  const Case cases[] = {
      {"horizontal", "0 w 100 600 m 300 600 l S\n", Math::Point(300, 600), 40, 0},
      {"vertical", "0 w 400 200 m 400 500 l S\n", Math::Point(400, 500), 0, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder scratch;
    ContentView s(ContentViewTest::WriteContentPdf(scratch.Path() / "line.pdf", c.content));
    ASSERT_TRUE(s.loaded);
    const auto lines = s.Elements(Core::EPEK_VectorImage);
    ASSERT_EQ(lines.size(), 1u);
    const Math::Rectangle before = Bound(lines[0]);
    auto owned = std::make_unique<Tools::VectorImageTransformer>(&s.document, 0, *lines[0], true);
    Tools::VectorImageTransformer& transformer = *owned;
    s.tools->SetTransformer(std::move(owned));
    transformer.SetActive(true);
    const Math::MatrixElements m = transformer.GetObjectMatrix().GetElements();
    EXPECT_FLOAT_EQ(c.dx != 0 ? m.d : m.a, 0.001f);
    // On screen the frame is at least the drawing size of a handle.
    Math::Tetragon frame = transformer.GetFrameTetragon();
    transformer.GetViewMatrix().TransformTetragon(frame);
    EXPECT_GE(std::min(frame.GetVertexDistance(0, 1), frame.GetVertexDistance(1, 2)), 6.9);
    // Only the two handles along the line.
    EXPECT_EQ(transformer.GetAnchors().size(), 2u);
    // The handle on the line's far side, pulled along the line.
    const Math::IntegerPoint from = s.At(c.grab.x, c.grab.y);
    const Math::IntegerPoint to{from.x + c.dx, from.y + c.dy};
    s.DragPixels(from, to);
    ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);
    // The far end goes to the pointer, the near end stays.
    const Math::Rectangle after = Bound(lines[0]);
    const Math::Point end = s.PagePoint(to);
    if (c.dx != 0) {
      EXPECT_NEAR(after.left, before.left, 0.01);
      EXPECT_NEAR(after.right, end.x, 0.01);
      EXPECT_NEAR(after.GetHeight(), 0, 0.001);
    } else {
      EXPECT_NEAR(after.bottom, before.bottom, 0.01);
      EXPECT_NEAR(after.top, end.y, 0.01);
      EXPECT_NEAR(after.GetWidth(), 0, 0.001);
    }
    const Math::MatrixElements o =
        static_cast<Tools::VectorImageTransformer*>(s.tools->GetTransformer())->GetObjectMatrix().GetElements();
    EXPECT_GT(std::fabs(static_cast<double>(o.a) * o.d), 0);
    s.document.GetActionHistory().Undo(&s.document);
    EXPECT_NEAR(Bound(lines[0]).GetWidth(), before.GetWidth(), 0.01);
    EXPECT_NEAR(Bound(lines[0]).GetHeight(), before.GetHeight(), 0.01);
  }
}

}  // namespace
}  // namespace vector_image_transformer_oracle_test
