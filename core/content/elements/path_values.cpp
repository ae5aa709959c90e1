#include "core/content/elements/path_values.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Core {

PathValues::PathValues(const PathValues& other) { Append(other.data(), other.size()); }

PathValues::PathValues(PathValues&& other) noexcept { *this = std::move(other); }

PathValues& PathValues::operator=(const PathValues& other) {
  if (this == &other) return *this;
  Clear();
  Append(other.data(), other.size());
  return *this;
}

PathValues& PathValues::operator=(PathValues&& other) noexcept {
  if (this == &other) return *this;
  Release();
  if (other.OnHeap()) {
    heap_ = other.heap_;
  } else {
    std::copy(other.inPlace_, other.inPlace_ + other.size_, inPlace_);
  }
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.size_ = 0;
  other.capacity_ = kInPlace;
  return *this;
}

void PathValues::Release() {
  if (OnHeap()) delete[] heap_;
  size_ = 0;
  capacity_ = kInPlace;
}

void PathValues::Clear() { Release(); }

void PathValues::Reserve(std::size_t capacity) {
  const auto wanted = static_cast<std::uint32_t>(std::max<std::size_t>(capacity, size_));
  if (wanted <= kInPlace) {
    if (!OnHeap()) return;
    float* held = heap_;
    std::copy(held, held + size_, inPlace_);
    delete[] held;
    capacity_ = kInPlace;
    return;
  }
  auto made = std::make_unique<float[]>(wanted);
  std::copy(data(), data() + size_, made.get());
  if (OnHeap()) delete[] heap_;
  heap_ = made.release();
  capacity_ = wanted;
}

void PathValues::Append(const float* values, std::size_t count) {
  if (count == 0) return;
  constexpr std::size_t kMost = std::numeric_limits<std::uint32_t>::max() / 2;
  if (count > kMost - size_) throw std::length_error("a path too long to hold");
  const std::size_t needed = std::size_t{size_} + count;
  if (needed <= capacity_) {
    std::copy(values, values + count, Data() + size_);
  } else {
    // The values may be this path's own: they are copied before the old storage goes.
    const std::size_t capacity = std::max(needed, std::size_t{capacity_} * 2);
    auto made = std::make_unique<float[]>(capacity);
    std::copy(data(), data() + size_, made.get());
    std::copy(values, values + count, made.get() + size_);
    if (OnHeap()) delete[] heap_;
    heap_ = made.release();
    capacity_ = static_cast<std::uint32_t>(capacity);
  }
  size_ = static_cast<std::uint32_t>(needed);
}

void PathValues::ShrinkToFit() {
  if (OnHeap() && capacity_ > size_) Reserve(size_);
}

bool PathValues::operator==(const PathValues& other) const {
  return size_ == other.size_ && std::equal(data(), data() + size_, other.data());
}

}  // namespace Core
