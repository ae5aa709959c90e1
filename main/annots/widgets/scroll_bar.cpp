/*
 * Turns presses, drags and timer ticks into a first visible line for the owner, and paints the
 * bar. Frame supplies the turn from the page into the bar's unturned frame, and Measure works out
 * the arrows and thumb there; hit testing and drawing share both, so they agree on where the parts
 * are. Pointer input ends in Scroll, which clamps the position and then calls the owner. The owner
 * sets the rectangle, range and position beforehand and passes on the release, which ends a drag
 * or a repeat.
 */
#include "main/annots/widgets/scroll_bar.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/annots/widgets/scroll_bar_palette.h"

namespace Annots {

namespace {

constexpr float kOutlineWidth = 1.0f;
// The arrow glyph: half of the smaller of this and half the smaller of width and H / 4.
constexpr float kArrowGlyphLimit = 6.0f;

// Afterwards top is the smaller y, and lengths along the bar are counted from it.
Math::Rectangle Normalized(const Math::Rectangle& r) {
  return Math::Rectangle(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                         std::max(r.top, r.bottom));
}

}  // namespace

// The owner is kept by reference and has to outlive the bar.
ScrollBar::ScrollBar(Owner& owner) : owner_(owner), timer_(this) {}

void ScrollBar::SetRect(const Math::Rectangle& rect, float rotation) {
  rect_ = rect;
  rotation_ = rotation;
}

// position_ is left as it is, so after narrowing the range a SetPosition call is needed to bring
// it back inside.
void ScrollBar::SetRange(int a, int b) {
  minimum_ = std::min(a, b);
  maximum_ = std::max(a, b);
}

void ScrollBar::SetPosition(int position) { position_ = std::min(std::max(position, minimum_), maximum_); }

// Turning by minus the rotation about (left, top) takes a page point to where it would lie if the
// bar stood upright, so callers can compare it with a plain rectangle; the inverse takes shapes
// back to the page. The line count test also keeps Measure from dividing by zero.
bool ScrollBar::Frame(Math::Matrix& toFrame, Math::Rectangle& turned) const {
  if (rect_.top > rect_.bottom || rect_.left > rect_.right) return false;
  toFrame = Math::Matrix();
  toFrame.RotateAt(-rotation_, Math::Point(rect_.left, rect_.top), false);
  // The rectangle is the bar's own frame.
  turned = Normalized(rect_);
  return turned.right > turned.left && turned.bottom > turned.top && owner_.GetLineCount() > 0;
}

ScrollBar::Geometry ScrollBar::Measure() const {
  Math::Matrix toFrame;
  Math::Rectangle turned;
  if (!Frame(toFrame, turned)) return {};
  Geometry g;
  g.height = turned.bottom - turned.top;
  g.width = turned.right - turned.left;
  g.arrow = std::min(g.height / 4, kMaxArrowLength);
  const int lines = owner_.GetLineCount();
  const int range = maximum_ - minimum_;
  g.perLine = (g.height - 2 * g.arrow) / static_cast<float>(lines);
  // The first line is at the larger y, so the thumb moves down as the position grows. For a height
  // of 124, 20 lines and a range of 0 to 15, the arrows take 12 each and perLine is 100 / 20 = 5.
  // Position 0 puts the thumb at 87 to 112, position 15 at 12 to 37; lines - range is the 5 lines
  // shown.
  g.thumbLower = g.arrow + static_cast<float>(range - (position_ - minimum_)) * g.perLine;
  g.thumbUpper = g.thumbLower + static_cast<float>(lines - range) * g.perLine;
  return g;
}

int ScrollBar::OnMouseDown(const Math::Point& point) {
  Math::Matrix toFrame;
  Math::Rectangle turned;
  if (!Frame(toFrame, turned)) return kNotTaken;
  Math::Point at = point;
  toFrame.TransformPoint(at);
  if (at.x < turned.left || at.x > turned.right || at.y < turned.top || at.y > turned.bottom) return kNotTaken;
  const Geometry g = Measure();
  const float d = at.y - turned.top;
  // Kept in the bar's own frame, so OnTimer can rebuild the press even if the bar has since been
  // moved or turned.
  pressAcross_ = at.x - turned.left;
  pressOffset_ = d;
  if (d > 0 && d <= g.arrow) {
    Scroll(kLineDown, 0);
  } else if (d > g.arrow && d < g.thumbLower) {
    // A page step moves one line, as an arrow does. With the numbers given in Measure, a press at
    // 50 starts below a thumb at 87; repeats bring the thumb down to 47 at position 8, and the
    // next one lands inside it and becomes a drag with an offset of 3.
    Scroll(kPageDown, 0);
  } else if (d >= g.thumbLower && d <= g.thumbUpper) {
    dragging_ = true;
    dragOffset_ = d - g.thumbLower;
  } else if (d > g.thumbUpper && d < g.height - g.arrow) {
    Scroll(kPageUp, 0);
  } else if (d >= g.height - g.arrow && d < g.height) {
    Scroll(kLineUp, 0);
  }
  // Start(0) stops the timer, so a drag does not repeat.
  timer_.Start(dragging_ ? 0 : kRepeatMs);
  return kTaken;
}

void ScrollBar::OnTimer(Common::Timer&) {
  Math::Matrix toFrame;
  Math::Rectangle turned;
  if (!Frame(toFrame, turned)) {
    timer_.Start(0);
    return;
  }
  // The press again, rebuilt in the bar's own frame and turned back onto the page.
  Math::Point at(turned.left + pressAcross_, turned.top + pressOffset_);
  toFrame.GetInverse().TransformPoint(at);
  // Runs the whole press again, so the branch is chosen anew from where the thumb is now.
  OnMouseDown(at);
}

int ScrollBar::OnMouseMove(const Math::Point& point, unsigned buttons) {
  Math::Matrix toFrame;
  Math::Rectangle turned;
  if (!Frame(toFrame, turned)) return kNotTaken;
  Math::Point at = point;
  toFrame.TransformPoint(at);
  const bool inside = at.x >= turned.left && at.x <= turned.right && at.y >= turned.top && at.y <= turned.bottom;
  // A drag goes on outside the bar; without one the pointer has to be inside.
  if (!dragging_ && !inside) return kNotTaken;
  if ((buttons & 0xFFu) == 0 || !dragging_) return kTaken;
  const Geometry g = Measure();
  if (!(g.perLine > 0)) return kTaken;
  const float d = at.y - turned.top;
  // Measure's thumbLower solved for the position. With arrow 12, perLine 5 and a range of 0 to 15,
  // d = 50 and an offset of 3 give (12 - 47) / 5 + 15 = 8. The fraction is cut off, and Scroll
  // clamps what lies past the ends.
  const float lines = (g.arrow - (d - dragOffset_)) / g.perLine + static_cast<float>(maximum_ - minimum_);
  Scroll(kThumbPosition, static_cast<int>(std::trunc(lines)));
  return kTaken;
}

int ScrollBar::OnMouseUp(const Math::Point&) {
  timer_.Start(0);
  dragging_ = false;
  // The owner goes on with its own release.
  return kNotTaken;
}

void ScrollBar::Scroll(int code, int position) {
  int next = position_;
  switch (code) {
    case kLineUp:
    case kPageUp: next = position_ - 1; break;
    case kLineDown:
    case kPageDown: next = position_ + 1; break;
    case kThumbPosition:
    case kThumbTrack: next = position; break;
    case kTop: next = minimum_; break;
    case kBottom: next = maximum_; break;
    default: break;
  }
  SetPosition(next);
  // The owner is told even when the position did not change or the code is unknown. SetPosition
  // does not call back, so the owner can use it inside SetTopIndex without starting a loop.
  owner_.SetTopIndex(position_);
}

void ScrollBar::Draw(Graphics::RenderTarget& target) const {
  Math::Matrix toFrame;
  Math::Rectangle turned;
  if (!visible_ || !Frame(toFrame, turned)) return;
  const Geometry g = Measure();
  const Math::Matrix toPage = toFrame.GetInverse();
  // Takes two heights in the bar's frame and turns the corners back onto the page, so a turned bar
  // gets turned boxes.
  const auto polygon = [&](float lower, float upper) {
    auto shape = std::make_shared<Graphics::Geometry>();
    const Math::Point corners[] = {
        {turned.left, lower}, {turned.right, lower}, {turned.right, upper}, {turned.left, upper}};
    bool first = true;
    for (Math::Point corner : corners) {
      toPage.TransformPoint(corner);
      if (first)
        shape->BeginFigure({corner.x, corner.y});
      else
        shape->LineTo({corner.x, corner.y});
      first = false;
    }
    shape->EndFigureClose();
    return shape;
  };
  const Graphics::StrokeParameters stroke;
  // The track.
  const float lower = turned.top;
  const float upper = turned.bottom;
  auto track = polygon(lower, upper);
  target.FillGeometry(track, std::make_shared<Graphics::SolidBrush>(ScrollBarPalette::kTrackFill));
  target.StrokeGeometry(track, std::make_shared<Graphics::SolidBrush>(ScrollBarPalette::kTrackOutline), kOutlineWidth,
                        stroke);
  // Arrow boxes and thumb share the gradient along the bar's top edge.
  Math::Point from(turned.left, turned.top), to(turned.right, turned.top);
  toPage.TransformPoint(from);
  toPage.TransformPoint(to);
  auto gradient = std::make_shared<Graphics::LinearGradient>(
      Graphics::Color(ScrollBarPalette::kGradientLeft), Graphics::Color(ScrollBarPalette::kGradientRight),
      Graphics::Point<float>(from.x, from.y), Graphics::Point<float>(to.x, to.y));
  auto shade = std::make_shared<Graphics::GradientBrush>(gradient);
  // The gradient's end points are in page units like the shapes, so the brush is given the
  // target's transform too.
  shade->SetTransform(target.GetTransform());
  const auto outline = std::make_shared<Graphics::SolidBrush>(ScrollBarPalette::kBoxOutline);
  const auto box = [&](float from, float to) {
    auto shape = polygon(from, to);
    target.FillGeometry(shape, shade);
    target.StrokeGeometry(shape, outline, kOutlineWidth, stroke);
  };
  // For a bar 12 wide and 124 high this is min(6, 12, 31) / 2 = 3: a triangle 6 across and 3 from
  // base to tip.
  const float a = std::min(kArrowGlyphLimit, std::min(g.width, g.height / 4)) / 2;
  const auto arrow = [&](float centreY, float tip) {
    const float cx = (turned.left + turned.right) / 2;
    Math::Point corners[] = {{cx - a, centreY}, {cx + a, centreY}, {cx, centreY + tip}};
    auto shape = std::make_shared<Graphics::Geometry>();
    for (int i = 0; i < 3; ++i) {
      toPage.TransformPoint(corners[i]);
      if (i == 0)
        shape->BeginFigure({corners[i].x, corners[i].y});
      else
        shape->LineTo({corners[i].x, corners[i].y});
    }
    shape->EndFigureClose();
    target.FillGeometry(shape, std::make_shared<Graphics::SolidBrush>(ScrollBarPalette::kArrow));
  };
  // The lower arrow points down the page (smaller y), the upper one up.
  box(lower, lower + g.arrow);
  arrow(lower + g.arrow / 2, -a);
  box(upper - g.arrow, upper);
  arrow(upper - g.arrow / 2, a);
  // The thumb's ends are lengths from the lower edge, so that edge is added to get frame
  // coordinates.
  box(g.thumbLower + lower, g.thumbUpper + lower);
}

}  // namespace Annots
