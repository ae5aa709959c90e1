// The cached renderings of a page: what is prepared for which request, how they are filled and
// drawn, and that filling a rendering draws what direct drawing draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/inline_image.h"
#include "core/page/page/page.h"
#include "core/page/page/tests/page_fixture.h"
#include "core/page/render/element_image.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace page_renderings_test {
namespace {

using Core::Page;

// A Letter page of filled and stroked shapes: a blue block at (100..300, 100..400), a black
// square at (300..400, 600..700), a red diagonal and a grey inline image of 2 x 1 pixels at
// (450..550, 100..150).
std::string ShapesBytes() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>");
  pdf.AddStream(4, "",
                "0 0 1 rg 100 100 200 300 re f 0 g 300 600 100 100 re f 1 0 0 RG 4 w 50 50 m 560 740 l S\n"
                "q 100 0 0 50 450 100 cm BI /W 2 /H 1 /CS /G /BPC 8 ID \x80\x80 EI Q");
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

std::shared_ptr<Graphics::Bitmap> NewBitmap(int width, int height) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0u);
  return bitmap;
}

std::vector<std::uint32_t> Pixels(const Graphics::Bitmap& bitmap) {
  const Graphics::Size<int> size = bitmap.GetSize();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  bitmap.CopyToMemory(nullptr, pixels.data(), size.width * 4, size.width * 4);
  return pixels;
}

std::uint32_t PixelAt(const Graphics::Bitmap& bitmap, int x, int y) {
  return Pixels(bitmap)[static_cast<std::size_t>(y) * bitmap.GetSize().width + x];
}

// The largest difference of one channel between two bitmaps of one size.
int LargestDifference(const Graphics::Bitmap& a, const Graphics::Bitmap& b) {
  const auto pa = Pixels(a), pb = Pixels(b);
  int largest = 0;
  for (std::size_t i = 0; i < pa.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = static_cast<int>((pa[i] >> shift) & 0xFF), cb = static_cast<int>((pb[i] >> shift) & 0xFF);
      largest = std::max(largest, std::abs(ca - cb));
    }
  }
  return largest;
}

class PageRenderingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "shapes.pdf", ShapesBytes());
    document_ = RenderTest::OpenWithRenderer(folder_ / "shapes.pdf", {}, 1);
    page_ = &PageTest::PageOf(*document_, 0);
    page_->Load();
  }
  // Draws the page directly at `zoom` into a bitmap of the given device part.
  std::shared_ptr<Graphics::Bitmap> DrawDirect(float zoom, const Math::Rectangle& part) {
    auto bitmap = NewBitmap(static_cast<int>(part.GetWidth()), static_cast<int>(part.GetHeight()));
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    Math::Matrix shift;
    shift.Translate(-part.left, -part.top, false);
    page_->DrawPage(target, zoom, 0.0f, shift, false, true, false);
    EXPECT_TRUE(target->EndPaint());
    return bitmap;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  Page* page_ = nullptr;
  Graphics::BitmapRenderTarget screen_{NewBitmap(1600, 1200), Graphics::RuntimeMode::Software};
};

// A Letter page is about 816 x 1056 device pixels at 100 %: whole up to 2048 each way.
TEST_F(PageRenderingsTest, PreparesTheWholePageUpTo2048PixelsAndOnlyTheVisiblePartBeyond) {
  struct Case {
    float zoom, angle;
    Math::Rectangle visible;
    Math::Rectangle prepared;
  };
  // Device pixels of the page at 100 %: 96 per inch as the page counts them.
  const float unit = Page::kInchesPerUnit * Page::kPixelsPerInch;
  const auto whole = [unit](float zoom, bool turned) {
    const float w = std::ceil(612.0f * unit * zoom / 100.0f), h = std::ceil(792.0f * unit * zoom / 100.0f);
    return turned ? Math::Rectangle(0.0f, 0.0f, h, w) : Math::Rectangle(0.0f, 0.0f, w, h);
  };
  const Case cases[] = {
      {150.0f, 0.0f, Math::Rectangle(10.0f, 10.0f, 20.0f, 20.0f), whole(150.0f, false)},
      {150.0f, 90.0f, Math::Rectangle(10.0f, 10.0f, 20.0f, 20.0f), whole(150.0f, true)},
      {33.0f, 0.0f, Math::Rectangle(1.0f, 1.0f, 2.0f, 2.0f), whole(33.0f, false)},
      {400.0f, 0.0f, Math::Rectangle(100.5f, 200.25f, 700.5f, 900.75f),
       Math::Rectangle(100.5f, 200.25f, 700.5f, 900.75f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    page_->DropRenderings();
    ASSERT_TRUE(page_->PrepareRender(screen_, c.zoom, c.angle, c.visible));
    const Core::PageRendering current = page_->GetCurrentRendering();
    EXPECT_EQ(current.rect, c.prepared);
    EXPECT_EQ(current.bitmap->GetSize().width, static_cast<int>(c.prepared.GetWidth()));
    EXPECT_EQ(current.bitmap->GetSize().height, static_cast<int>(c.prepared.GetHeight()));
    EXPECT_TRUE(current.blank);  // shows nothing until a worker fills it
    EXPECT_EQ(page_->GetRenderState(), Page::kNotRendered);
    // Inside what is prepared, at the same zoom and angle: nothing more to do.
    EXPECT_FALSE(page_->PrepareRender(screen_, c.zoom, c.angle, c.visible));
  }
  EXPECT_FALSE(page_->PrepareRender(screen_, 100.0f, 0.0f, Math::Rectangle(5.0f, 5.0f, 5.0f, 50.0f)));  // empty
  EXPECT_TRUE(page_->PrepareRender(screen_, 400.0f, 0.0f, Math::Rectangle(100.0f, 200.0f, 701.0f, 900.0f)));
}

// Filling a rendering draws what direct drawing draws over the same device pixels, for the
// whole page and for a part of a large one.
TEST_F(PageRenderingsTest, AFilledRenderingShowsWhatDirectDrawingShows) {
  struct Case {
    float zoom;
    Math::Rectangle visible;
  };
  const Case cases[] = {{75.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f)},
                        {400.0f, Math::Rectangle(400.0f, 2800.0f, 1200.0f, 3600.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    page_->RenderNow(screen_, c.zoom, 0.0f, c.visible);
    ASSERT_TRUE(page_->IsRendered());
    const Core::PageRendering rendered = page_->GetCurrentRendering();
    const auto direct = DrawDirect(c.zoom, rendered.rect);
    EXPECT_LE(LargestDifference(*rendered.bitmap, *direct), 2);
    EXPECT_EQ(page_->GetLastCompletedRendering().bitmap, rendered.bitmap);
  }
  // The part at 400 % lies inside the blue block (x 100..300, y 100..400 in PDF space).
  const Core::PageRendering part = page_->GetCurrentRendering();
  EXPECT_EQ(PixelAt(*part.bitmap, 400, 400), 0xFF0000FFu);
}

TEST_F(PageRenderingsTest, RenderDrawsExactMatchesScaledOlderRenderingsAndBlankPreparedOnes) {
  // Prepared, never filled, nothing older: the blank bitmap, and no new request.
  ASSERT_TRUE(page_->PrepareRender(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f)));
  EXPECT_TRUE(
      page_->Render(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 400.0f, 500.0f), Math::Point(0.0f, 0.0f), true));

  // Exact: the bitmap moves to the floored origin. The blue block's corner (100, 400) in PDF
  // space lies at device (66.67, 261.33) at 50 %. Rendering now prepares nothing new here: the
  // prepared bitmap is filled as a worker fills it.
  page_->RenderNow(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f));
  EXPECT_FALSE(page_->IsRendered());
  const bool cancel = false;
  page_->RenderQueued(cancel);
  auto view = NewBitmap(600, 700);
  Graphics::BitmapRenderTarget target(view, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  EXPECT_TRUE(page_->Render(target, 50.0f, 0.0f, Math::Rectangle(100.0f, 50.0f, 500.0f, 570.0f),
                            Math::Point(100.9f, 50.2f), true));
  target.EndPaint();
  EXPECT_EQ(PixelAt(*view, 100 + 70, 50 + 265), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*view, 100 + 60, 50 + 265), 0u);

  // Another zoom: the older rendering is drawn scaled and the view is told to ask again.
  ASSERT_TRUE(page_->PrepareRender(screen_, 100.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f)));
  auto scaled = NewBitmap(900, 1100);
  Graphics::BitmapRenderTarget scaledTarget(scaled, Graphics::RuntimeMode::Software);
  scaledTarget.BeginPaint();
  EXPECT_FALSE(page_->Render(scaledTarget, 100.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 900.0f, 1100.0f),
                             Math::Point(0.0f, 0.0f), true));
  scaledTarget.EndPaint();
  // At 100 % the block spans device x 133..400, y 523..923.
  EXPECT_EQ(PixelAt(*scaled, 200, 600), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(*scaled, 120, 600), 0u);

  const Core::PageRendering pending = page_->GetCurrentRendering();
  page_->RenderNow(screen_, 100.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f));  // already prepared
  EXPECT_FALSE(page_->IsRendered());
  page_->RenderQueued(cancel);
  EXPECT_TRUE(page_->Render(scaledTarget, 100.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 800.0f, 1000.0f),
                            Math::Point(0.0f, 0.0f), true));
  EXPECT_EQ(page_->GetLastCompletedRendering().bitmap, pending.bitmap);
}

TEST_F(PageRenderingsTest, InvalidateKeepsTheLastCompletedRenderingAndDropRenderingsDropsAll) {
  page_->RenderNow(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f));
  ASSERT_TRUE(page_->PrepareThumbnail(screen_, 10.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f)));
  page_->Invalidate();
  EXPECT_EQ(page_->GetCurrentRendering().bitmap, nullptr);
  EXPECT_EQ(page_->GetThumbnailRendering().bitmap, nullptr);
  EXPECT_NE(page_->GetLastCompletedRendering().bitmap, nullptr);
  EXPECT_EQ(page_->GetRenderState(), Page::kNotRendered);
  // The view still shows the older rendering and asks for a new one.
  EXPECT_FALSE(
      page_->Render(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f), Math::Point(0.0f, 0.0f), true));
  page_->DropRenderings();
  EXPECT_EQ(page_->GetLastCompletedRendering().bitmap, nullptr);
  EXPECT_FALSE(
      page_->Render(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f), Math::Point(0.0f, 0.0f), true));
  // Unloading keeps the renderings.
  page_->RenderNow(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f));
  page_->Unload();
  EXPECT_NE(page_->GetCurrentRendering().bitmap, nullptr);
  EXPECT_NE(page_->GetLastCompletedRendering().bitmap, nullptr);
}

TEST_F(PageRenderingsTest, ThumbnailsCoverTheWholePageOnlyWhenItIsSmallerThanTheScreen) {
  // The screen target is 1600 x 1200 pixels: a page of 816 x 1056 at 100 % fits, at 200 % not.
  ASSERT_TRUE(page_->PrepareThumbnail(screen_, 100.0f, 0.0f, Math::Rectangle(3.0f, 4.0f, 30.0f, 40.0f)));
  EXPECT_EQ(page_->GetThumbnailRendering().rect, Math::Rectangle(0.0f, 0.0f, 817.0f, 1057.0f));  // 816.006 x 1056.008
  EXPECT_FALSE(page_->PrepareThumbnail(screen_, 100.0f, 0.0f, Math::Rectangle(3.0f, 4.0f, 30.0f, 40.0f)));
  ASSERT_TRUE(page_->PrepareThumbnail(screen_, 200.0f, 0.0f, Math::Rectangle(3.0f, 4.0f, 30.0f, 40.0f)));
  EXPECT_EQ(page_->GetThumbnailRendering().rect, Math::Rectangle(3.0f, 4.0f, 30.0f, 40.0f));
  EXPECT_EQ(page_->GetRenderState(), Page::kNotRendered);  // the thumbnail leaves it alone

  // Filled, it is drawn snapped to whole pixels.
  ASSERT_TRUE(page_->PrepareThumbnail(screen_, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 10.0f, 10.0f)));
  const bool cancel = false;
  page_->RenderThumbnail(cancel);
  auto view = NewBitmap(500, 600);
  Graphics::BitmapRenderTarget target(view, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  EXPECT_TRUE(page_->DrawCachedThumbnail(target, 50.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 408.0f, 528.0f),
                                         Math::Point(0.0f, 0.0f)));
  EXPECT_FALSE(page_->DrawCachedThumbnail(target, 60.0f, 0.0f, Math::Rectangle(0.0f, 0.0f, 408.0f, 528.0f),
                                          Math::Point(0.0f, 0.0f)));
  target.EndPaint();
  EXPECT_EQ(PixelAt(*view, 70, 265), 0xFF0000FFu);
}

TEST_F(PageRenderingsTest, AnImageElementRendersAloneIntoABitmapOfItsDeviceBounds) {
  Core::PageElement* image = nullptr;
  Core::PageElement* other = nullptr;
  {
    Page::ContentLock content(*page_);
    for (std::size_t i = 0; i < content.GetContent().GetCount(); ++i) {
      Core::PageElement* element = content.GetContent().GetChild(i);
      (element->GetKind() == Core::EPEK_InlineImage ? image : other) = element;
    }
  }
  ASSERT_NE(image, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(Core::GetElementImage(*image), nullptr) << static_cast<Core::InlineImage*>(image)->GetProblem();
  EXPECT_EQ(Core::GetElementImage(*other), nullptr);
  EXPECT_EQ(page_->RenderElementToBitmap(*other, Math::Matrix()), nullptr);

  // 100 x 50 units at 100 %: 133.3 x 66.7 device pixels, plus one each way.
  const auto bitmap = page_->RenderElementToBitmap(*image, page_->GetPageToDeviceMatrix(100.0f, 0.0f, true));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetSize().width, 134);
  EXPECT_EQ(bitmap->GetSize().height, 67);
  EXPECT_EQ(PixelAt(*bitmap, 60, 30), 0xFF808080u);
}

TEST_F(PageRenderingsTest, HighlightsNeverWaitForAThreadThatHoldsTheContent) {
  std::promise<void> held, release;
  auto holder = std::async(std::launch::async, [&] {
    Page::ContentLock content(*page_);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(NewBitmap(50, 50), Graphics::RuntimeMode::Software);
  auto drawn = std::async(std::launch::async, [&] {
    target->BeginPaint();
    page_->DrawHighlightAt(target, Math::Rectangle(5.0f, 5.0f, 40.0f, 40.0f));
    return target->EndPaint();
  });
  const bool returned = drawn.wait_for(RenderTest::kBound) == std::future_status::ready;
  release.set_value();
  holder.get();
  EXPECT_TRUE(returned);
  if (returned) {
    EXPECT_TRUE(drawn.get());
  }
}

}  // namespace
}  // namespace page_renderings_test
