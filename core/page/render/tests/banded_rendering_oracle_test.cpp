// Pages drawn by the render workers a band of rows at a time, for a consumer that takes the rows
// as they come: the bands cover the page top to bottom and hold exactly the pixels of the whole
// rendering (text, Type 3 glyphs, images with soft masks, annotations drawn over each band) in a
// bitmap of one band's rows, the renderer's budget counts a band rather than the page while it is
// drawn, and the page keeps no rendering afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace Core {
namespace banded_rendering_oracle_test {
namespace {

constexpr auto ZoomFor = RenderTest::ZoomForDpi;

// Rows [top, bottom) of the bitmap's first `width` columns (all of them when -1).
std::vector<std::uint8_t> Rows(Graphics::Bitmap& bitmap, int top, int bottom, int width = -1) {
  const Graphics::Size<int> size = bitmap.GetSize();
  const std::size_t row = static_cast<std::size_t>(width < 0 ? size.width : std::min(width, size.width)) * 4u;
  std::vector<std::uint8_t> bytes(row * static_cast<std::size_t>(bottom - top));
  const Graphics::LockedData locked = bitmap.Lock(nullptr, Graphics::LockMode::Read);
  for (int y = top; y < bottom; ++y)
    std::memcpy(bytes.data() + row * static_cast<std::size_t>(y - top), locked.data + std::ptrdiff_t{y} * locked.stride,
                row);
  bitmap.Unlock();
  return bytes;
}

// Takes the rows of each band, with the annotations drawn over them.
class BandCollector : public IPageRenderingCallback {
 public:
  BandCollector(PageRenderer& renderer, std::size_t bandBytes) : renderer_(renderer), bandBytes_(bandBytes) {}
  void BeginRendering() override {}
  void EndRendering() override {}
  std::size_t GetBandBytes() const override { return bandBytes_; }
  bool WantsAnnotationsOverBands() const override { return true; }
  void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
    // The band's bitmap holds its rows from its first row on, and is no taller than a band of
    // the bytes asked for; the rows past the band's (the last band's) stay transparent black.
    Graphics::Bitmap& bitmap = *target->GetBitmap();
    const Graphics::Size<int> held = bitmap.GetSize();
    const std::vector<std::uint8_t> rows = Rows(bitmap, 0, bottom - top, width_);
    const std::vector<std::uint8_t> below = Rows(bitmap, std::min(bottom - top, held.height), held.height);
    const bool clearBeyond = held.width == width_ && held.height >= bottom - top &&
                             std::all_of(below.begin(), below.end(), [](std::uint8_t b) { return b == 0; }) &&
                             static_cast<std::size_t>(held.width) * 4u * static_cast<std::size_t>(held.height) <=
                                 std::max(bandBytes_, static_cast<std::size_t>(held.width) * 4u);
    std::lock_guard<std::mutex> hold(lock_);
    if (!clearBeyond) dirtyBeyond_ = true;
    if (top != next_) gaps_ = true;
    next_ = bottom;
    ++bands_;
    pixels_.insert(pixels_.end(), rows.begin(), rows.end());
    countedMost_ = std::max(countedMost_, renderer_.GetRenderingBudget().GetDrawingBytes());
  }

  PageRenderer& renderer_;
  const std::size_t bandBytes_;
  // The page's width in pixels.
  int width_ = 0;
  bool dirtyBeyond_ = false;
  std::mutex lock_;
  std::vector<std::uint8_t> pixels_;
  int next_ = 0;
  int bands_ = 0;
  bool gaps_ = false;
  std::size_t countedMost_ = 0;
};

TEST(BandedRenderingOracleTest, BandsHoldTheWholeRenderingsPixelsAndThePageKeepsNone) {
  // The workers take the page's locks in their order while they draw bands.
  RenderTest::LockOrderWatch lockOrder;
  // Text, Type 3 glyphs, images with soft masks, annotations over the page.
  for (const char* name : {"highlight-math-pdftex.pdf", "type3-type1c-v12.pdf", "fpdf-images-smask.pdf",
                           "text-notes-pdftex.pdf", "cjk-korean-xetex.pdf"}) {
    const auto path = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(path);
    for (const int dpi : {72, 150}) {
      SCOPED_TRACE(testing::Message() << name << " at " << dpi << " dpi");
      DocumentServices services = EngineServices();
      services.createPageRenderer = [](Document& document) {
        return std::unique_ptr<IPageRenderer>(std::make_unique<PageRenderer>(document.GetPDFFile(), 2));
      };
      KeloTest::OpenDocument document(std::move(services));
      ASSERT_TRUE(document.Load(path));
      auto& page = static_cast<Page&>(*document.GetPage(0));
      auto& renderer = dynamic_cast<PageRenderer&>(*document.GetPageRenderer());
      Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, dpi), Graphics::RuntimeMode::Software);
      const Math::Rectangle whole(0.0f, 0.0f, 4000.0f, 4000.0f);

      page.Load();
      page.RenderNow(screen, ZoomFor(dpi), 0.0f, whole);
      ASSERT_TRUE(page.IsRendered());
      const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
      {
        auto target = std::make_shared<Graphics::BitmapRenderTarget>(rendering, Graphics::RuntimeMode::Software);
        target->BeginPaint();
        page.DrawPage(target, ZoomFor(dpi), 0.0f, Math::Matrix(), false, false, true);
        target->EndPaint();
      }
      const Graphics::Size<int> size = rendering->GetSize();
      const std::vector<std::uint8_t> expected = Rows(*rendering, 0, size.height);
      const std::size_t pageBytes = page.GetRenderingBytes();

      // Bands of a few rows, and bands of a few hundred.
      for (const std::size_t bandBytes : {std::size_t{64} << 10, std::size_t{1536} << 10}) {
        SCOPED_TRACE(bandBytes);
        BandCollector collector(renderer, bandBytes);
        collector.width_ = size.width;
        page.Invalidate();
        ASSERT_TRUE(page.PrepareRender(screen, ZoomFor(dpi), 0.0f, whole));
        renderer.Enqueue(page, &collector);
        ASSERT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(60)));
        ASSERT_TRUE(page.IsRendered());
        EXPECT_FALSE(page.GetCurrentRendering().bitmap);
        EXPECT_FALSE(collector.gaps_);
        EXPECT_EQ(collector.next_, size.height);
        EXPECT_GE(collector.bands_, 2);
        EXPECT_TRUE(collector.pixels_ == expected);
        EXPECT_FALSE(collector.dirtyBeyond_);
        // While drawn, the page counted a band, not the whole page.
        EXPECT_GT(collector.countedMost_, 0u);
        EXPECT_LE(collector.countedMost_, bandBytes);
        EXPECT_LT(collector.countedMost_, pageBytes);
        EXPECT_EQ(renderer.GetRenderingBudget().GetDrawingBytes(), 0u);
      }
    }
  }
  lockOrder.Report();
}

}  // namespace
}  // namespace banded_rendering_oracle_test
}  // namespace Core
