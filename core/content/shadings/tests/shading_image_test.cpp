// The "sh" element: what it covers, what it paints (the BBox, else the visible area), how it is
// hit and written back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/content/elements/graphics_state_stack.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/shadings/tests/shading_fixture.h"
#include "core/content/shadings/tests/shading_pages.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/page_comparison.h"

namespace shading_image_test {
namespace {

using ShadingPages::ShadingFile;

// C0 equals C1, so the function returns pure red for any input; the pixel counts then depend only
// on the painted area, not on where the gradient runs.
const std::string kRed = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>";

// Counts exact matches only: a pixel blended at an edge would not count, so the cases below keep
// their rectangles on whole pixels. The white backdrop does not match either.
std::size_t RedPixels(const std::shared_ptr<Graphics::Bitmap>& bitmap) {
  const auto image = KeloTest::ToPageImage(bitmap);
  return static_cast<std::size_t>(std::count(image.pixels.begin(), image.pixels.end(), 0xFF0000u));
}

TEST(ShadingImageTest, PaintsItsBBoxOrTheVisibleArea) {
  ShadingFile file(
      {"<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Extend [true true] /BBox [10 10 20 "
       "20] /Function " +
           kRed + " >>",
       "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] /Extend [true true] /Function " + kRed + " >>"});
  ASSERT_TRUE(file.IsLoaded());
  // The transform is the identity, so shading units are pixels: the BBox 10..20 in both directions
  // gives 10 x 10 = 100, the 30 x 30 clip gives 900. The first case's clip covers the whole
  // target, so painting the clip instead of the BBox would give 4096.
  struct Case {
    const char* what;
    int shading;
    Math::Rectangle clip;
    std::size_t red;
  } cases[] = {
      {"the BBox, not the clip", 0, Math::Rectangle(0.0f, 64.0f, 64.0f, 0.0f), 100},
      {"without BBox, the clip", 1, Math::Rectangle(0.0f, 30.0f, 30.0f, 0.0f), 900},
      {"without BBox and without clip, everything", 1, Math::Rectangle(), 64 * 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Core::ShadingImage element("Sh", file.Get<Core::Resource>(c.shading), Core::GraphicsStateParams());
    // Get returns null when the object does not load as the wanted type, so this stops the test
    // before anything is drawn.
    ASSERT_TRUE(element.GetShading());
    // A new target for each case, so that red from an earlier case is not counted again.
    auto context = ShadingPages::TargetWith(Graphics::Matrix());
    // The cast holds because TargetWith builds a BitmapRenderTarget; the context keeps it alive
    // while the raw pointer is used.
    auto* target = static_cast<Graphics::BitmapRenderTarget*>(context.GetTarget().get());
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    context.SetClip(c.clip);
    const bool cancel = false;
    element.Draw(context, cancel);
    target->EndPaint();
    EXPECT_EQ(RedPixels(target->GetBitmap()), c.red);
  }
}

TEST(ShadingImageTest, BoundsHitsAndWriting) {
  ShadingFile file({"<< /ShadingType 2 /Coords [0 0 1 0] /BBox [0 0 1 1] /Function " + kRed + " >>",
                    "<< /ShadingType 2 /Coords [0 0 1 0] /Function " + kRed + " >>"});
  ASSERT_TRUE(file.IsLoaded());
  Core::GraphicsStateParams params;
  // Maps the unit BBox to x 10..110 (100 wide from 10) and y 20..70 (50 high from 20), the bounds
  // expected below.
  params.matrix = Math::Matrix(100, 0, 0, 50, 10, 20);
  Core::ShadingImage boxed("Sh", file.Get<Core::Resource>(0), params);
  const Math::Rectangle bounds = boxed.GetBoundingRect();
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.bottom, 20);
  EXPECT_EQ(bounds.right, 110);
  EXPECT_EQ(bounds.top, 70);
  // With no BBox there is no extent to report, so the bounds shrink to the point where the matrix
  // puts the origin, (10, 20).
  Core::ShadingImage open("Sh", file.Get<Core::Resource>(1), params);
  const Math::Rectangle origin = open.GetBoundingRect();
  EXPECT_EQ(origin.left, 10);
  EXPECT_EQ(origin.right, 10);
  EXPECT_EQ(origin.bottom, 20);
  EXPECT_EQ(origin.top, 20);

  Core::PageElement* hit = nullptr;
  // Taken back through the matrix, (60, 45) is (0.5, 0.5), the middle of the BBox; (5, 45) has x =
  // -0.05 and misses it.
  EXPECT_TRUE(boxed.HitTest(Math::Point(60, 45), &hit));
  EXPECT_EQ(hit, &boxed);
  EXPECT_FALSE(boxed.HitTest(Math::Point(5, 45), &hit));

  Core::PageRepository resources(file.SharedStore());
  Core::CMemory_Output_Buffer out;
  Core::GraphicsStateStack written;
  // Writing registers the shading with the page's resources and renames the element from "Sh" to
  // the name it got there. The checks after it tie the three together: the operator text, the
  // element's name and the resource found under that name.
  boxed.Write(out, resources, written, nullptr);
  const std::string text = out.GetString();
  EXPECT_NE(text.find("q\n100 0 0 50 10 20 cm\n/Sh0 sh\nQ\n"), std::string::npos) << text;
  EXPECT_EQ(boxed.GetName(), "Sh0");
  EXPECT_EQ(resources.GetResource("Sh0", Core::ERK_Shading), boxed.GetShading());
}

// The page's elements drawn at `dpi` in bands of `rows` rows, each band writing only its rows as
// the page renderer draws them; 0 rows: the whole page at once.
std::vector<std::uint32_t> DrawnInBands(Core::PageElement& root, float width, float height, int dpi, int rows) {
  const float scale = static_cast<float>(dpi) / 72.0f;
  // The small subtraction keeps a rounding error from adding a pixel to a whole size. At 72 dpi
  // 100 units stay 100 pixels; at 150 dpi 208.33 becomes 209.
  const Graphics::Size<int> size(static_cast<int>(std::ceil(width * scale - 0.001f)),
                                 static_cast<int>(std::ceil(height * scale - 0.001f)));
  auto bitmap = std::make_shared<Graphics::Bitmap>(size, Graphics::PixelFormat::PARGB32, static_cast<float>(dpi),
                                                   static_cast<float>(dpi));
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(0xFFFFFFFFu);
  // Page y runs up and bitmap rows run down: y = 0 lands at height * scale and y = height at row
  // 0.
  target->SetTransform(Graphics::Matrix(scale, 0, 0, -scale, 0, height * scale));
  const bool cancel = false;
  const int band = rows > 0 ? rows : size.height;
  // The last band may reach past the bitmap: 209 rows in bands of 16 end with 208..224. The clear
  // above happens once, before any row limit is set, so it covers all the rows.
  for (int top = 0; top < size.height; top += band) {
    if (rows > 0) target->SetWrittenRows(top, top + band);
    root.Draw(Core::DrawContext(target), cancel);
  }
  target->EndPaint();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  bitmap->CopyToMemory(nullptr, pixels.data(), size.width * 4, size.width * 4);
  return pixels;
}

// A band skips the shadings its rows cannot show (their BBox or path clip lies elsewhere) without
// making their brushes, and every band height still gives the whole page's pixels: clips across
// band edges, in the rows right beside a band, turned, half transparent, nested and disjoint, a
// BBox, and a shading with neither that paints everything.
TEST(ShadingImageTest, BandsSkipShadingsOutsideTheirRowsAndDrawAsTheWholePage) {
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "bandes ombrées.pdf";
  const std::string axial =
      "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [-1 0 1 0] /Extend [true true] "
      "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.9 0.1 0] /C1 [0 0.2 1] /N 1 >> >>";
  std::string content;
  // Fourteen diamonds used as clips, with centres climbing from y = 3.7 to 89.63 and radii from 2
  // to 7.1. The fractional positions put edges inside pixels, where a band could differ from the
  // whole page; every third diamond is half transparent, so painting a pixel twice would show.
  for (int i = 0; i < 14; ++i) {
    const float x = 8.3f + static_cast<float>(i % 5) * 17.9f, y = 3.7f + static_cast<float>(i) * 6.61f;
    const float r = 2.0f + static_cast<float>(i % 4) * 1.7f;
    content += "q 1 0 0 1 " + std::to_string(x) + " " + std::to_string(y) + " cm " + std::to_string(r) + " 0 m 0 " +
               std::to_string(r) + " l " + std::to_string(-r) + " 0 l 0 " + std::to_string(-r) + " l h W n " +
               (i % 3 == 0 ? "/GS1 gs " : "") + std::to_string(r) + " 0 0 " + std::to_string(r) + " 0 0 cm /Sh0 sh Q\n";
  }
  // In order: a clip turned by 45 degrees, two nested clips, two disjoint clips that leave
  // nothing, Sh1 under a clip its scaled BBox (from 60 on) does not meet, Sh1 held by its BBox
  // alone, and Sh2 with neither clip nor BBox, its axis running from corner to corner of the page.
  content +=
      "q 0.7071 0.7071 -0.7071 0.7071 60 20 cm 0 0 30 8 re W n 30 0 0 30 0 0 cm /Sh0 sh Q\n"
      "q 10 60 50 30 re W n 30 70 30 15 re W n 40 0 0 40 40 75 cm /Sh0 sh Q\n"
      "q 10 60 5 5 re W n 50 90 5 5 re W n /Sh0 sh Q\n"
      "q 0 0 1 1 re W n 20 0 0 20 0 0 cm /Sh1 sh Q\n"
      "q 1 0 0 1 70 50 cm /Sh1 sh Q\n"
      "q 0.5 0 0 0.5 0 0 cm /GS1 gs /Sh2 sh Q\n";
  // The list order fixes the object numbers the resources refer to: 5 to 7 are the shadings Sh0 to
  // Sh2, 8 is the graphics state GS1.
  KeloTest::WriteFile(
      pdf, ShadingPages::PagePdf(
               100, 100, "<< /Shading << /Sh0 5 0 R /Sh1 6 0 R /Sh2 7 0 R >> /ExtGState << /GS1 8 0 R >> >>", content,
               {axial,
                "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [10 10 2 14 12 9] /BBox [3 3 21 19] "
                "/Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 1 0] "
                "/C1 [0 0.5 0.5] /N 1 >> >>",
                "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 200 200] "
                "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >>",
                "<< /ca 0.5 /CA 0.5 >>"}));
  ShadingPages::LoadedPage page(pdf);
  ASSERT_TRUE(page.IsLoaded());
  // Hits and misses together count the requests for a brush, whether or not one had to be made.
  // The counters run on across drawings, so only differences between two calls mean anything.
  const auto brushesAsked = [&] {
    const auto shading =
        std::dynamic_pointer_cast<Core::Shading>(page.Resources().GetResource("Sh0", Core::ERK_Shading));
    return shading ? shading->GetBrushCache().GetHits() + shading->GetBrushCache().GetMisses() : 0u;
  };
  for (const int dpi : {72, 150}) {
    const std::vector<std::uint32_t> whole = DrawnInBands(page.Root(), 100, 100, dpi, 0);
    for (const int rows : {1, 2, 3, 7, 16, 41}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, bands of " << rows << " rows");
      const std::size_t before = brushesAsked();
      // Compared as a bool so that a mismatch does not print whole pixel vectors.
      EXPECT_TRUE(DrawnInBands(page.Root(), 100, 100, dpi, rows) == whole);
      // 17 placements of Sh0, the disjoint clips' one paints nothing; each reaches a few bands.
      const std::size_t bands = static_cast<std::size_t>((100 * dpi / 72 + rows - 1) / rows);
      // Tall bands each meet many placements, so the limit is checked from 10 bands up. At 150
      // dpi, bands of 7 rows give (208 + 6) / 7 = 30 bands: asking for all 17 placements in each
      // would make 510 requests, and the limit is 255.
      if (bands >= 10) {
        EXPECT_LT(brushesAsked() - before, bands * 17 / 2) << "bands ask for brushes they cannot show";
      }
    }
  }
}

}  // namespace
}  // namespace shading_image_test
