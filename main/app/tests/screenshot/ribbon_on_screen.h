#pragma once
// Where the ribbon shows a command or a tab, found in grabs of the program's window as a user finds
// them by eye: a command by its picture (the program's own image, at either size the ribbon draws),
// a tab by its caption's ink in the tab row.

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/pixel_format.h"
#include "graphics/smart_bitmap.h"
#include "main/app/tests/screenshot/page_on_screen.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/ribbon/bar/command_icons.h"

namespace XdotoolDriver {

// The frame's tab row and, under it, the ribbon's commands.
inline Rect TabRowOf(const Rect& frame) { return {frame.x, frame.y + 26, frame.width, 22}; }
inline Rect RibbonOf(const Rect& frame) { return {frame.x, frame.y + 48, frame.width, 92}; }

// The command's picture as opaque pixels (x, y, 0xRRGGBB); empty when it has none at that size.
struct CommandPicture {
  int width = 0, height = 0;
  std::vector<std::pair<std::pair<int, int>, std::uint32_t>> opaque;
};

inline CommandPicture PictureOf(int command, int size) {
  CommandPicture picture;
  Graphics::SmartBitmap image;
  if (!Ribbon::CommandIcons::Load(command, size, image) || !image.GetBitmap()) return picture;
  const auto& bitmap = *image.GetBitmap();
  if (Graphics::PixelFormat::GetBitsPerPixel(bitmap.GetPixelFormat()) != 32) return picture;
  picture.width = image.GetWidth();
  picture.height = image.GetHeight();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width * picture.height));
  bitmap.CopyToMemory(nullptr, pixels.data(), picture.width * 4, picture.width * 4);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * picture.width + x)];
      if ((pixel >> 24) == 0xFF) picture.opaque.push_back({{x, y}, pixel & 0xFFFFFFu});
    }
  return picture;
}

// The screen point at the middle of the command's picture in `area`, at 32 or 16 pixels; none
// when neither is shown there (each opaque pixel within about 24 grey levels on average).
inline std::optional<std::pair<int, int>> FindCommand(const Rect& area, int command) {
  const KeloTest::PageImage shown = Settled(area);
  for (const int size : {32, 16}) {
    const CommandPicture picture = PictureOf(command, size);
    if (picture.opaque.size() < 16) continue;
    const long limit = 24 * static_cast<long>(picture.opaque.size());
    long bestCost = limit;
    std::optional<std::pair<int, int>> best;
    for (int y = 0; y + picture.height <= shown.height; ++y)
      for (int x = 0; x + picture.width <= shown.width; ++x) {
        long cost = 0;
        for (const auto& [at, colour] : picture.opaque) {
          cost += std::abs(Grey(shown.pixels[static_cast<std::size_t>((y + at.second) * shown.width + x + at.first)]) -
                           Grey(colour));
          if (cost >= bestCost) break;
        }
        if (cost < bestCost)
          bestCost = cost, best = std::pair{area.x + x + picture.width / 2, area.y + y + picture.height / 2};
      }
    if (best) return best;
  }
  return std::nullopt;
}

// The middles of the runs of dark ink in the tab row, left to right (a gap wider than a space
// between words parts two tabs).
inline std::vector<std::pair<int, int>> TabCaptions(const Rect& row) {
  const KeloTest::PageImage shown = Settled(row);
  std::vector<std::pair<int, int>> tabs;
  int runLeft = -1, lastInk = -100;
  constexpr int kGap = 12;
  for (int x = 0; x <= shown.width; ++x) {
    bool ink = false;
    for (int y = 0; x < shown.width && y < shown.height && !ink; ++y)
      ink = Grey(shown.pixels[static_cast<std::size_t>(y * shown.width + x)]) < 110;
    if (ink) {
      if (runLeft < 0 || x - lastInk > kGap) {
        if (runLeft >= 0) tabs.push_back({row.x + (runLeft + lastInk) / 2, row.y + row.height / 2});
        runLeft = x;
      }
      lastInk = x;
    }
  }
  if (runLeft >= 0) tabs.push_back({row.x + (runLeft + lastInk) / 2, row.y + row.height / 2});
  return tabs;
}

// Clicks the tabs after the file button in turn until `command` shows in `body` (the
// ribbon under the tabs); its point, or none when no tab shows it.
inline std::optional<std::pair<int, int>> ShowCommand(const Rect& tabRow, const Rect& body, int command) {
  if (auto shown = FindCommand(body, command)) return shown;
  const auto tabs = TabCaptions(tabRow);
  // The first run is the file button, which opens the file menu.
  for (std::size_t i = 1; i < tabs.size(); ++i) {
    ClickAt(tabs[i]);
    if (auto shown = FindCommand(body, command)) return shown;
  }
  return std::nullopt;
}

}  // namespace XdotoolDriver
