// The "sh" element: what it covers, what it paints (the BBox, else the visible area), how it is
// hit and written back.

#include <gtest/gtest.h>

#include "core/content/elements/graphics_state_stack.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/shadings/tests/shading_fixture.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/page_comparison.h"

namespace shading_image_test {
namespace {

using ShadingPages::ShadingFile;

const std::string kRed = "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [1 0 0] /N 1 >>";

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
    ASSERT_TRUE(element.GetShading());
    auto context = ShadingPages::TargetWith(Graphics::Matrix());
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
  params.matrix = Math::Matrix(100, 0, 0, 50, 10, 20);
  Core::ShadingImage boxed("Sh", file.Get<Core::Resource>(0), params);
  const Math::Rectangle bounds = boxed.GetBoundingRect();
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.bottom, 20);
  EXPECT_EQ(bounds.right, 110);
  EXPECT_EQ(bounds.top, 70);
  Core::ShadingImage open("Sh", file.Get<Core::Resource>(1), params);
  const Math::Rectangle origin = open.GetBoundingRect();
  EXPECT_EQ(origin.left, 10);
  EXPECT_EQ(origin.right, 10);
  EXPECT_EQ(origin.bottom, 20);
  EXPECT_EQ(origin.top, 20);

  Core::PageElement* hit = nullptr;
  EXPECT_TRUE(boxed.HitTest(Math::Point(60, 45), &hit));
  EXPECT_EQ(hit, &boxed);
  EXPECT_FALSE(boxed.HitTest(Math::Point(5, 45), &hit));

  Core::PageRepository resources(file.SharedStore());
  Core::CMemory_Output_Buffer out;
  Core::GraphicsStateStack written;
  boxed.Write(out, resources, written, nullptr);
  const std::string text = out.GetString();
  EXPECT_NE(text.find("q\n100 0 0 50 10 20 cm\n/Sh0 sh\nQ\n"), std::string::npos) << text;
  EXPECT_EQ(boxed.GetName(), "Sh0");
  EXPECT_EQ(resources.GetResource("Sh0", Core::ERK_Shading), boxed.GetShading());
}

}  // namespace
}  // namespace shading_image_test
