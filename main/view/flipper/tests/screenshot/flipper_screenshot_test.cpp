// A frame of a page turn on the virtual X server: pdftex-outlines-labels.pdf open in the book on
// pages 2 and 3, the right page's lower corner dragged towards the spine and let run for six
// ticks of the manual timer, looks as committed (KELO_SCREENSHOT_UPDATE=1 rewrites the picture).
// Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>

#include "main/view/flipper/flipper_view.h"
#include "main/view/tests/screenshot/sample_book.h"
#include "testing/samples.h"

namespace flipper_screenshot_test {
namespace {

using View::FlipperView;

TEST(FlipperScreenshotOracleTest, AFrameOfATurnLooksAsCommitted) {
  if (!ViewScreenshotTest::ScreenshotRun()) GTEST_SKIP() << "screenshots run under scripts/screenshot only";
  const auto sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ViewScreenshotTest::SampleBook sampleBook;
  ASSERT_TRUE(sampleBook.Open(sample, 800, 520));
  View::DocumentView& view = *sampleBook.view;
  const auto& timers = sampleBook.timers;
  view.GoToPage(2);
  view.SetLayout(4);
  FlipperView& flipper = *view.GetFlipperView();
  const View::Flipper& book = flipper.GetBook();
  ASSERT_EQ(book.GetLeftPage(), 1);

  // The corner of the right page taken a little above its lower edge and pulled left.
  const float s = book.GetZoom() / 100;
  const Math::Point origin = book.GetOffset();
  const auto at = [&](float x, float y) {
    return Math::IntegerPoint{static_cast<int>(origin.x + (x + book.GetWidth()) * s),
                              static_cast<int>(origin.y + (y + book.GetHeight() / 2) * s)};
  };
  view.OnLButtonDown(0, at(0.97f * book.GetWidth(), 0.4f * book.GetHeight()));
  view.OnMouseMove(0, true, at(0.2f * book.GetWidth(), 0.3f * book.GetHeight()));
  for (int tick = 0; tick < 6; ++tick) timers->Advance(FlipperView::kTickMs);
  ASSERT_EQ(book.GetDirection(), 1);

  // Every page the frame shows has been rendered before the frame is taken.
  ASSERT_TRUE(sampleBook.PaintRendered({1, 2, 3, 4}));
  KeloTest::ExpectMatchesReference(KeloTest::GrabFromScreen(view.GetWindow()),
                                   std::filesystem::path(KELO_SOURCE_DIR) / "main/view/tests/data/flipper_turn.png");
}

}  // namespace
}  // namespace flipper_screenshot_test
