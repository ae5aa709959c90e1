#include "common/math/rectangle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "common/math/integer_polygon.h"
#include "common/math/round.h"
#include "common/math/tetragon.h"
#include "single.h"

namespace Math {

using Detail::Single;

namespace {

double Diff(float a, float b) { return static_cast<double>(a) - b; }

// Float to integer as window regions take it: truncated toward zero.
IntegerPoint Truncate(const Point& p) { return {Detail::SaturateToInt(p.x), Detail::SaturateToInt(p.y)}; }

// Whether the segments p->q and a->b cross at a point inside both; touching at an end
// point does not count.
bool EdgesCross(const Point& p, const Point& q, const Point& a, const Point& b) {
  const float den = Single(Diff(a.x, b.x) * Diff(q.y, p.y) - Diff(q.x, p.x) * Diff(a.y, b.y));
  if (den == 0) return false;
  const float t = Single((Diff(a.x, p.x) * Diff(q.y, p.y) - Diff(a.y, p.y) * Diff(q.x, p.x)) / den);
  const float u = Single((Diff(a.y, p.y) * Diff(a.x, b.x) - Diff(a.x, p.x) * Diff(a.y, b.y)) / den);
  return t > 0 && t < 1 && u > 0 && u < 1;
}

}  // namespace

Rectangle::Rectangle(float left, float top, float right, float bottom)
    : left(left), bottom(bottom), right(right), top(top) {}

Rectangle::Rectangle(const Point& topLeft, const Point& bottomRight)
    : Rectangle(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

Rectangle::Rectangle(const Point& size) : Rectangle(0.0f, 0.0f, size.x, size.y) {}

Rectangle::Rectangle(float width, float height) : Rectangle(0.0f, 0.0f, width, height) {}

Rectangle::Rectangle(std::uint32_t width, std::uint32_t height)
    : Rectangle(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)) {}

Rectangle::Rectangle(const RECT& rect)
    : Rectangle(static_cast<float>(rect.left), static_cast<float>(rect.top), static_cast<float>(rect.right),
                static_cast<float>(rect.bottom)) {}

Rectangle::Rectangle(const std::vector<Point>& points) {
  if (points.empty()) return;
  left = right = points.front().x;
  bottom = top = points.front().y;
  for (const Point& p : points) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
}

void Rectangle::Set(float newLeft, float newTop, float newRight, float newBottom) {
  left = newLeft;
  top = newTop;
  right = newRight;
  bottom = newBottom;
}

bool Rectangle::operator==(const Rectangle& other) const {
  return std::bit_cast<std::uint32_t>(left) == std::bit_cast<std::uint32_t>(other.left) &&
         std::bit_cast<std::uint32_t>(bottom) == std::bit_cast<std::uint32_t>(other.bottom) &&
         std::bit_cast<std::uint32_t>(right) == std::bit_cast<std::uint32_t>(other.right) &&
         std::bit_cast<std::uint32_t>(top) == std::bit_cast<std::uint32_t>(other.top);
}

Rectangle& Rectangle::operator-=(const Point& offset) {
  left = Single(Diff(left, offset.x));
  right = Single(Diff(right, offset.x));
  top = Single(Diff(top, offset.y));
  bottom = Single(Diff(bottom, offset.y));
  return *this;
}

void Rectangle::Offset(float dx, float dy) {
  left = Single(static_cast<double>(left) + dx);
  right = Single(static_cast<double>(right) + dx);
  top = Single(static_cast<double>(top) + dy);
  bottom = Single(static_cast<double>(bottom) + dy);
}

bool Rectangle::IsEmpty() const {
  return std::abs(Diff(right, left)) < Detail::kEmptyTolerance || std::abs(Diff(top, bottom)) < Detail::kEmptyTolerance;
}

float Rectangle::GetWidth() const { return Single(std::abs(Diff(right, left))); }

float Rectangle::GetHeight() const { return Single(std::abs(Diff(top, bottom))); }

float Rectangle::GetArea() const { return Single(std::abs(Diff(top, bottom) * Diff(right, left))); }

Point Rectangle::GetSize() const { return Point(GetWidth(), GetHeight()); }

Point Rectangle::GetCenter() const {
  return Point(Single((static_cast<double>(left) + right) * 0.5), Single((static_cast<double>(bottom) + top) * 0.5));
}

void Rectangle::Normalize() {
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(top, bottom);
}

void Rectangle::RoundOut() {
  left = std::floor(left);
  right = std::ceil(right);
  if (bottom > top) {
    top = std::floor(top);
    bottom = std::ceil(bottom);
  } else {
    top = std::ceil(top);
    bottom = std::floor(bottom);
  }
}

void Rectangle::Deflate(float d) {
  left = Single(static_cast<double>(left) + d);
  right = Single(static_cast<double>(right) - d);
  if (bottom > top) {
    top = Single(static_cast<double>(top) + d);
    bottom = Single(static_cast<double>(bottom) - d);
  } else {
    top = Single(static_cast<double>(top) - d);
    bottom = Single(static_cast<double>(bottom) + d);
  }
}

bool Rectangle::Contains(const Rectangle& other) const {
  if (other.left < left || other.right > right) return false;
  if (top > bottom) return other.top <= top && other.bottom >= bottom;
  return other.top >= top && other.bottom <= bottom;
}

bool Rectangle::Contains(const Point& point) const {
  if (point.x < left || point.x > right) return false;
  if (top > bottom) return bottom <= point.y && point.y <= top;
  return top <= point.y && point.y <= bottom;
}

bool Rectangle::Contains(const Tetragon& tetragon) const {
  return std::all_of(tetragon.q.begin(), tetragon.q.end(), [this](const Point& p) { return Contains(p); });
}

bool Rectangle::Intersect(const Rectangle& other) {
  const bool topDown = bottom > top;
  if (topDown) std::swap(top, bottom);
  const float otherTop = std::max(other.top, other.bottom);
  const float otherBottom = std::min(other.top, other.bottom);

  left = std::max(left, other.left);
  right = std::min(right, other.right);
  top = std::min(top, otherTop);
  bottom = std::max(bottom, otherBottom);
  left = std::min(left, right);

  if (topDown) {
    std::swap(top, bottom);
    top = std::min(top, bottom);
  } else {
    top = std::max(top, bottom);
  }
  return std::abs(Diff(right, left)) >= Detail::kEmptyTolerance &&
         std::abs(Diff(top, bottom)) >= Detail::kEmptyTolerance;
}

void Rectangle::Intersect(const RECT* rect) {
  if (rect == nullptr) {
    *this = Rectangle();
    return;
  }
  const auto l = static_cast<float>(rect->left);
  const auto r = static_cast<float>(rect->right);
  const auto t = static_cast<float>(rect->top);
  const auto b = static_cast<float>(rect->bottom);

  float newLeft = 0;
  if (left > l) {
    if (r <= left) {
      *this = Rectangle();
      return;
    }
    newLeft = left;
  } else {
    if (right <= l) {
      *this = Rectangle();
      return;
    }
    newLeft = l;
  }
  right = std::min(right, r);
  left = newLeft;

  float newTop = 0;
  if (top > t) {
    if (b <= top) {
      top = bottom = 0;
      return;
    }
    newTop = top;
  } else {
    if (bottom <= t) {
      top = bottom = 0;
      return;
    }
    newTop = t;
  }
  bottom = std::min(bottom, b);
  top = newTop;
}

bool Rectangle::IntersectsWith(const Rectangle& other) const {
  Rectangle copy = *this;
  return copy.Intersect(other);
}

bool Rectangle::IntersectsWith(const Tetragon& tetragon) const {
  const Point corners[4] = {GetTopLeft(), GetTopRight(), GetBottomRight(), GetBottomLeft()};
  const auto& q = tetragon.q;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (EdgesCross(corners[i], corners[(i + 1) % 4], q[j], q[(j + 1) % 4])) return true;
    }
  }
  if (std::any_of(q.begin(), q.end(), [this](const Point& p) { return Contains(p); })) return true;

  const IntegerPoint polygon[4] = {Truncate(q[0]), Truncate(q[1]), Truncate(q[2]), Truncate(q[3])};
  return std::any_of(std::begin(corners), std::end(corners),
                     [&polygon](const Point& corner) { return IntegerPolygonContains(polygon, Truncate(corner)); });
}

void Rectangle::Union(const Rectangle& other) {
  if (IsEmpty()) {
    *this = other;
  } else if (!other.IsEmpty()) {
    Merge(other);
  }
}

void Rectangle::Merge(const Rectangle& other) {
  const bool topDown = bottom > top;
  if (topDown) std::swap(top, bottom);
  const float otherTop = std::max(other.top, other.bottom);
  const float otherBottom = std::min(other.top, other.bottom);

  left = std::min(left, other.left);
  right = std::max(right, other.right);
  top = std::max(top, otherTop);
  bottom = std::min(bottom, otherBottom);
  if (left >= right || bottom >= top) *this = Rectangle();
  if (topDown) std::swap(top, bottom);
}

float Rectangle::FitCentered(Rectangle& inner) const {
  const float frameWidth = GetWidth();
  const float frameHeight = GetHeight();
  const float innerWidth = inner.GetWidth();
  const float innerHeight = inner.GetHeight();
  if (innerWidth == 0 || innerHeight == 0) return 0;

  const float scaleHeight = Single(static_cast<double>(frameHeight) / innerHeight);
  const float scaleWidth = Single(static_cast<double>(frameWidth) / innerWidth);
  float scale = 0;
  float newWidth = 0;
  float newHeight = 0;
  float offset = 0;
  if (scaleHeight <= scaleWidth) {
    scale = scaleHeight;
    newWidth = Single(static_cast<double>(scaleHeight) * innerWidth);
    newHeight = frameHeight;
    inner.left = Single(left + Diff(frameWidth, newWidth) * 0.5);
  } else {
    scale = scaleWidth;
    newWidth = frameWidth;
    newHeight = Single(static_cast<double>(scaleWidth) * innerHeight);
    inner.left = left;
    offset = Single(Diff(frameHeight, newHeight) * 0.5);
  }
  if (top > bottom) {
    inner.bottom = Single(static_cast<double>(bottom) + offset);
    inner.top = Single(static_cast<double>(inner.bottom) + newHeight);
  } else {
    inner.top = Single(static_cast<double>(top) + offset);
    inner.bottom = Single(static_cast<double>(inner.top) + newHeight);
  }
  inner.right = Single(static_cast<double>(inner.left) + newWidth);
  return scale;
}

RECT Rectangle::ToRECT() const {
  RECT rect;
  rect.left = Round(left);
  rect.right = Round(right);
  if (bottom > top) {
    rect.top = Round(top);
    rect.bottom = Round(bottom);
  } else {
    rect.top = Round(bottom);
    rect.bottom = Round(top);
  }
  return rect;
}

Rectangle Rectangle::GetBound(const std::vector<Rectangle>& rectangles) {
  if (rectangles.empty()) return Rectangle();
  Rectangle bound = rectangles.front();
  for (const Rectangle& r : rectangles) {
    bound.left = std::min(bound.left, r.left);
    bound.right = std::max(bound.right, r.right);
    bound.top = std::max(bound.top, r.top);
    bound.bottom = std::min(bound.bottom, r.bottom);
  }
  return bound;
}

Rectangle Rectangle::GetBound(const std::vector<Tetragon>& tetragons) {
  std::vector<Point> vertices;
  vertices.reserve(tetragons.size() * 4);
  for (const Tetragon& t : tetragons) vertices.insert(vertices.end(), t.q.begin(), t.q.end());
  return Rectangle(vertices);
}

}  // namespace Math
