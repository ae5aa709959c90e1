#include "main/view/print/print_placement.h"

#include <algorithm>
#include <cmath>

#include "common/math/matrix.h"
#include "core/page/page/page.h"

namespace View {

namespace {

constexpr float kTenthsPerMillimetre = 10.0f;

}  // namespace

PrintPlacement PrintPlacement::Compute(const Math::Point& page, float unit, int rotation, const Math::Point& sheet,
                                       bool autoRotate, bool fit) {
  PrintPlacement placement;
  placement.paper = sheet;
  placement.page = page;
  float pw = sheet.x, ph = sheet.y;
  const float w = page.x, h = page.y;
  // A page that lies across the sheet is turned to lie along it.
  if (autoRotate && ((ph > pw) != (h > w))) {
    placement.angle = -90;
    std::swap(pw, ph);
  }
  placement.sheet = Math::Point(pw, ph);
  if (fit && w > 0 && h > 0) placement.scale = std::min(pw / w, ph / h);
  const float s = placement.scale;
  float ox = 0, oy = 0;
  if (autoRotate && unit > 0) {
    // Centred; user space runs upwards.
    ox = (pw - w * s) * 0.5f / s / unit;
    oy = -((ph - h * s) * 0.5f / s / unit);
  }
  // The turned drawing already puts the page's turned box at the sheet's corner; the centring
  // shift runs along the turned axis.
  if (placement.angle == -90 && unit > 0) oy = -oy;
  Math::Point offset(ox, oy);
  Math::Matrix turn;
  turn.Rotate(static_cast<float>(rotation), true);
  turn.TransformPoint(offset);
  placement.offset = offset;
  return placement;
}

PrintPlacement PrintPlacement::OfPage(const Core::Page& page, const Choice& choice) {
  const Math::Point size = page.GetSizeInMillimetres();
  const Math::Point pageTenths(size.x * kTenthsPerMillimetre, size.y * kTenthsPerMillimetre);
  const float unit = page.GetUserUnit() * Core::Page::kMillimetresPerUnit * kTenthsPerMillimetre;
  Math::Point sheet = pageTenths;
  if (!choice.paperFromPage) {
    sheet = Math::Point(choice.paperWidth, choice.paperLength);
    if (choice.landscape) std::swap(sheet.x, sheet.y);
  }
  return Compute(pageTenths, unit, page.GetRotation(), sheet, choice.autoRotate, choice.fit);
}

}  // namespace View
