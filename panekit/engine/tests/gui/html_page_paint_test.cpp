// The fixture page measured and drawn through the toolkit painter offscreen, against its
// committed reference image (KELO_SCREENSHOT_UPDATE=1 rewrites it).

#include <gtest/gtest.h>

#include "panekit/dom/tests/fixture_page.h"
#include "platform/ui/box_painter.h"
#include "platform/ui/paint_surface.h"
#include "platform/ui/testing/gui_testing.h"

namespace html_page_paint_test {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 560;

KeloTest::PageImage Draw(Panekit::Engine::HtmlDocument& document) {
  Platform::Ui::PaintSurface surface;
  surface.Resize(kWidth, kHeight);
  surface.Fill({0, 0, kWidth, kHeight}, 0xFFFFFFFF);
  {
    const auto painter = Platform::Ui::MakeSurfacePainter(&surface);
    document.Layout(kWidth);
    document.Draw(*painter, 0, 0, {0, 0, kWidth, kHeight});
  }
  KeloTest::PageImage image{kWidth, kHeight, {}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) image.pixels.push_back(surface.Pixel(x, y) & 0x00FFFFFF);
  }
  return image;
}

TEST(HtmlPagePaintTest, TheFixturePageMatchesItsReference) {
  const auto measure = Platform::Ui::MakeSurfacePainter(nullptr);
  const auto document = Panekit::Engine::MakeHtmlDocument(*measure);
  ASSERT_TRUE(document->Load(PanekitTest::FixturePageText(), "file:///fixture/page.html", {}));
  const auto english = Draw(*document);
  KeloTest::ExpectMatchesReference(
      english, std::filesystem::path(KELO_SOURCE_DIR) / "panekit/engine/tests/gui/data/fixture_page.png");

  // The caption's colour comes from a locale rule only once the variable is set.
  const auto caption = document->Select(document->Root(), "#caption");
  ASSERT_EQ(caption.size(), 1u);
  const auto box = document->Location(caption[0]);
  const int x = box.x + box.width / 2, y = box.y + 2;
  EXPECT_EQ(english.pixels[y * kWidth + x], 0x2d5b8cu);
  document->SetMediaVariable("locale", "fr");
  const auto french = Draw(*document);
  EXPECT_EQ(french.pixels[y * kWidth + x], 0x8c2d2du);
}

}  // namespace
}  // namespace html_page_paint_test
