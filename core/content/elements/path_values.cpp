#include "core/content/elements/path_values.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>

namespace Core {
namespace {

// The decimals a packed path may take: beyond them the integers grow past what a few bytes hold.
constexpr int kPackedMostDigits = 7;
constexpr double kPackedTens[kPackedMostDigits + 1] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr double kPackedTenths[kPackedMostDigits + 1] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
// Integers beyond this are not exact in a double once scaled, and their differences could overflow.
constexpr double kPackedLargest = 0x1p50;

// A packed block: the decimals d, the bytes a difference takes, the first point's integers, then
// the differences.
constexpr std::size_t kPackedDigitsAt = 0;
constexpr std::size_t kPackedWidthAt = 1;
constexpr std::size_t kPackedFirstAt = 2;
constexpr std::size_t kPackedHeaderBytes = kPackedFirstAt + 2 * sizeof(std::int64_t);
// Differences of four bytes would hold no less than the floats.
constexpr unsigned kPackedWidest = 3;

// As the reader decodes it.
float PackedValue(std::int64_t scaled, double tenths) {
  return static_cast<float>(static_cast<double>(scaled) * tenths);
}

// The integer that stands for `value` with `digits` decimals, when it decodes to the same bits.
bool PackedScaledExactly(float value, int digits, std::int64_t& scaled) {
  const double wide = static_cast<double>(value) * kPackedTens[digits];
  if (!(std::fabs(wide) < kPackedLargest)) return false;  // NaN and infinities too
  // Rounded half away from zero; any rounding will do, as the decoded value is checked.
  scaled = static_cast<std::int64_t>(wide + (wide < 0 ? -0.5 : 0.5));
  return std::bit_cast<std::uint32_t>(PackedValue(scaled, kPackedTenths[digits])) ==
         std::bit_cast<std::uint32_t>(value);
}

std::uint64_t PackedZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::size_t PackedBytes(const unsigned char* packed, std::size_t size) {
  return kPackedHeaderBytes + packed[kPackedWidthAt] * size;
}

std::int64_t PackedFirst(const unsigned char* packed, int axis) {
  std::int64_t first;
  std::memcpy(&first, packed + kPackedFirstAt + axis * sizeof first, sizeof first);
  return first;
}

}  // namespace

PathValues::Reader::Reader(const PathValues& values) {
  if (!values.IsPacked()) {
    raw_ = values.data();
    return;
  }
  packed_ = values.packed_ + kPackedHeaderBytes;
  scale_ = kPackedTenths[values.packed_[kPackedDigitsAt]];
  width_ = values.packed_[kPackedWidthAt];
  last_[0] = PackedFirst(values.packed_, 0);
  last_[1] = PackedFirst(values.packed_, 1);
}

void PathValues::Reader::Skip(std::size_t count) {
  if (raw_) {
    at_ += count;
  } else {
    for (std::size_t i = 0; i < count; ++i) NextPacked();
  }
}

PathValues::PathValues(const PathValues& other) { *this = other; }

PathValues::PathValues(PathValues&& other) noexcept { *this = std::move(other); }

PathValues& PathValues::operator=(const PathValues& other) {
  if (this == &other) return *this;
  Clear();
  if (other.IsPacked()) {
    const std::size_t bytes = PackedBytes(other.packed_, other.size_);
    auto made = std::make_unique<unsigned char[]>(bytes);
    std::memcpy(made.get(), other.packed_, bytes);
    packed_ = made.release();
    size_ = other.size_;
    capacity_ = kPacked;
  } else {
    Append(other.data(), other.size());
  }
  return *this;
}

PathValues& PathValues::operator=(PathValues&& other) noexcept {
  if (this == &other) return *this;
  Release();
  if (other.IsPacked()) {
    packed_ = other.packed_;
  } else if (other.OnHeap()) {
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
  if (IsPacked()) {
    delete[] packed_;
  } else if (OnHeap()) {
    delete[] heap_;
  }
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

void PathValues::Unpack() {
  if (!IsPacked()) return;
  auto made = std::make_unique<float[]>(std::max<std::size_t>(size_, kInPlace + 1));
  Reader reader(*this);
  reader.Next(size_, made.get());
  delete[] packed_;
  heap_ = made.release();
  capacity_ = std::max(size_, kInPlace + 1);
}

void PathValues::Append(const float* values, std::size_t count) {
  if (count == 0) return;
  // Values of a packed path have no float array to point into, so unpacking leaves `values` good.
  Unpack();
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

void PathValues::Set(std::size_t index, float value) {
  Unpack();
  Data()[index] = value;
}

bool PathValues::Pack() {
  const float* values = heap_;
  // The fewest decimals that every value takes exactly, and the widest difference then: a value
  // that needs more decimals starts the path again with them (a value exact with fewer is nearly
  // always exact with more, but only decoding tells).
  int digits = 0;
  std::int64_t last[2] = {0, 0};
  std::uint64_t widest = 0;
  for (std::size_t i = 0; i < size_; ++i) {
    std::int64_t scaled = 0;
    if (!PackedScaledExactly(values[i], digits, scaled)) {
      do {
        if (++digits > kPackedMostDigits) return false;
      } while (!PackedScaledExactly(values[i], digits, scaled));
      if (i > 0) {
        widest = 0;
        i = static_cast<std::size_t>(-1);
        continue;
      }
    }
    if (i < 2) last[i] = scaled;
    widest = std::max(widest, PackedZigZag(scaled - last[i & 1]));
    last[i & 1] = scaled;
  }
  unsigned width = 1;
  while (width <= kPackedWidest && widest >> (8 * width) != 0) ++width;
  if (width > kPackedWidest) return false;
  const std::size_t bytes = kPackedHeaderBytes + std::size_t{width} * size_;
  if (bytes >= std::size_t{size_} * sizeof(float)) return false;

  auto made = std::make_unique<unsigned char[]>(bytes);
  made[kPackedDigitsAt] = static_cast<unsigned char>(digits);
  made[kPackedWidthAt] = static_cast<unsigned char>(width);
  unsigned char* out = made.get() + kPackedHeaderBytes;
  for (std::size_t i = 0; i < size_; ++i) {
    std::int64_t scaled = 0;
    PackedScaledExactly(values[i], digits, scaled);
    if (i < 2) {
      last[i] = scaled;
      std::memcpy(made.get() + kPackedFirstAt + i * sizeof scaled, &scaled, sizeof scaled);
    }
    const std::uint64_t difference = PackedZigZag(scaled - last[i & 1]);
    for (unsigned b = 0; b < width; ++b) *out++ = static_cast<unsigned char>(difference >> (8 * b));
    last[i & 1] = scaled;
  }
  delete[] heap_;
  packed_ = made.release();
  capacity_ = kPacked;
  return true;
}

void PathValues::ShrinkToFit() {
  if (!OnHeap()) return;
  if (Pack()) return;
  if (capacity_ > size_) Reserve(size_);
}

bool PathValues::operator==(const PathValues& other) const {
  if (size_ != other.size_) return false;
  if (!IsPacked() && !other.IsPacked()) return std::equal(data(), data() + size_, other.data());
  // A packed path holds neither NaN nor negative zero, and its bytes follow from its values alone.
  if (IsPacked() && other.IsPacked()) {
    const std::size_t bytes = PackedBytes(packed_, size_);
    return bytes == PackedBytes(other.packed_, other.size_) && std::memcmp(packed_, other.packed_, bytes) == 0;
  }
  Reader mine(*this), theirs(other);
  float a, b;
  for (std::size_t i = 0; i < size_; ++i) {
    if (*mine.Next(1, &a) != *theirs.Next(1, &b)) return false;
  }
  return true;
}

}  // namespace Core
