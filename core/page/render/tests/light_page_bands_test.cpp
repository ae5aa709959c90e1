// The band size a page is drawn in: a light page (its content stored in few bytes) in bands of the
// callback's light-page size, by one worker or several, its bands shared or not; a heavy page in
// bands of its usual size; and the pixels are those of the whole rendering either way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace light_page_bands_test {
namespace {

constexpr int kDpi = 72;
// A page of 300 x 300 points: 1,200 bytes a row at 72 dpi.
constexpr std::size_t kRowBytes = 300 * 4;
constexpr std::size_t kBandBytes = kRowBytes * 40;
constexpr std::size_t kLightBandBytes = kRowBytes * 7;

// A page of `squares` filled squares of many colours and a line of text: a few squares make a
// light page, many a heavy one.
std::string SquaresPdf(int squares) {
  std::string content = "BT /F1 14 Tf 20 280 Td (Bands \\351t\\351) Tj ET\n";
  for (int i = 0; i < squares; ++i) {
    const int x = (i * 37) % 290, y = (i * 53) % 260;
    content += std::to_string((i % 17) / 17.0) + " 0.4 " + std::to_string((i % 11) / 11.0) + " rg " +
               std::to_string(x) + " " + std::to_string(y) + " 9 7 re f\n";
  }
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 "
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

using RenderTest::OpenWithWorkers;

using RenderTest::TopRows;

// Keeps the bands' rows in order, their number and the tallest band's height.
class BandRecorder : public IPageRenderingCallback {
 public:
  void BeginRendering() override {}
  void EndRendering() override {}
  std::size_t GetBandBytes() const override { return kBandBytes; }
  std::size_t GetLightPageBandBytes() const override { return kLightBandBytes; }
  bool SharesBands() const override { return shares_; }
  void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
    const std::vector<std::uint8_t> rows = TopRows(*target->GetBitmap(), bottom - top);
    std::lock_guard<std::mutex> hold(lock_);
    if (top != next_) disorder_ = true;
    next_ = bottom;
    tallest_ = std::max(tallest_, bottom - top);
    ++bands_;
    pixels_.insert(pixels_.end(), rows.begin(), rows.end());
  }

  bool shares_ = true;
  std::mutex lock_;
  bool disorder_ = false;
  int next_ = 0;
  int tallest_ = 0;
  int bands_ = 0;
  std::vector<std::uint8_t> pixels_;
};

TEST(LightPageBandsTest, LightPagesAreDrawnInTheLightBandSizeHeavyPagesInTheUsualOne) {
  struct Case {
    const char* name;
    int squares;
    unsigned workers;
    bool shares;
    int expectedBands;
    int expectedTallest;
  };
  // The page's 300 rows in bands of at most 7 rows (light) are 43 bands, 42 of 7 and one of 6; in
  // bands of at most 40 (heavy), eight made as even as they can be: 38 rows, the last 34.
  const Case cases[] = {
      {"light page, one worker", 10, 1, true, 43, 7},
      {"light page, four workers", 10, 4, true, 43, 7},
      {"light page, four workers, bands not shared", 10, 4, false, 43, 7},
      {"heavy page, one worker", 2000, 1, true, 8, 38},
      {"heavy page, four workers", 2000, 4, true, 8, 38},
      {"heavy page, four workers, bands not shared", 2000, 4, false, 8, 38},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pdf = folder / (std::to_string(c.squares) + " квадратов.pdf");
    KeloTest::WriteFile(pdf, SquaresPdf(c.squares));
    auto document = OpenWithWorkers(pdf, c.workers);
    ASSERT_TRUE(document);
    auto& page = static_cast<Page&>(*document->GetPage(0));
    auto& renderer = dynamic_cast<PageRenderer&>(*document->GetPageRenderer());
    Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, kDpi), Graphics::RuntimeMode::Software);
    const Math::Rectangle whole(0.0f, 0.0f, 4000.0f, 4000.0f);
    const float zoom = RenderTest::ZoomForDpi(kDpi);

    page.Load();
    page.RenderNow(screen, zoom, 0.0f, whole);
    ASSERT_TRUE(page.IsRendered());
    const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
    const int height = rendering->GetSize().height;
    ASSERT_EQ(static_cast<std::size_t>(rendering->GetSize().width) * 4u, kRowBytes);
    ASSERT_EQ(height, 300);
    const std::vector<std::uint8_t> expected = TopRows(*rendering, height);
    page.Invalidate();
    page.Unload();

    BandRecorder recorder;
    recorder.shares_ = c.shares;
    ASSERT_TRUE(page.PrepareRender(screen, zoom, 0.0f, whole));
    renderer.Enqueue(page, &recorder);
    ASSERT_TRUE(renderer.WaitUntilIdle(RenderTest::kBound));
    EXPECT_TRUE(page.IsRendered());
    EXPECT_FALSE(recorder.disorder_);
    EXPECT_EQ(recorder.next_, height);
    EXPECT_EQ(recorder.bands_, c.expectedBands);
    EXPECT_EQ(recorder.tallest_, c.expectedTallest);
    EXPECT_TRUE(recorder.pixels_ == expected);
  }
}

}  // namespace
}  // namespace light_page_bands_test
}  // namespace Core
