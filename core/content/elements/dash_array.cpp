/*
 * Stores dash lengths behind a pointer that stays null for a solid line, allocating on the first
 * length.
 */
#include "core/content/elements/dash_array.h"

namespace Core {

DashArray::DashArray(const std::vector<float>& lengths)
    : lengths_(lengths.empty() ? nullptr : std::make_unique<std::vector<float>>(lengths)) {}

DashArray& DashArray::operator=(const DashArray& other) {
  // The copy is a temporary, so this calls the move assignment and does not recurse.
  if (this != &other) *this = DashArray(other);
  return *this;
}

const std::vector<float>& DashArray::Values() const {
  static const std::vector<float> none;
  return lengths_ ? *lengths_ : none;
}

void DashArray::push_back(float length) {
  if (!lengths_) lengths_ = std::make_unique<std::vector<float>>();
  lengths_->push_back(length);
}

}  // namespace Core
