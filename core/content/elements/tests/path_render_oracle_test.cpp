// Path-only scenes built in code, drawn by the engine and rendered by pdftoppm from the same tree
// written as a one-page PDF: the two images must match by the page comparison.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/content/color/color.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "testing/element_pages.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace path_render_oracle_test {
namespace {

// Both the width and the height of the page, in PDF units, so scenes keep their shapes within 0 to
// 100. At 72 dpi one unit is one pixel, at 144 dpi two.
constexpr float kPage = 100;

// Fill and stroke get different colours, so painting one in place of the other shows up in the
// comparison. Matrix and clipping stay at their defaults until a scene sets them.
GraphicsStateParams Paint(float width = 1) {
  GraphicsStateParams params;
  params.fillColor = Color::CreateRGB(0.2f, 0.4f, 0.8f);
  params.strokeColor = Color::CreateRGB(0.6f, 0.1f, 0.1f);
  params.lineWidth = width;
  return params;
}

VectorImage& Add(PageElementSequence& page, const GraphicsStateParams& params, std::int32_t kind) {
  auto image = std::make_unique<VectorImage>(params);
  image->SetPaintKind(kind);
  // The reference is taken before the move, which leaves the pointer null. The page owns the image
  // from then on, and scenes add the path through the reference afterwards.
  auto& ref = *image;
  page.Append(std::move(image));
  return ref;
}

// Puts one more rectangle on top of the clips in `base`; a null base starts a new chain. The
// matrix places this rectangle alone, not the clips below it or the image drawn through them.
std::shared_ptr<CClipping> Clip(const std::shared_ptr<CClipping>& base, float x, float y, float w, float h,
                                const Math::Matrix& matrix = {}) {
  GraphicsStateParams params;
  params.matrix = matrix;
  auto image = std::make_shared<VectorImage>(params);
  image->AppendRectangle(x, y, w, h);
  image->SetClip(true, false);
  return CClipping::With(base, std::make_shared<CVector_Clip_Object>(image));
}

// A five-pointed star drawn in one stroke, crossing itself. Its middle is wound round twice, so
// the nonzero rule fills it and the even-odd rule leaves a hole.
void Star(VectorImage& image) {
  image.MoveTo(50, 90);
  image.LineTo(74, 18);
  image.LineTo(12, 62);
  image.LineTo(88, 62);
  image.LineTo(26, 18);
  image.ClosePath();
}

// The name labels the scene and, with punctuation replaced, becomes the suffix of the test name;
// `build` fills a page that starts empty.
struct Scene {
  const char* name;
  std::function<void(PageElementSequence&)> build;
};

const Scene kScenes[] = {
    {"rectangles",
     [](PageElementSequence& page) {
       Add(page, Paint(), EPK_Fill).AppendRectangle(10, 10, 40, 30);
       Add(page, Paint(4), EPK_Stroke).AppendRectangle(55, 50, 35, 40);
     }},
    {"curves",
     [](PageElementSequence& page) {
       auto& c = Add(page, Paint(3), EPK_Stroke);
       c.MoveTo(10, 10);
       c.CurveTo(20, 90, 60, 90, 90, 20);
       auto& v = Add(page, Paint(3), EPK_Stroke);
       v.MoveTo(10, 50);
       // The current point (10, 50) doubles as the first control point, so two points are enough.
       v.CurveToV(50, 100, 90, 50);
       auto& y = Add(page, Paint(), EPK_Fill);
       y.MoveTo(10, 5);
       // Here the end point (90, 5) doubles as the second control point.
       y.CurveToY(50, 45, 90, 5);
     }},
    {"dash with phase",
     [](PageElementSequence& page) {
       auto params = Paint(4);
       params.EditExtras().dashArray = {12, 6};
       // The line starts 5 units into its first dash of 12, so that dash runs from x = 10 to 17,
       // the gap to 23 and the next dash to 35.
       params.EditExtras().dashPhase = 5;
       auto& line = Add(page, params, EPK_Stroke);
       line.MoveTo(10, 50);
       line.LineTo(90, 50);
       // A single entry means 8 on and 8 off. The phase of 5 still holds, which leaves 3 units of
       // the first dash.
       params.EditExtras().dashArray = {8};
       auto& box = Add(page, params, EPK_Stroke);
       box.AppendRectangle(15, 15, 70, 20);
     }},
    {"caps and joins",
     [](PageElementSequence& page) {
       for (int i = 0; i < 3; ++i) {
         auto params = Paint(8);
         params.lineCap = static_cast<Graphics::LineCap::Enum>(i);
         params.lineJoin = static_cast<Graphics::LineJoin::Enum>(i);
         auto& cap = Add(page, params, EPK_Stroke);
         cap.MoveTo(15, 80 - 12 * i);
         cap.LineTo(45, 80 - 12 * i);
         auto& join = Add(page, params, EPK_Stroke);
         join.MoveTo(55 + 12 * i, 20);
         join.LineTo(60 + 12 * i, 50);
         join.LineTo(65 + 12 * i, 20);
       }
     }},
    {"f and f*",
     [](PageElementSequence& page) {
       Star(Add(page, Paint(), EPK_Fill));
       auto shifted = Paint();
       // Scales the star to 0.4 and moves it right by 55: x from 12..88 to 59.8..90.2, y from
       // 18..90 to 7.2..36.
       shifted.matrix = Math::Matrix(0.4f, 0, 0, 0.4f, 55, 0);
       Star(Add(page, shifted, EPK_FillEvenOdd));
     }},
    {"B and b*",
     [](PageElementSequence& page) {
       // The triangle is left open on purpose of the operator: the fill closes it implicitly,
       // while the stroke must show no side from (28, 45) back to (10, 10).
       auto& b = Add(page, Paint(3), EPK_FillStroke);
       b.MoveTo(10, 10);
       b.LineTo(45, 10);
       b.LineTo(28, 45);
       auto params = Paint(2);
       params.matrix = Math::Matrix(0.45f, 0, 0, 0.45f, 50, 50);
       Star(Add(page, params, EPK_CloseFillStrokeEvenOdd));
     }},
    {"nested clips",
     [](PageElementSequence& page) {
       auto params = Paint();
       // The clips span 10..70 and 30..90 on both axes, so the fill may show in their overlap
       // alone, 30..70.
       params.clipping = Clip(Clip(nullptr, 10, 10, 60, 60), 30, 30, 60, 60);
       Add(page, params, EPK_Fill).AppendRectangle(0, 0, 100, 100);
       // This frame has no clip and must appear whole, which shows that the clip of the image
       // before it has ended.
       Add(page, Paint(2), EPK_Stroke).AppendRectangle(5, 5, 90, 90);
     }},
    {"rotated clip",
     [](PageElementSequence& page) {
       auto params = Paint();
       // A turn by 30 degrees. The rectangle is centred on the origin, so it turns about its own
       // centre before moving to (50, 50); its corner (20, 20) lands near (57.3, 77.3).
       params.clipping = Clip(nullptr, -20, -20, 40, 40, Math::Matrix(0.8660254f, 0.5f, -0.5f, 0.8660254f, 50, 50));
       Add(page, params, EPK_Fill).AppendRectangle(0, 0, 100, 100);
     }},
    {"disjoint clips",
     [](PageElementSequence& page) {
       auto params = Paint();
       // The squares 10..30 and 60..80 share nothing, so the large fill must vanish entirely.
       params.clipping = Clip(Clip(nullptr, 10, 10, 20, 20), 60, 60, 20, 20);
       Add(page, params, EPK_Fill).AppendRectangle(0, 0, 100, 100);
       // An unclipped square keeps the scene from being blank, which the check against an empty
       // page at the end of the test needs.
       Add(page, Paint(), EPK_Fill).AppendRectangle(40, 40, 10, 10);
     }},
};

class PathRenderOracleTest : public ::testing::TestWithParam<Scene> {};

TEST_P(PathRenderOracleTest, DrawsLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  PageElementSequence page;
  GetParam().build(page);
  const auto pdf = scratch / "scene.pdf";
  const std::string content = KeloTest::WriteTreeAsPdf(page, kPage, kPage, pdf);
  // A malformed file stops the test here, with its content printed, rather than turning up later
  // as a difference between images.
  ASSERT_TRUE(KeloTest::QpdfCheck(pdf)) << content;
  for (const int dpi : {72, 144}) {
    SCOPED_TRACE(dpi);
    const auto prefix = scratch / ("reference" + std::to_string(dpi));
    // With -singlefile pdftoppm adds no page number to the output name, so the image is found at
    // the prefix plus ".png".
    const auto rendered = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), prefix.string()});
    ASSERT_TRUE(rendered.Succeeded()) << rendered;
    const auto reference = KeloTest::LoadPageImage(prefix.string() + ".png");
    const auto candidate = KeloTest::ToPageImage(KeloTest::DrawTree(page, kPage, kPage, dpi));
    const auto comparison = KeloTest::ComparePages(reference, candidate);
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe() << "\n" << content;
    // The comparison is not blind: an empty page does not pass for the scene.
    PageElementSequence empty;
    EXPECT_FALSE(KeloTest::ComparePages(reference, KeloTest::ToPageImage(KeloTest::DrawTree(empty, kPage, kPage, dpi)))
                     .Matches());
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, PathRenderOracleTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                           std::string name;
                           // GoogleTest takes letters, digits and underscores in these names: "f
                           // and f*" becomes "f_and_f_". The results must stay unique, so two
                           // scenes may not differ in punctuation alone.
                           for (const char* c = info.param.name; *c; ++c) name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

}  // namespace
}  // namespace path_render_oracle_test
}  // namespace Core
