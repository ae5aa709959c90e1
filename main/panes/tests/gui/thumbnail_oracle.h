#pragma once
// Thumbnails as the view shows them beside pdftoppm's pictures of the same pages: a wait until
// every shown thumbnail is drawn, and the check of one thumbnail against `pdftoppm -scale-to`.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "core/page/page/page.h"
#include "main/panes/tests/gui/thumbnail_documents.h"
#include "main/view/layout/page_info.h"
#include "main/view/pages/pages_preview.h"
#include "platform/ui/testing/gui_testing.h"
#include "testing/page_comparison.h"
#include "testing/tool_runner.h"

namespace ThumbnailTest {

inline std::uint32_t PixelAt(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                      static_cast<std::size_t>(x)] &
         0xFFFFFF;
}

// The share of `a`'s ink (darker than 160) with no grey (darker than 224) within a pixel in `b`:
// at 136 pixels a page's text is faint, and two rasterisers make it more or less so.
inline double InkMissing(const KeloTest::PageImage& a, const KeloTest::PageImage& b) {
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  const auto grey = [](const KeloTest::PageImage& image, int x, int y) { return PixelAt(image, x, y) & 0xFF; };
  int ink = 0, missing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (grey(a, x, y) >= 160) continue;
      ++ink;
      bool found = false;
      for (int v = std::max(0, y - 1); v <= std::min(height - 1, y + 1) && !found; ++v)
        for (int u = std::max(0, x - 1); u <= std::min(width - 1, x + 1) && !found; ++u) found = grey(b, u, v) < 224;
      if (!found) ++missing;
    }
  return ink == 0 ? 0.0 : static_cast<double>(missing) / ink;
}

// Runs `grab` (which paints the view, and the paint asks for the thumbnails it lacks) until the
// thumbnail of every page shown in part or whole is drawn; whether that happened in time.
inline bool WaitForShownThumbnails(View::PagesPreview& preview, CoreDocument& document,
                                   const std::function<void()>& grab) {
  const auto drawn = [&] {
    grab();
    View::PageManager& placed = preview.GetPageManager();
    for (auto info = placed.FirstVisiblePage(); info; info = placed.NextVisiblePage()) {
      if (info->GetRect().IsEmpty()) continue;
      const auto* page = dynamic_cast<Core::Page*>(document.Core().GetPage(info->GetPageIndex()));
      const Core::PageRendering thumbnail = page->GetThumbnailRendering();
      if (!thumbnail.bitmap || thumbnail.blank) return false;
    }
    return !document.Thumbnails()->IsRunning();
  };
  const bool done = KeloTest::WaitUntil(drawn, std::chrono::seconds(30));
  KeloTest::ProcessEvents();
  return done;
}

// Checks the thumbnail of page `number` (1-based), shown at `rect` in `shown`, against pdftoppm's
// picture of the page at the thumbnail's height. Only for oracle suites.
inline void ExpectLikePdftoppm(const KeloTest::PageImage& shown, const Math::Rectangle& rect,
                               const std::filesystem::path& pdf, int number, const std::filesystem::path& folder) {
  const auto reference = folder / ("page-" + std::to_string(number));
  const int height = static_cast<int>(std::round(rect.bottom - rect.top));
  const auto made = KeloTest::RunTool(
      "pdftoppm", {"-png", "-singlefile", "-scale-to", std::to_string(height), "-f", std::to_string(number), "-l",
                   std::to_string(number), pdf.string(), reference.string()});
  ASSERT_TRUE(made.Succeeded()) << made;
  const KeloTest::PageImage expected = KeloTest::LoadPageImage(reference.string() + ".png");
  KeloTest::PageImage thumbnail;
  thumbnail.width = static_cast<int>(std::round(rect.right - rect.left));
  // The page's frame runs along its bottom edge.
  thumbnail.height = height - 1;
  const int x0 = static_cast<int>(std::round(rect.left));
  const int y0 = static_cast<int>(std::round(rect.top));
  ASSERT_LE(x0 + thumbnail.width, shown.width);
  ASSERT_LE(y0 + thumbnail.height, shown.height);
  for (int y = 0; y < thumbnail.height; ++y)
    for (int x = 0; x < thumbnail.width; ++x) thumbnail.pixels.push_back(PixelAt(shown, x0 + x, y0 + y));
  const KeloTest::PageComparison comparison = KeloTest::ComparePages(expected, thumbnail);
  EXPECT_TRUE(comparison.sizesMatch && comparison.differing * 100 <= comparison.compared && comparison.rms <= 8)
      << "page " << number << ": " << comparison.Describe();
  EXPECT_LE(InkMissing(expected, thumbnail), 0.02) << "page " << number;
  EXPECT_LE(InkMissing(thumbnail, expected), 0.02) << "page " << number;
}

}  // namespace ThumbnailTest
