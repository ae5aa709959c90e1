// Transparency groups and soft masks of a page against independent renderers: fills in a knockout
// group that overlap, in a blend mode other than Normal, and a luminosity mask whose group is
// translucent over a white backdrop colour.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace transparency_group_oracle_test {
namespace {

// A 200 x 200 page of one content stream and one form XObject (object 5) with its dictionary.
std::string OnePagePdf(const std::string& pageResources, const std::string& content, const std::string& formDictionary,
                       const std::string& formContent) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(
      3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources " + pageResources + " >>");
  pdf.AddStream(4, "", content);
  pdf.AddStream(5, formDictionary, formContent);
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// Over mid grey, a knockout group in Multiply: a red square at 75 % opacity, then an opaque green
// one that overlaps it. Where they overlap the green meets the group's backdrop alone.
std::string KnockoutPdf(bool isolated) {
  return OnePagePdf("<< /XObject << /Fm0 5 0 R >> >>", "0.5 g 0 0 200 200 re f /Fm0 Do",
                    std::string("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /K "
                                "true /I ") +
                        (isolated ? "true" : "false") +
                        " >> /Resources << /ExtGState << /M << /BM /Multiply >> /A << /ca 0.75 >> /B << /ca 1 >> >> >>",
                    "/M gs 1 0.25 0.25 rg /A gs 20 20 120 120 re f /B gs 0.25 0.75 0.375 rg 60 60 120 120 re f");
}

// Red over white under a luminosity mask whose group paints dark grey at half opacity over the
// backdrop colour white: the mask is 0.5 * 0.2 + 0.5 * 1 = 0.6 there and 1 elsewhere.
std::string LuminosityPdf() {
  return OnePagePdf("<< /ExtGState << /SM << /SMask << /Type /Mask /S /Luminosity /BC [1 1 1] /G 5 0 R >> >> >> >>",
                    "q /SM gs 1 0 0 rg 0 0 200 200 re f Q",
                    "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS /DeviceRGB >> "
                    "/Resources << /ExtGState << /H << /ca 0.5 >> >> >>",
                    "/H gs 0.2 g 40 40 120 120 re f");
}

std::uint32_t At(const KeloTest::PageImage& image, double fx, double fy) {
  const int x = static_cast<int>(fx * image.width), y = static_cast<int>(fy * image.height);
  return image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return worst;
}

KeloTest::PageImage Ours(const std::filesystem::path& pdf, int dpi) {
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  EXPECT_TRUE(document.Load(pdf));
  const int size = static_cast<int>(std::lround(200.0 * dpi / 72.0));
  auto bitmap = RenderTest::WhiteBitmap(size, dpi);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  EXPECT_TRUE(document.Draw(0, target, RenderTest::ZoomForDpi(dpi), 0.0f, Math::Matrix(), true, true));
  target->EndPaint();
  return KeloTest::ToPageImage(bitmap);
}

// The page as `tool` ("pdftoppm" or "mutool") draws it.
KeloTest::PageImage Reference(const std::string& tool, const std::filesystem::path& pdf, int dpi,
                              const KeloTest::ScratchFolder& folder) {
  const std::string r = std::to_string(dpi);
  if (tool == "pdftoppm") {
    EXPECT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", r, "-png", "-singlefile", pdf.string(), (folder / "pp").string()})
                    .Succeeded());
    return KeloTest::LoadPageImage(folder / "pp.png");
  }
  EXPECT_TRUE(KeloTest::RunTool("mutool", {"draw", "-q", "-r", r, "-o", (folder / "mu.png").string(), pdf.string()})
                  .Succeeded());
  return KeloTest::LoadPageImage(folder / "mu.png");
}

// Where the squares overlap, where only the red one is and outside the group; poppler composites
// the objects of a knockout group over each other, so mutool alone is the reference here.
TEST(TransparencyGroupOracleTest, OverlappingFillsOfAKnockoutGroupBlendWithItsBackdrop) {
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  for (const bool isolated : {false, true}) {
    const auto pdf = folder / "knockout.pdf";
    KeloTest::WriteFile(pdf, KnockoutPdf(isolated));
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << (isolated ? "isolated, " : "non-isolated, ") << dpi << " dpi");
      const KeloTest::PageImage reference = Reference("mutool", pdf, dpi, folder);
      const KeloTest::PageImage ours = Ours(pdf, dpi);
      ASSERT_FALSE(reference.pixels.empty());
      ASSERT_EQ(ours.width, reference.width);
      for (const auto& [x, y] : {std::pair{0.5, 0.5}, std::pair{0.15, 0.85}, std::pair{0.85, 0.15}}) {
        SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
        EXPECT_LE(Distance(At(ours, x, y), At(reference, x, y)), 3)
            << std::hex << At(ours, x, y) << " against " << At(reference, x, y);
      }
      const auto comparison = KeloTest::ComparePages(reference, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

TEST(TransparencyGroupOracleTest, ATranslucentLuminosityGroupLetsItsBackdropColourThrough) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "luminosity.pdf";
  KeloTest::WriteFile(pdf, LuminosityPdf());
  for (const int dpi : {72, 150}) {
    const KeloTest::PageImage ours = Ours(pdf, dpi);
    // 0.6 of red over white inside the mask group's square, red elsewhere.
    EXPECT_LE(Distance(At(ours, 0.5, 0.5), 0xFF6666u), 3) << std::hex << At(ours, 0.5, 0.5);
    EXPECT_EQ(At(ours, 0.1, 0.1), 0xFF0000u);
    for (const char* tool : {"pdftoppm", "mutool"}) {
      SCOPED_TRACE(testing::Message() << tool << ", " << dpi << " dpi");
      const KeloTest::PageImage reference = Reference(tool, pdf, dpi, folder);
      ASSERT_FALSE(reference.pixels.empty());
      EXPECT_LE(Distance(At(ours, 0.5, 0.5), At(reference, 0.5, 0.5)), 4);
      const auto comparison = KeloTest::ComparePages(reference, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace transparency_group_oracle_test
}  // namespace Core
