// A loaded core document as the view sees it: sizes in points, labels, and pictures that the core
// renderer fills at the view's scale (one pixel per point at 100 %), with the start and finish of
// each reaching the view's notification.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/page/render/page_renderer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/view/pages/core_document_pages.h"
#include "testing/open_document.h"
#include "testing/samples.h"

namespace core_document_pages_oracle_test {
namespace {

class CountingNotification : public View::PageRenderingNotification {
 public:
  void OnRenderStarted() override { ++started; }
  void OnRenderFinished() override { ++finished; }
  std::atomic<int> started{0};
  std::atomic<int> finished{0};
};

std::unique_ptr<KeloTest::OpenDocument> Open(const std::filesystem::path& path) {
  Core::DocumentServices services;
  Core::PageSupport::Install(services, {});
  auto document = std::make_unique<KeloTest::OpenDocument>(std::move(services));
  document->Load(path);
  return document;
}

TEST(CoreDocumentPagesOracleTest, SizesAndLabelsComeFromTheLoadedDocument) {
  const auto sample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(sample);
  const auto document = Open(sample);
  View::CoreDocumentPages pages(*document);
  ASSERT_TRUE(pages.IsLoaded());
  EXPECT_EQ(pages.GetPageCount(), 8);
  // US Letter at 96 pixels per inch, as the core renders it at 100 %.
  EXPECT_NEAR(pages.GetPixelsPerUnit(0), 96.0f / 72.0f, 1e-4f);
  EXPECT_NEAR(pages.GetPageSize(0).x, 816.0f, 0.01f);
  EXPECT_NEAR(pages.GetPageSize(0).y, 1056.0f, 0.01f);
  EXPECT_EQ(pages.GetPageSize(8), Math::Point());
  EXPECT_EQ(pages.GetPageRotate(0), 0);
  ASSERT_TRUE(pages.HasPageLabels());
  const std::vector<std::wstring> labels{L"a", L"A", L"i", L"ii", L"iii", L"iv", L"1", L"2"};
  for (int index = 0; index < 8; ++index) EXPECT_EQ(pages.GetPageLabel(index), labels[index]) << index;
  EXPECT_EQ(pages.GetPageLabel(8), L"");
  EXPECT_EQ(pages.GetPage(8), nullptr);
}

TEST(CoreDocumentPagesOracleTest, ThePictureIsRenderedAtTheViewsScaleAndTheViewHearsOfIt) {
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  const auto document = Open(sample);
  auto& renderer = dynamic_cast<Core::PageRenderer&>(*document->GetPageRenderer());
  auto pages = std::make_unique<View::CoreDocumentPages>(*document);
  auto screen =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(1000, 800), Graphics::PixelFormat::PARGB32, 96.0f, 96.0f);
  Graphics::BitmapRenderTarget target(screen, Graphics::RuntimeMode::Software);
  auto notification = std::make_shared<CountingNotification>();
  const auto page = pages->GetPage(0);
  ASSERT_NE(page, nullptr);
  const Math::Rectangle visible(0.0f, 0.0f, 900.0f, 800.0f);
  page->RequestRender(target, 150.0f, 0.0f, visible, notification);
  ASSERT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(20)));
  EXPECT_EQ(notification->started, 1);
  EXPECT_EQ(notification->finished, 1);
  const auto& core = dynamic_cast<Core::Page&>(*document->GetPage(0));
  ASSERT_TRUE(core.IsRendered());
  // At 150 % the whole page is one and a half times its size in the view at 100 %.
  const Math::Rectangle rect = core.GetCurrentRendering().rect;
  const Math::Point size = pages->GetPageSize(0);
  EXPECT_NEAR(rect.GetWidth(), size.x * 1.5f, 1.0f);
  EXPECT_NEAR(rect.GetHeight(), size.y * 1.5f, 1.0f);
  // The same request again is current: nothing is queued and nothing is heard.
  page->RequestRender(target, 150.0f, 0.0f, visible, notification);
  EXPECT_TRUE(renderer.WaitUntilIdle(std::chrono::seconds(20)));
  EXPECT_EQ(notification->finished, 1);
  // The pages stop the renderer when they go, so that no worker calls back into them.
  pages.reset();
  EXPECT_EQ(renderer.GetQueueSize(), 0u);
}

}  // namespace
}  // namespace core_document_pages_oracle_test
