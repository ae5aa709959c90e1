#pragma once
// What the session tests do with a grab of a document view: cut out a part, and paint the placed
// pages' sheets plain white, so that a committed picture checks the window around the pages and
// not the drawing of their text.

#include <algorithm>
#include <cstddef>

#include "main/view/layout/page_info.h"
#include "main/view/window/document_view.h"
#include "testing/page_comparison.h"

namespace SessionTest {

inline KeloTest::PageImage Crop(const KeloTest::PageImage& image, int left, int top, int width, int height) {
  KeloTest::PageImage part;
  part.width = width;
  part.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x)
      part.pixels.push_back(image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                         static_cast<std::size_t>(x)]);
  return part;
}

// The sheets (inside their frames) become white.
inline void BlankPages(KeloTest::PageImage& image, View::DocumentView& view) {
  View::PageManager& pages = view.GetPageManager();
  for (auto info = pages.FirstVisiblePage(); info; info = pages.NextVisiblePage()) {
    const Math::Rectangle sheet = View::DocumentView::SheetRect(info->GetPageRect());
    const int left = std::max(0, static_cast<int>(sheet.left));
    const int top = std::max(0, static_cast<int>(sheet.top));
    const int right = std::min(image.width, static_cast<int>(sheet.right));
    const int bottom = std::min(image.height, static_cast<int>(sheet.bottom));
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        image
            .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
            0xFFFFFF;
  }
}

}  // namespace SessionTest
