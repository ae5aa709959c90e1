#pragma once
// Where a page fitted whole into the view lies in a grab of the frame, for the tests that drive a
// separately started program and place their clicks by page points.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/ui/testing/gui_testing.h"

namespace ShownPage {

struct PagePlace {
  int left = 0, top = 0;
  double scale = 0;  // pixels a unit
};

// The longest run of white across a row right of `viewLeft` (the document view begins there,
// right of the panes), over the rows between the ribbon and the status bar, is the page's width (a
// row of the page's margin is white across); from it, the white column up to the page's top edge.
// `pageWidth` is the page's width in units.
inline std::optional<PagePlace> FindPage(const KeloTest::PageImage& frame, double pageWidth, int viewLeft = 400) {
  const auto white = [&](int x, int y) {
    return (frame.pixels[static_cast<std::size_t>(y) * frame.width + x] & 0xFFFFFF) == 0xFFFFFF;
  };
  constexpr int kBelowRibbon = 200, kAboveStatusBar = 60, kRowStep = 4;
  int bestStart = 0, bestLength = 0, bestRow = frame.height / 2;
  for (int row = kBelowRibbon; row < frame.height - kAboveStatusBar; row += kRowStep)
    for (int x = viewLeft, start = viewLeft; x <= frame.width; ++x) {
      if (x < frame.width && white(x, row)) continue;
      if (x - start > bestLength) {
        bestStart = start;
        bestLength = x - start;
        bestRow = row;
      }
      start = x + 1;
    }
  if (bestLength < 200) return std::nullopt;
  int top = bestRow;
  while (top > 0 && white(bestStart + 2, top - 1)) --top;
  return PagePlace{bestStart, top, bestLength / pageWidth};
}

// The page at the top left of the view of a frame grab, for a page whose content may reach its
// edges: left and top are the first pixels after the view's background colour (along the row
// `row` and up the page's first column); the width ends where, coming from the view's right end
// `viewRight`, the background, the page's shadow and its frame line give way to the page.
inline std::optional<PagePlace> FindPageAt(const KeloTest::PageImage& frame, double pageWidth, int viewLeft,
                                           int viewRight, int row) {
  const auto at = [&](int x, int y) { return frame.pixels[static_cast<std::size_t>(y) * frame.width + x] & 0xFFFFFF; };
  constexpr std::uint32_t kShadow = 0xFAFAFA, kFrameLine = 0x666666;
  const std::uint32_t background = at(viewLeft, row);
  int left = viewLeft;
  while (left < viewRight && at(left, row) == background) ++left;
  int right = viewRight;
  while (right > left) {
    const std::uint32_t pixel = at(right - 1, row);
    if (pixel != background && pixel != kShadow && pixel != kFrameLine) break;
    --right;
  }
  if (right - left < 100) return std::nullopt;
  int top = row;
  while (top > 0 && at(left, top - 1) != background) --top;
  return PagePlace{left, top, (right - left) / pageWidth};
}

// The frame-relative pixel of page point (x, y) on a page `pageHeight` units high.
inline std::pair<int, int> PixelOf(const PagePlace& page, double pageHeight, double x, double y) {
  return {page.left + static_cast<int>(x * page.scale), page.top + static_cast<int>((pageHeight - y) * page.scale)};
}

}  // namespace ShownPage
