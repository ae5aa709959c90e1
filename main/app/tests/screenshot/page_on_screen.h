#pragma once
// Where the program shows a page on the screen, found as the eye finds it: the page's columns in a
// grab of the view, then the rows where pdftoppm's drawing of the page at that width fits best.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "testing/page_comparison.h"
#include "testing/tool_runner.h"

namespace XdotoolDriver {

inline int Grey(std::uint32_t pixel) { return (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3; }

// The widest run of columns that are white in most rows: the page as the view shows it (the
// view's own background is a lighter grey than any page's white).
inline std::pair<int, int> PageColumns(const KeloTest::PageImage& shown) {
  int bestLeft = 0, bestWidth = 0, runLeft = -1;
  for (int x = 0; x <= shown.width; ++x) {
    int white = 0;
    for (int y = 0; x < shown.width && y < shown.height; ++y)
      if (Grey(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]) >= 253) ++white;
    const bool page = x < shown.width && white * 2 > shown.height;
    if (page && runLeft < 0) runLeft = x;
    if (!page && runLeft >= 0) {
      if (x - runLeft > bestWidth) bestLeft = runLeft, bestWidth = x - runLeft;
      runLeft = -1;
    }
  }
  return {bestLeft, bestWidth};
}

// The row of `shown` where the rows `from`..`to` of `drawn` (placed at column `left`) fit best.
inline int BestRow(const KeloTest::PageImage& shown, const KeloTest::PageImage& drawn, int left, int from, int to) {
  int best = -1;
  long bestCost = std::numeric_limits<long>::max();
  const int width = std::min(drawn.width, shown.width - left);
  for (int y = 0; y + (to - from) < shown.height; ++y) {
    long cost = 0;
    for (int row = from; row < to && cost < bestCost; ++row)
      for (int x = 0; x < width; ++x)
        cost += std::abs(Grey(shown.pixels[static_cast<std::size_t>((y + row - from) * shown.width + left + x)]) -
                         Grey(drawn.pixels[static_cast<std::size_t>(row * drawn.width + x)]));
    if (cost < bestCost) bestCost = cost, best = y;
  }
  return best;
}

// One click of the first button at a screen point.
inline void ClickAt(const std::pair<int, int>& at) {
  Xdo({"mousemove", std::to_string(at.first), std::to_string(at.second)});
  Xdo({"click", "1"});
}

// A page placed on the screen: its top-left corner there and its pixels per point.
struct PagePlacement {
  int left = 0, top = 0;
  float scale = 0;
  float pageHeight = 0;  // in points
  // A point of the page (points, y up) on the screen.
  std::pair<int, int> ToScreen(float x, float y) const {
    return {left + static_cast<int>(std::lround(x * scale)),
            top + static_cast<int>(std::lround((pageHeight - y) * scale))};
  }
};

// Where the band shows page `page` (from 1) of `pdf`, `width` points wide: matched over the page's
// rows between `lowY` and `highY` (points, y up), which the band must show. None when no page
// shows or pdftoppm fails; its drawing is left in `scratch`.
inline std::optional<PagePlacement> FindPage(const Rect& band, const std::filesystem::path& pdf, int page, float width,
                                             float lowY, float highY, const std::filesystem::path& scratch) {
  const KeloTest::PageImage shown = Settled(band);
  const auto [left, columns] = PageColumns(shown);
  if (columns < 100) return std::nullopt;
  const auto drawnPath = scratch / "page-on-screen";
  const std::string number = std::to_string(page);
  if (!KeloTest::RunTool("pdftoppm", {"-f", number, "-l", number, "-singlefile", "-png", "-scale-to-x",
                                      std::to_string(columns), "-scale-to-y", "-1", pdf.string(), drawnPath.string()})
           .Succeeded())
    return std::nullopt;
  const KeloTest::PageImage drawn = KeloTest::LoadPageImage(drawnPath.string() + ".png");
  if (drawn.width != columns) return std::nullopt;
  const float scale = static_cast<float>(columns) / width;
  const float height = static_cast<float>(drawn.height) / scale;
  const int from = std::max(0, static_cast<int>((height - highY) * scale));
  const int to = std::min(drawn.height, static_cast<int>(std::ceil((height - lowY) * scale)));
  const int row = BestRow(shown, drawn, left, from, to);
  if (row < 0) return std::nullopt;
  return PagePlacement{band.x + left, band.y + row - from, scale, height};
}

}  // namespace XdotoolDriver
