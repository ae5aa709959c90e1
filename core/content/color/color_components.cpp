/*
 * Stores a colour's values in place, or in an owned heap block when there are more than four or a
 * pattern comes with them. Copying, assigning and setting the pattern all go through Store, which
 * picks the form; a move takes over the block instead.
 */
#include "core/content/color/color_components.h"

#include <algorithm>
#include <utility>

namespace Core {

ColorComponents::ColorComponents(std::span<const float> values) { Assign(values); }

ColorComponents::ColorComponents(const ColorComponents& other) {
  Store(other.Values(), other.GetPattern(), other.HasOwnValues());
}

ColorComponents& ColorComponents::operator=(const ColorComponents& other) {
  if (this != &other) Store(other.Values(), other.GetPattern(), other.HasOwnValues());
  return *this;
}

// The default member initialisers run first, so the Release in the assignment finds no heap block
// to delete.
ColorComponents::ColorComponents(ColorComponents&& other) noexcept { *this = std::move(other); }

ColorComponents& ColorComponents::operator=(ColorComponents&& other) noexcept {
  if (this == &other) return *this;
  Release();
  if (other.onHeap_) {
    heap_ = other.heap_;
  } else {
    std::copy(other.inPlace_, other.inPlace_ + kInPlace, inPlace_);
  }
  count_ = other.count_;
  onHeap_ = other.onHeap_;
  // Gives up the block; otherwise both destructors would delete it.
  other.onHeap_ = false;
  other.count_ = 0;
  return *this;
}

void ColorComponents::Release() {
  if (onHeap_) delete heap_;
  onHeap_ = false;
  count_ = 0;
}

void ColorComponents::Store(std::span<const float> values, std::shared_ptr<Resource> pattern, bool ownValues) {
  // The values may be this object's own: they are copied out before its storage goes.
  if (values.size() <= kInPlace && !pattern) {
    float copied[kInPlace] = {};
    std::copy(values.begin(), values.end(), copied);
    Release();
    std::copy(copied, copied + kInPlace, inPlace_);
  } else {
    // Built completely before Release, so a failing allocation leaves the old contents intact.
    auto made = std::make_unique<Heap>();
    made->values.assign(values.begin(), values.end());
    made->pattern = std::move(pattern);
    made->ownValues = made->pattern && ownValues;
    Release();
    heap_ = made.release();
    onHeap_ = true;
  }
  // Reads just the span's length, which stays valid even if its data was freed above.
  count_ = static_cast<std::uint32_t>(values.size());
}

void ColorComponents::Assign(std::span<const float> values) { Store(values, GetPattern(), HasOwnValues()); }

void ColorComponents::AssignZeros(std::size_t count) {
  if (count <= kInPlace) {
    const float zeros[kInPlace] = {};
    Assign(std::span<const float>(zeros, count));
    return;
  }
  const std::vector<float> zeros(count, 0.0f);
  Assign(zeros);
}

void ColorComponents::SetPattern(std::shared_ptr<Resource> pattern, bool ownValues) {
  const std::vector<float> values = ToVector();
  Store(values, std::move(pattern), ownValues);
}

const std::shared_ptr<Resource>& ColorComponents::GetPattern() const {
  // Gives the returned reference something lasting to refer to when there is no heap block.
  static const std::shared_ptr<Resource> none;
  return onHeap_ ? heap_->pattern : none;
}

}  // namespace Core
