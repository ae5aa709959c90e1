// The bands of a heavy page drawn by several render workers at once from its one parse: each band
// is handed on in order from the top whichever worker drew it, a band that fails stops the
// hand-overs below it without leaving a worker waiting, the pixels are byte for byte those of one
// worker's bands and of the whole rendering, and the page's end is told only once every worker
// is done with its content, so that it may be unloaded there.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/page/page/page_lock_order.h"
#include "core/page/render/page_renderer.h"
#include "core/page/render/page_rendering_callback.h"
#include "core/page/render/shared_bands.h"
#include "core/page/render/tests/render_fixture.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/locked_data.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace shared_bands_test {
namespace {

constexpr auto ZoomFor = RenderTest::ZoomForDpi;

// A page of `squares` small filled and stroked squares in many colours, a clip, half-transparent
// fills and a line of text: its content is stored in far more than a light page's bytes.
std::string HeavyPagePdf(int squares) {
  std::string content = "BT /F1 14 Tf 20 280 Td (Shared bands) Tj ET\nq 10 10 280 250 re W n\n";
  for (int i = 0; i < squares; ++i) {
    const int x = (i * 37) % 290, y = (i * 53) % 260;
    content += "q " + std::to_string((i % 17) / 17.0) + " 0.4 " + std::to_string((i % 11) / 11.0) + " rg ";
    if (i % 5 == 0) content += "/Half gs ";
    content += std::to_string(x) + " " + std::to_string(y) + " 9 7 re f 0 0 1 RG 0.6 w " + std::to_string(x) + " " +
               std::to_string(y) + " m " + std::to_string(x + 12) + " " + std::to_string(y + 9) + " l S Q\n";
  }
  content += "Q\n";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 "
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /ExtGState << /Half << /ca 0.5 >> >> "
                ">> >>");
  pdf.AddStream(4, "", content);
  pdf.AddXrefSection("/Size 5 /Root 1 0 R");
  return pdf.Bytes();
}

using RenderTest::OpenWithWorkers;

// One document whose page the bands below belong to (only its address is used).
class SharedBandsTest : public testing::Test {
 protected:
  void SetUp() override {
    KeloTest::WriteFile(folder_ / "page.pdf", HeavyPagePdf(10));
    document_ = OpenWithWorkers(folder_ / "page.pdf", 1);
    ASSERT_TRUE(document_);
  }
  const Page& AnyPage() { return static_cast<const Page&>(*document_->GetPage(0)); }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(SharedBandsTest, BandsDrawnOutOfOrderOnSeveralThreadsAreHandedOnFromTheTopOrStopAtAFailedOne) {
  constexpr int kBands = 64;
  constexpr int kHelpers = 3;
  // -1: no band fails; else the band that fails.
  for (const int failing : {-1, 9}) {
    SCOPED_TRACE(failing);
    std::mutex lock;
    std::condition_variable changed;
    int takenByHelpers = 0;
    bool waited = true;
    std::vector<int> handed;
    std::set<std::thread::id> threads;
    std::unique_ptr<SharedBands> bands;
    const std::thread::id owner = std::this_thread::get_id();
    // The calling thread takes the first band before the helpers start and holds it until they
    // have taken three bands after it: those are done first and wait for their turn.
    const auto drawFrom = [&](int first) {
      for (int index = first; index >= 0; index = bands->Take()) {
        if (std::this_thread::get_id() != owner) {
          std::lock_guard<std::mutex> hold(lock);
          ++takenByHelpers;
          changed.notify_all();
        } else if (index == 0) {
          std::unique_lock<std::mutex> hold(lock);
          waited = changed.wait_for(hold, RenderTest::kBound, [&] { return takenByHelpers >= kHelpers; });
        }
        if (index == failing) {
          // As if a helper could not draw it: whoever holds the bands below goes on.
          bands->Fail(index);
          continue;
        }
        bands->HandOn(index, [&] {
          std::lock_guard<std::mutex> hold(lock);
          handed.push_back(index);
          threads.insert(std::this_thread::get_id());
        });
      }
    };
    bands = std::make_unique<SharedBands>(AnyPage(), kBands, 4096, [&] { drawFrom(bands->Take()); });
    const int first = bands->Take();
    ASSERT_EQ(first, 0);
    std::vector<std::thread> helpers;
    for (int i = 0; i < kHelpers; ++i) helpers.emplace_back([&] { bands->Help(); });
    drawFrom(first);
    bands->Close();
    for (std::thread& helper : helpers) helper.join();

    EXPECT_TRUE(waited);
    std::vector<int> expected;
    for (int i = 0; i < (failing < 0 ? kBands : failing); ++i) expected.push_back(i);
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(bands->Failed(), failing >= 0);
    if (failing < 0) {
      EXPECT_GE(threads.size(), 2u);
    }
    EXPECT_FALSE(bands->HasBandsLeft());
    EXPECT_EQ(bands->Take(), -1);
    // Closed: a worker that comes late runs nothing.
    EXPECT_FALSE(bands->Help());
  }
}

TEST_F(SharedBandsTest, AHandOverThatRaisesFailsTheDrawingAndTheBandsBelowAreNotHandedOn) {
  std::vector<int> handed;
  std::unique_ptr<SharedBands> bands;
  const auto draw = [&] {
    for (int index = bands->Take(); index >= 0; index = bands->Take()) {
      bands->HandOn(index, [&] {
        if (index == 2) throw std::runtime_error("the consumer could not take the band");
        handed.push_back(index);
      });
    }
  };
  bands = std::make_unique<SharedBands>(AnyPage(), 6, 4096, draw);
  draw();
  bands->Close();
  EXPECT_EQ(handed, (std::vector<int>{0, 1}));
  EXPECT_TRUE(bands->Failed());
}

using RenderTest::TopRows;

// Takes the bands of a page whose bands may be shared, and unloads the page when its end is told
// (as kelo-bench does).
class SharingCollector : public IPageRenderingCallback {
 public:
  SharingCollector(Page& page, PageRenderer& renderer, std::size_t bandBytes)
      : page_(page), renderer_(renderer), bandBytes_(bandBytes) {}
  void BeginRendering() override {}
  void EndRendering() override {
    std::lock_guard<std::mutex> hold(lock_);
    ended_ = true;
    // Only the drawing worker's own band still counts: every helper is done with the content.
    drawingAtEnd_ = renderer_.GetRenderingBudget().GetDrawingBytes();
    page_.Unload();
  }
  std::size_t GetBandBytes() const override { return bandBytes_; }
  bool SharesBands() const override { return true; }
  void BandDrawn(const std::shared_ptr<Graphics::BitmapRenderTarget>& target, int top, int bottom) override {
    const std::vector<std::uint8_t> rows = TopRows(*target->GetBitmap(), bottom - top);
    std::lock_guard<std::mutex> hold(lock_);
    if (ended_ || top != next_) disorder_ = true;
    // The page stays loaded while any band is drawn.
    if (!page_.IsLoaded()) unloadedWhileDrawn_ = true;
    next_ = bottom;
    pixels_.insert(pixels_.end(), rows.begin(), rows.end());
  }

  Page& page_;
  PageRenderer& renderer_;
  const std::size_t bandBytes_;
  std::mutex lock_;
  bool ended_ = false;
  bool disorder_ = false;
  bool unloadedWhileDrawn_ = false;
  std::size_t drawingAtEnd_ = 0;
  int next_ = 0;
  std::vector<std::uint8_t> pixels_;
};

TEST(SharedBandsRenderTest, BandsOfAHeavyPageDrawnByManyWorkersHoldOneWorkersBytesAndThePageGoesAfterTheLast) {
  RenderTest::LockOrderWatch lockOrder;
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "heavy.pdf";
  KeloTest::WriteFile(pdf, HeavyPagePdf(900));
  ASSERT_GT(std::filesystem::file_size(pdf), 32u << 10);
  for (const int dpi : {72, 150}) {
    SCOPED_TRACE(testing::Message() << dpi << " dpi");
    // Bands of a few rows, so that there are many of them to share.
    constexpr std::size_t kBandBytes = std::size_t{16} << 10;
    std::vector<std::uint8_t> byOne;
    for (const unsigned workers : {1u, 6u}) {
      SCOPED_TRACE(testing::Message() << workers << " workers");
      auto document = OpenWithWorkers(pdf, workers);
      ASSERT_TRUE(document);
      auto& page = static_cast<Page&>(*document->GetPage(0));
      auto& renderer = dynamic_cast<PageRenderer&>(*document->GetPageRenderer());
      Graphics::BitmapRenderTarget screen(RenderTest::WhiteBitmap(1, dpi), Graphics::RuntimeMode::Software);
      const Math::Rectangle whole(0.0f, 0.0f, 4000.0f, 4000.0f);

      page.Load();
      page.RenderNow(screen, ZoomFor(dpi), 0.0f, whole);
      ASSERT_TRUE(page.IsRendered());
      const std::shared_ptr<Graphics::Bitmap> rendering = page.GetCurrentRendering().bitmap;
      const int height = rendering->GetSize().height;
      const std::vector<std::uint8_t> expected = TopRows(*rendering, height);
      page.Invalidate();
      page.Unload();

      SharingCollector collector(page, renderer, kBandBytes);
      ASSERT_TRUE(page.PrepareRender(screen, ZoomFor(dpi), 0.0f, whole));
      renderer.Enqueue(page, &collector);
      ASSERT_TRUE(renderer.WaitUntilIdle(RenderTest::kBound));
      EXPECT_TRUE(page.IsRendered());
      EXPECT_FALSE(collector.disorder_);
      EXPECT_FALSE(collector.unloadedWhileDrawn_);
      EXPECT_EQ(collector.next_, height);
      EXPECT_TRUE(collector.ended_);
      EXPECT_FALSE(page.IsLoaded());
      EXPECT_LE(collector.drawingAtEnd_, kBandBytes);
      EXPECT_EQ(renderer.GetRenderingBudget().GetDrawingBytes(), 0u);
      EXPECT_TRUE(collector.pixels_ == expected);
      if (workers == 1) {
        byOne = collector.pixels_;
      } else {
        EXPECT_TRUE(collector.pixels_ == byOne);
      }
    }
  }
  lockOrder.Report();
}

}  // namespace
}  // namespace shared_bands_test
}  // namespace Core
