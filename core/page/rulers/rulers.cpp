/*
 * Arranges and paints a view's two rulers, its corner switch and its guides, and turns mouse input
 * into pulling, placing and removing guides. Layout hands the view's geometry to the rulers;
 * painting, hit tests and snapping then find each guide through GuidePixel, so they follow the
 * last layout. A pull runs from ButtonDown through TrackGuide to ButtonUp or MouseLeave, with
 * current_ on the guide held and at the list's end when there is none. Guides live in a list, so
 * current_ stays valid while others are added.
 */
#include "core/page/rulers/rulers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/math/round.h"
#include "core/fonts/system/interface_face_provider.h"
#include "core/page/rulers/hairline.h"
#include "core/page/rulers/ruler_units.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Core {

namespace {

constexpr float kStrip = static_cast<float>(Rulers::kThickness);

std::shared_ptr<Graphics::Brush> Brush(std::uint32_t argb) {
  return std::shared_ptr<Graphics::Brush>(new Graphics::SolidBrush(argb));
}

// The matrix that first moves by (dx, dy) and then applies `matrix`.
Graphics::Matrix Translated(const Graphics::Matrix& matrix, float dx, float dy) {
  return matrix * Graphics::Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy);
}

// The face closest to the name; a name with no installed face near it (the view asks for
// "Tahoma") gets the program's own interface face, which it installs with, so numbers show.
std::shared_ptr<FreeTypeFace> InterfaceFace(const std::wstring& name) {
  return InterfaceFaceProvider::Instance().GetFaceOrDefault(name);
}

// Converting a negative float to an unsigned type is undefined, so a view narrower than the strip
// gets length 0: a width of 20 leaves -3. NaN ends up as 0 as well.
std::uint32_t Length(float value) { return value > 0.0f ? static_cast<std::uint32_t>(value) : 0u; }

}  // namespace

// The units are copied rather than moved into units_, because both rulers still take them from the
// parameter.
Rulers::Rulers(std::shared_ptr<const RulerUnits> units, float dpi, FaceLookup lookup)
    : units_(units),
      lookup_(lookup ? std::move(lookup) : FaceLookup(InterfaceFace)),
      horizontal_(units, dpi),
      vertical_(units, dpi),
      current_(guides_.end()) {}

void Rulers::SetVisible(bool shown) {
  changed_ = shown != shown_;
  shown_ = shown;
}

void Rulers::SetAppearance(std::uint32_t argb, const std::wstring& faceName) {
  backgroundColor_ = argb;
  horizontal_.SetBackgroundColor(argb);
  vertical_.SetBackgroundColor(argb);
  // The face is looked up again only for another name; the colour above is taken every time. The
  // flag lets the first call through even if its name equals the initial faceName_, and a lookup
  // that found no face is not repeated either.
  if (faceLookedUp_ && faceName == faceName_) return;
  faceName_ = faceName;
  faceLookedUp_ = true;
  const std::shared_ptr<FreeTypeFace> face = lookup_(faceName);
  horizontal_.SetFont(faceName, face);
  vertical_.SetFont(faceName, face);
}

void Rulers::SetMode(int mode) {
  mode_ = mode;
  horizontal_.SetMode(mode);
  vertical_.SetMode(mode);
}

void Rulers::Layout(float width, float height, const Math::Rectangle& page, const Math::Rectangle& origin, float zoom) {
  // Hidden rulers keep their last geometry, so showing them again calls for a new layout.
  if (!shown_) return;
  // The corner box takes the first 23 pixels, so a view 823 wide has a ruler 800 long. The band's
  // start is moved into the ruler's own coordinates, a page at 123 giving 100, while origin and
  // page edges stay in view coordinates.
  horizontal_.SetGeometry(Length(width - kStrip), origin.left, origin.right, page.left, page.right,
                          Math::Round(page.left - kStrip), zoom);
  vertical_.SetGeometry(Length(height - kStrip), origin.top, origin.bottom, page.top, page.bottom,
                        Math::Round(page.top - kStrip), zoom);
  for (Guide& guide : guides_) guide.SetLength(Length(guide.GetOrientation() == Guide::kHorizontal ? width : height));
}

void Rulers::Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Matrix& matrix) {
  if (!target || units_->IsHiddenMode()) return;
  if (shown_) {
    if (mode_ == 0) {
      // Guides are painted before the rulers, so the strips cover whatever part of a guide runs
      // under them.
      for (Guide& guide : guides_) {
        const float at = static_cast<float>(GuidePixel(guide));
        guide.Draw(*target, guide.GetOrientation() == Guide::kHorizontal ? Translated(matrix, kStrip, at)
                                                                         : Translated(matrix, at, kStrip));
      }
    }
    horizontal_.Draw(target, Translated(matrix, kStrip, 0.0f));
    vertical_.Draw(target, Translated(matrix, 0.0f, kStrip));
  }
  const Graphics::Matrix saved = target->GetTransform();
  target->SetTransform(matrix);
  // Painted even while the rulers are hidden, since this box is what switches them on again.
  if (mode_ == 0) DrawCorner(*target);
  target->SetTransform(saved);
}

void Rulers::DrawCorner(Graphics::RenderTarget& target) {
  target.FillRectangle(Graphics::Rect<float>(0.0f, 0.0f, kStrip, kStrip), Brush(backgroundColor_));
  target.FillRectangle(Graphics::Rect<float>(4.0f, 4.0f, 19.0f, 19.0f), Brush(0xFFFFFFFFu));
  if (!shown_) return;
  // Two hatched bars crossing near the top left: the rulers are on.
  const auto black = Brush(0xFF000000u);
  const float low = 4.0f + 14.0f / 3.0f - 1.0f;
  const float high = 4.0f + 14.0f / 3.0f + 1.0f;
  // Eight steps, from 4 to 18, each put one short dash across both bars. The dashes are two pixels
  // long and lie on every second row or column, which makes the hatching; the last pixel ends at
  // 19, the white box's edge.
  for (float t = 4.0f; t <= 18.0f; t += 2.0f) {
    DrawHairline(target, {low + 0.5f, t + 0.5f}, {high + 0.5f, t + 0.5f}, black);
    DrawHairline(target, {t + 0.5f, low + 0.5f}, {t + 0.5f, high + 0.5f}, black);
  }
}

Math::Rectangle Rulers::HorizontalStrip() const {
  return Math::Rectangle(kStrip, 0.0f, kStrip + static_cast<float>(horizontal_.GetLength()), kStrip);
}

Math::Rectangle Rulers::VerticalStrip() const {
  return Math::Rectangle(0.0f, kStrip, kStrip, kStrip + static_cast<float>(vertical_.GetLength()));
}

int Rulers::GuidePixel(const Guide& guide) const {
  // A horizontal guide lies at a height, so the vertical ruler converts its position, and the
  // other way round.
  return guide.GetOrientation() == Guide::kHorizontal ? vertical_.ToPixel(guide.GetPosition())
                                                      : horizontal_.ToPixel(guide.GetPosition());
}

Math::Rectangle Rulers::GuideBox(const Guide& guide) const {
  const float at = static_cast<float>(GuidePixel(guide));
  const float end = kStrip + static_cast<float>(guide.GetLength());
  // One pixel of reach on either side makes the line easier to grab: a guide at 100 is hit from 99
  // to 101.
  if (guide.GetOrientation() == Guide::kHorizontal) return Math::Rectangle(kStrip, at - 1.0f, end, at + 1.0f);
  return Math::Rectangle(at - 1.0f, kStrip, at + 1.0f, end);
}

// Where guides cross or lie together, the one added first wins.
std::list<Guide>::iterator Rulers::FindGuide(const Math::Point& point) {
  return std::find_if(guides_.begin(), guides_.end(),
                      [&](const Guide& guide) { return GuideBox(guide).Contains(point); });
}

std::list<Guide>::const_iterator Rulers::FindGuide(const Math::Point& point) const {
  return std::find_if(guides_.begin(), guides_.end(),
                      [&](const Guide& guide) { return GuideBox(guide).Contains(point); });
}

bool Rulers::HitTest(const Math::Point& point, int& kind) const {
  // Kind 2 means no guide; otherwise it is the guide's orientation, 0 or 1. A hit on the corner or
  // a bare strip therefore returns true with kind 2.
  kind = 2;
  if (units_->IsHiddenMode()) return false;
  const auto guide = FindGuide(point);
  if (guide != guides_.end()) kind = guide->GetOrientation();
  if (Math::Rectangle(0.0f, 0.0f, kStrip, kStrip).Contains(point) || guide != guides_.end()) return true;
  return shown_ && (HorizontalStrip().Contains(point) || VerticalStrip().Contains(point));
}

Guide& Rulers::AddGuide(int orientation) {
  guides_.emplace_back(orientation);
  return guides_.back();
}

void Rulers::ButtonDown(const Math::Point& point) {
  pressedInCorner_ = Math::Rectangle(0.0f, 0.0f, kStrip, kStrip).Contains(point);
  // Existing guides are looked for first, so pressing on one picks it up instead of pulling out
  // another.
  current_ = FindGuide(point);
  // A press in the corner box is the switch, even on the edge it shares with a strip: it pulls
  // out no guide that its release would leave behind.
  if (current_ != guides_.end() || pressedInCorner_ || !shown_) return;
  if (HorizontalStrip().Contains(point)) {
    AddGuide(Guide::kHorizontal);
    // The new guide has position 0 until the first move and is drawn dashed until it is placed.
    current_ = std::prev(guides_.end());
  } else if (VerticalStrip().Contains(point)) {
    AddGuide(Guide::kVertical);
    current_ = std::prev(guides_.end());
  }
}

// Moves the held guide along its one free axis and tells whether the point has left the strip it
// came from; exactly 23 still counts as inside. The position is stored in both cases, so the guide
// follows the mouse back over the ruler. At 96 dpi, zoom 100 and origin 50, a y of 150 gives
// position 100.
bool Rulers::MoveCurrent(const Math::Point& point) {
  if (current_ == guides_.end()) return false;
  if (current_->GetOrientation() == Guide::kHorizontal) {
    current_->SetPosition(vertical_.FromPixel(static_cast<int>(point.y)));
    return point.y > kStrip;
  }
  current_->SetPosition(horizontal_.FromPixel(static_cast<int>(point.x)));
  return point.x > kStrip;
}

int Rulers::TrackGuide(const Math::Point& point) {
  // With no guide held this only reports what lies under the mouse, in the same 0, 1 or 2 as
  // HitTest.
  if (current_ == guides_.end()) {
    const auto guide = FindGuide(point);
    return guide == guides_.end() ? 2 : guide->GetOrientation();
  }
  // The result is not needed here: whether the guide stays is decided on release.
  MoveCurrent(point);
  return current_->GetOrientation();
}

void Rulers::ButtonUp(const Math::Point& point) {
  // The switch needs both press and release in the corner. A release elsewhere falls through to
  // the guide, if one is held.
  if (pressedInCorner_ && Math::Rectangle(0.0f, 0.0f, kStrip, kStrip).Contains(point)) {
    shown_ = !shown_;
    changed_ = true;
  } else if (current_ != guides_.end()) {
    // Letting go beyond the strip places the guide; letting go over it removes the guide,
    // including one placed earlier.
    if (MoveCurrent(point))
      current_->Place();
    else
      guides_.erase(current_);
  }
  pressedInCorner_ = false;
  // Needed after the erase above, which leaves current_ pointing at a guide that is gone.
  current_ = guides_.end();
}

void Rulers::MouseLeave() {
  // Leaving the view in the middle of a pull drops the held guide, whether it is new or was placed
  // before.
  if (current_ != guides_.end()) guides_.erase(current_);
  current_ = guides_.end();
}

// Finds the move that brings a rectangle's edges onto nearby guides, each axis on its own. The
// first guide within reach in list order decides, not the nearest, and left or top is tried before
// right or bottom. A guide at 100 with the left edge at 98.5 in reach gives offset.x 1.5. An edge
// already on a guide returns true with offset 0.
bool Rulers::Snap(const Math::Rectangle& rect, Math::Point& offset) const {
  offset = Math::Point(0.0f, 0.0f);
  if (!shown_) return false;
  bool snappedX = false;
  bool snappedY = false;
  auto near = [](float guide, float edge) { return std::fabs(guide - edge) <= kSnapDistance; };
  for (const Guide& guide : guides_) {
    const float g = static_cast<float>(GuidePixel(guide));
    if (guide.GetOrientation() == Guide::kHorizontal) {
      if (snappedY) continue;
      if (near(g, rect.top)) {
        offset.y = g - rect.top;
        snappedY = true;
      } else if (near(g, rect.bottom)) {
        offset.y = g - rect.bottom;
        snappedY = true;
      }
    } else {
      if (snappedX) continue;
      if (near(g, rect.left)) {
        offset.x = g - rect.left;
        snappedX = true;
      } else if (near(g, rect.right)) {
        offset.x = g - rect.right;
        snappedX = true;
      }
    }
  }
  return snappedX || snappedY;
}

}  // namespace Core
