#include "core/content/color/color_components.h"

#include <algorithm>

namespace Core {

ColorComponents::ColorComponents(std::span<const float> values) { Assign(values); }

ColorComponents& ColorComponents::operator=(const ColorComponents& other) {
  if (this != &other) Assign(other.Values());
  return *this;
}

void ColorComponents::Release() {
  if (!InPlace()) delete[] heap_;
  count_ = 0;
}

void ColorComponents::Assign(std::span<const float> values) {
  // The values may be this object's own: they are copied out before its storage goes.
  if (values.size() <= kInPlace) {
    float copied[kInPlace] = {};
    std::copy(values.begin(), values.end(), copied);
    Release();
    std::copy(copied, copied + kInPlace, inPlace_);
  } else {
    float* made = new float[values.size()];
    std::copy(values.begin(), values.end(), made);
    Release();
    heap_ = made;
  }
  count_ = static_cast<std::uint32_t>(values.size());
}

void ColorComponents::AssignZeros(std::size_t count) {
  Release();
  if (count <= kInPlace) {
    std::fill(inPlace_, inPlace_ + kInPlace, 0.0f);
  } else {
    heap_ = new float[count]();
  }
  count_ = static_cast<std::uint32_t>(count);
}

}  // namespace Core
