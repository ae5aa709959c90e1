#include "main/tools/selection/base_selection.h"

#include <algorithm>

namespace Tools {

void BaseSelection::Begin(const Math::IntegerPoint& point, int) {
  Reset();
  start_ = point;
  current_ = point;
  band_ = Math::Rectangle(static_cast<float>(point.x), static_cast<float>(point.y), static_cast<float>(point.x),
                          static_cast<float>(point.y));
  active_ = true;
}

bool BaseSelection::Track(const Math::IntegerPoint& point, int width, int height) {
  if (!active_) return false;
  current_.x = std::min(std::max(point.x, 0), width);
  current_.y = std::min(std::max(point.y, 0), height);
  band_.left = static_cast<float>(std::min(start_.x, current_.x));
  band_.right = static_cast<float>(std::max(start_.x, current_.x));
  band_.top = static_cast<float>(std::min(start_.y, current_.y));
  band_.bottom = static_cast<float>(std::max(start_.y, current_.y));
  return true;
}

bool BaseSelection::End(const Math::IntegerPoint& point, int width, int height) {
  if (!active_) return false;
  Track(point, width, height);
  active_ = false;
  const bool moved = current_.x != start_.x || current_.y != start_.y;
  return moved && !band_.IsEmpty();
}

void BaseSelection::Reset() {
  active_ = false;
  shown_ = false;
}

}  // namespace Tools
