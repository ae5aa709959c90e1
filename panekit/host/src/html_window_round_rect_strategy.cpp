#include "panekit/host/html_window_round_rect_strategy.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/surface_window.h"
#include "window_geometry.h"

namespace Panekit {

HtmlWindowRoundRectStrategy::HtmlWindowRoundRectStrategy(unsigned cornerWidth, unsigned cornerHeight)
    : cornerWidth_(cornerWidth), cornerHeight_(cornerHeight) {}

std::vector<Math::RECT> HtmlWindowRoundRectStrategy::Shape(int width, int height, unsigned cornerWidth,
                                                           unsigned cornerHeight) {
  std::vector<Math::RECT> parts;
  if (width <= 0 || height <= 0) return parts;
  const double rx = std::min<double>(cornerWidth, width) / 2.0;
  const double ry = std::min<double>(cornerHeight, height) / 2.0;
  const int band = std::min<int>(static_cast<int>(cornerHeight), height);
  // The rows of the top band: those within the ellipses' height are inset by the ellipse.
  for (int y = 0; y < band; ++y) {
    int inset = 0;
    const double centre = ry - (y + 0.5);
    if (ry > 0 && centre > 0) {
      const double t = centre / ry;
      inset = static_cast<int>(std::lround(rx - rx * std::sqrt(std::max(0.0, 1.0 - t * t))));
    }
    if (width - 2 * inset > 0) parts.push_back({inset, y, width - inset, y + 1});
  }
  if (band < height) parts.push_back({0, band, width, height});
  return parts;
}

bool HtmlWindowRoundRectStrategy::InitializeComplete(WindowHandle window) {
  auto* surface = WindowGeometry::Surface(window);
  if (surface == nullptr) return false;
  const Math::RECT at = surface->Geometry();
  surface->SetShape(Shape(at.right - at.left, at.bottom - at.top, cornerWidth_, cornerHeight_));
  return true;
}

}  // namespace Panekit
