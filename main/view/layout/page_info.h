#pragma once
// One page placed by a layout pass: its 0-based index, its whole rectangle in view coordinates
// and the part of it inside the client area.

#include "common/math/rectangle.h"

namespace View {

class PageInfo {
 public:
  PageInfo(int index, const Math::Rectangle& rect) : index_(index), rect_(rect), pageRect_(rect) {}
  PageInfo(int index, const Math::Rectangle& pageRect, const Math::Rectangle& rect)
      : index_(index), rect_(rect), pageRect_(pageRect) {}
  virtual ~PageInfo() = default;

  virtual bool HasPageRect() const { return pageRect_ != Math::Rectangle(); }
  virtual Math::Rectangle GetPageRect() const { return pageRect_; }
  // The visible part.
  virtual Math::Rectangle GetRect() const { return rect_; }
  virtual void SetRect(const Math::Rectangle& rect) { rect_.Set(rect.left, rect.top, rect.right, rect.bottom); }
  virtual int GetPageIndex() const { return index_; }
  // Moves the whole page; the visible part stays until the next clip.
  virtual void OffsetVertically(float distance) {
    pageRect_.top += distance;
    pageRect_.bottom += distance;
  }

 private:
  int index_;
  Math::Rectangle rect_;
  Math::Rectangle pageRect_;
};

}  // namespace View
