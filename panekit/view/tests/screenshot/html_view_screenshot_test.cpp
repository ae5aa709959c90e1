// The test page's view as the X server shows it, against the same committed image as the
// offscreen grab. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <boost/make_shared.hpp>

#include <cstring>

#include "panekit/storage/file_system_storage.h"
#include "panekit/view/html_view.h"
#include "platform/ui/testing/gui_testing.h"
#include "platform/wide_path.h"

namespace html_view_screenshot_test {
namespace {

TEST(HtmlViewScreenshotTest, TheServerShowsTheViewAsItIsDrawn) {
  const char* run = getenv("KELO_SCREENSHOT_RUN");
  if (!run || std::strcmp(run, "1") != 0) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto data = std::filesystem::path(KELO_SOURCE_DIR) / "panekit/view/tests/gui/data";
  auto storage = boost::make_shared<Panekit::FileSystemStorage>();
  storage->SetBaseDir(Platform::FromPath(data / "page"));
  Panekit::HtmlView::Parameters parameters;
  parameters.storage = storage;
  Panekit::HtmlView view(L"view.html", parameters);
  view.InitializeComplete();
  auto& window = *view.GetWindowHandler();
  ASSERT_TRUE(KeloTest::WaitUntil([&] { return window.IsVisible(); }));
  const auto drawn = KeloTest::Grab(window);
  KeloTest::PageImage shown;
  // The server shows the window a moment after its first paint.
  KeloTest::WaitUntil([&] {
    shown = KeloTest::GrabFromScreen(window);
    return KeloTest::MaxChannelDifference(shown, drawn) == 0;
  });
  KeloTest::ExpectMatchesReference(shown, data / "html_view.png");
}

}  // namespace
}  // namespace html_view_screenshot_test
