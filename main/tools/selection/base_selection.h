#pragma once
// A rubber band: the rectangle the user drags out with the left button, followed in view client
// pixels and kept inside the client area. Calls outside a gesture change nothing.

#include <cstdint>

#include "common/math/integer_polygon.h"
#include "common/math/rectangle.h"

namespace Tools {

class BaseSelection {
 public:
  BaseSelection() = default;
  virtual ~BaseSelection() = default;
  BaseSelection(const BaseSelection&) = delete;
  BaseSelection& operator=(const BaseSelection&) = delete;

  // Starts a gesture at the point over the page numbered `page` (0-based; -1 for none).
  virtual void Begin(const Math::IntegerPoint& point, int page);
  // Follows the pointer; false outside a gesture.
  virtual bool Track(const Math::IntegerPoint& point, int width, int height);
  // Ends the gesture; true when it produced a band that is not empty.
  virtual bool End(const Math::IntegerPoint& point, int width, int height);
  virtual void Hook(std::int32_t, std::int32_t) {}
  virtual void Reset();

  bool IsActive() const { return active_; }
  bool IsShown() const { return shown_; }
  void SetShown(bool shown) { shown_ = shown; }
  const Math::IntegerPoint& GetStartPoint() const { return start_; }
  const Math::IntegerPoint& GetCurrentPoint() const { return current_; }
  // In view pixels: left the smaller x, top the smaller y.
  const Math::Rectangle& GetBand() const { return band_; }

 private:
  bool active_ = false;
  bool shown_ = false;
  Math::IntegerPoint start_{0, 0};
  Math::IntegerPoint current_{0, 0};
  Math::Rectangle band_;
};

}  // namespace Tools
