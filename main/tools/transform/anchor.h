#pragma once
// A handle drawn on a selected object's outline: the small square the user grabs to resize,
// rotate or move one point of the object. Its hit zone is 15 view pixels wide, trimmed for objects
// smaller than 16 pixels on screen so that opposite corners never cover each other.

#include <cstdint>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "common/math/tetragon.h"

namespace Graphics {
class RenderTarget;
}

namespace Tools {

// Cursor ids that hit tests answer; the view turns them into mouse cursors.
enum CursorId : int {
  kNoHit = -1,
  kArrowCursor = 0,
  kMoveCursor = 1,
  kRotateCursor = 12,
  kResizeEast = 13,
  kResizeWest = 14,
  kResizeNorth = 15,
  kResizeSouth = 16,
  kResizeNorthWest = 17,
  kResizeSouthWest = 18,
  kResizeNorthEast = 19,
  kResizeSouthEast = 20
};

// Where a side's handle sits: halfway between the side's two corners.
inline Math::Point EdgeMiddle(const Math::Point& a, const Math::Point& b) {
  return Math::Point((a.x + b.x) / 2, (a.y + b.y) / 2);
}

class Anchor {
 public:
  // Where on the unit square's outline the anchor sits; the top is the side at y = 1.
  enum Kind : int {
    kTopLeft = 0,
    kTop = 1,
    kTopRight = 2,
    kRight = 3,
    kBottomRight = 4,
    kBottom = 5,
    kBottomLeft = 6,
    kLeft = 7,
    kMoveHandle = 8,
    kFreePoint = 9
  };
  static constexpr float kHitSize = 15.0f;

  explicit Anchor(int kind) : kind_(kind) {}
  virtual ~Anchor() = default;
  Anchor(const Anchor&) = delete;
  Anchor& operator=(const Anchor&) = delete;

  // `point` in page space, `view` page to view pixels, `angle` the object's rotation in degrees.
  virtual int HitTest(const Math::Point& point, const Math::Matrix& view, float angle) const = 0;
  // As HitTest; on a hit the anchor is pressed and keeps what its drag needs.
  virtual int Press(const Math::Point& point, const Math::Matrix& view, float angle) = 0;
  virtual void Drag(const Math::Point& point) = 0;
  virtual void Release() { pressed_ = false; }
  virtual Math::Point GetPosition() const { return position_; }
  virtual void Paint(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle) = 0;
  virtual bool IsRotating() const { return false; }
  virtual int GetCursor() const;

  int GetKind() const { return kind_; }
  bool IsPressed() const { return pressed_; }
  void SetPosition(const Math::Point& position) { position_ = position; }
  // The object's on-screen width and height in whole pixels.
  void SetObjectScreenSize(int width, int height);
  int GetSmallOffsetX() const { return smallX_; }
  int GetSmallOffsetY() const { return smallY_; }

  // False when `view` cannot be inverted (zoom 0, not finite): nothing is hit then.
  static bool PixelsToPage(const Math::Matrix& view, float pixels, float& width, float& height);

 protected:
  void SetPressed(bool pressed) { pressed_ = pressed; }
  bool GetHitSquare(const Math::Matrix& view, Math::Rectangle& square) const;
  bool GetHitTetragon(const Math::Matrix& view, float angle, Math::Tetragon& tetragon) const;
  bool GetInnerTetragon(const Math::Matrix& view, float angle, Math::Tetragon& tetragon) const;
  // The three hit rules of the anchor families.
  int HitResizeOnly(const Math::Point& point, const Math::Matrix& view, float angle) const;
  int HitResizeOrRotate(const Math::Point& point, const Math::Matrix& view, float angle) const;
  int HitPoint(const Math::Point& point, const Math::Matrix& view, float angle) const;
  // The 7-pixel square: white with an outline in `color`, or filled with `color` alone.
  void PaintSquare(Graphics::RenderTarget& target, std::uint32_t color, const Math::Matrix& view, float angle,
                   bool filled) const;

 private:
  void TrimForSmallObject(const Math::Matrix& view, Math::Rectangle& square) const;
  Math::Tetragon Rotated(const Math::Rectangle& square, float angle) const;

  int kind_;
  bool pressed_ = false;
  int smallX_ = -1;
  int smallY_ = -1;
  Math::Point position_;
};

}  // namespace Tools
