// Images of fpdf-images-smask.pdf dragged, resized and turned with the edit tool in a real view,
// the copy saved and read back with mutool, pdfimages, qpdf and pdftoppm.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/content/elements/graphics_object.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/image_transformer.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace image_transformers_oracle_test {
namespace {

using ContentViewTest::AsTraced;
using ContentViewTest::ContentView;

constexpr double kPageHeight = 841.89;

Math::MatrixElements MatrixOf(Core::PageElement* element) {
  return static_cast<Core::GraphicsObject*>(element)->GetParams().matrix.GetElements();
}

// The unit square of (a, 0, 0, d, e, f) turned by `degrees` about `centre`.
Math::MatrixElements Turned(const Math::MatrixElements& m, double degrees, const Math::Point& centre) {
  const double r = degrees * std::numbers::pi / 180;
  const double cs = std::cos(r);
  const double sn = std::sin(r);
  const double ex = m.e - centre.x;
  const double fy = m.f - centre.y;
  return {static_cast<float>(m.a * cs),
          static_cast<float>(m.a * sn),
          static_cast<float>(-m.d * sn),
          static_cast<float>(m.d * cs),
          static_cast<float>(centre.x + ex * cs - fy * sn),
          static_cast<float>(centre.y + ex * sn + fy * cs)};
}

void ExpectTraced(const std::vector<double>& traced, const Math::MatrixElements& expected) {
  const std::vector<double> want = AsTraced(expected, kPageHeight);
  ASSERT_EQ(traced.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(traced[i], want[i], 0.01) << "coefficient " << i;
}

TEST(ImageTransformersOracleTest, DraggedResizedAndTurnedImagesAreSavedWithTheirNewMatrices) {
  KELO_REQUIRE_TOOL("mutool");
  KELO_REQUIRE_TOOL("pdfimages");
  const auto sample = KeloTest::SamplePath("fpdf-images-smask.pdf");
  KELO_REQUIRE_FILE(sample);
  ContentView s(sample);
  ASSERT_TRUE(s.loaded);
  const auto images = s.Elements(Core::EPEK_RasterImage);
  ASSERT_EQ(images.size(), 5u);
  const Math::MatrixElements m0 = MatrixOf(images[0]);
  const Math::MatrixElements m1 = MatrixOf(images[1]);
  const Math::MatrixElements m2 = MatrixOf(images[2]);
  const Math::MatrixElements m3 = MatrixOf(images[3]);
  const float ppu = s.PixelsPerUnit();

  // A press on an image selects it and moves it at once: 40 pixels right and 20 down.
  s.Drag(m0.e + m0.a / 2, m0.f + m0.d / 2, 40, 20);
  ASSERT_NE(dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer()), nullptr);
  Math::MatrixElements moved = m0;
  moved.e += 40 / ppu;
  moved.f -= 20 / ppu;

  // The top-right handle pulled 30 pixels up: both sides grow by the pointer's height over the
  // image's, the bottom-left corner stays.
  s.Click(m1.e + m1.a / 2, m1.f + m1.d / 2);
  const Math::IntegerPoint corner = s.At(m1.e + m1.a, m1.f + m1.d);
  const Math::IntegerPoint pulled{corner.x, corner.y - 30};
  s.DragPixels(corner, pulled);
  const float v = (s.PagePoint(pulled).y - m1.f) / m1.d;
  Math::MatrixElements resized = m1;
  resized.a *= v;
  resized.d *= v;

  // The top-right handle's outer zone turns the image about its centre: the handle follows the
  // pointer's direction.
  s.Click(m2.e + m2.a / 2, m2.f + m2.d / 2);
  const Math::IntegerPoint outer{s.At(m2.e + m2.a, m2.f + m2.d).x + 5, s.At(m2.e + m2.a, m2.f + m2.d).y - 5};
  const Math::IntegerPoint turnedTo{outer.x - 30, outer.y - 60};
  s.DragPixels(outer, turnedTo);
  const Math::Point centre(m2.e + m2.a / 2, m2.f + m2.d / 2);
  const Math::Point to = s.PagePoint(turnedTo);
  const double degrees =
      (std::atan2(to.y - centre.y, to.x - centre.x) - std::atan2(m2.d / 2.0, m2.a / 2.0)) * 180 / std::numbers::pi;
  EXPECT_GT(degrees, 10);
  const Math::MatrixElements turned = Turned(m2, degrees, centre);

  // Three undo steps: undone, the images are back; redone, they are where the drags left them.
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 2);
  for (int i = 0; i < 3; ++i) s.document.GetActionHistory().Undo(&s.document);
  for (const auto& [element, original] : {std::pair{images[0], m0}, std::pair{images[1], m1}, std::pair{images[2], m2}})
    EXPECT_TRUE(static_cast<Core::GraphicsObject*>(element)->GetParams().matrix ==
                Math::Matrix(original.a, original.b, original.c, original.d, original.e, original.f));
  for (int i = 0; i < 3; ++i) s.document.GetActionHistory().Redo(&s.document);
  // What the view shows now.
  const KeloTest::PageImage shown = s.ShownPage();
  ASSERT_GT(shown.width, 0);
  const auto saved = s.Save("moved.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto traced = ContentViewTest::TracedImages(saved);
  ASSERT_EQ(traced.size(), 5u);
  {
    SCOPED_TRACE("moved");
    ExpectTraced(traced[0], moved);
  }
  {
    SCOPED_TRACE("resized");
    ExpectTraced(traced[1], resized);
  }
  {
    SCOPED_TRACE("turned");
    ExpectTraced(traced[2], turned);
  }
  ExpectTraced(traced[3], m3);
  // Five images and the two soft masks stay.
  const auto listed = KeloTest::RunTool("pdfimages", {"-list", saved.string()});
  EXPECT_EQ(std::count(listed.output.begin(), listed.output.end(), '\n'), 2 + 7) << listed.output;
  std::size_t masks = 0;
  for (std::size_t at = listed.output.find(" smask "); at != std::string::npos;
       at = listed.output.find(" smask ", at + 1))
    ++masks;
  EXPECT_EQ(masks, 2u) << listed.output;

  // The view shows what pdftoppm draws of the copy.
  const auto drawn = s.folder.Path() / "moved";
  const auto ppm = KeloTest::RunTool("pdftoppm", {"-r", "96", "-png", "-singlefile", saved.string(), drawn.string()});
  ASSERT_EQ(ppm.status, 0) << ppm;
  const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(drawn.string() + ".png"), shown);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

}  // namespace
}  // namespace image_transformers_oracle_test
