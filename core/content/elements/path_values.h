#pragma once
// The coordinates of a path, in order: a path of a few segments (a line, a rectangle, a curve)
// held in place, a longer one on the heap. A page holds thousands of paths, most of them short, so
// most take no allocation of their own.
//
// A long path, once complete, is packed when that is smaller and exact: content writes its numbers
// with a few decimals, so each value is k / 10^d for one d of the path, and k is held as the
// difference from the value two places before (the same axis of the point before), every
// difference of the path in the same one to three bytes. A path is packed only when every value
// decodes to the very same float, bit for bit; one with a negative zero, a NaN or a value of no
// short decimal form stays as floats.
#include <cstddef>
#include <cstdint>

namespace Core {

class PathValues {
 public:
  // Reads the values in order, whichever way they are held. Readers keep their own place, so any
  // number of threads may read one path at once.
  class Reader {
   public:
    explicit Reader(const PathValues& values);
    // The next `count` values: in the path's own storage, or decoded into `scratch` (room for
    // `count` values) when the path is packed.
    const float* Next(std::size_t count, float* scratch) {
      if (raw_) {
        const float* at = raw_ + at_;
        at_ += count;
        return at;
      }
      for (std::size_t i = 0; i < count; ++i) scratch[i] = NextPacked();
      return scratch;
    }
    void Skip(std::size_t count);

   private:
    float NextPacked() {
      // Every difference of a path takes the same bytes, low byte first.
      std::uint32_t bits = packed_[0];
      if (width_ > 1) bits |= std::uint32_t{packed_[1]} << 8;
      if (width_ > 2) bits |= std::uint32_t{packed_[2]} << 16;
      packed_ += width_;
      // Zigzag coded: 0, -1, 1, -2, ... as 0, 1, 2, 3, ...
      std::int64_t& last = last_[at_++ & 1];
      last += static_cast<std::int32_t>(bits >> 1) ^ -static_cast<std::int32_t>(bits & 1);
      return static_cast<float>(static_cast<double>(last) * scale_);
    }

    const float* raw_ = nullptr;
    const unsigned char* packed_ = nullptr;
    double scale_ = 1;
    std::int64_t last_[2] = {0, 0};
    std::size_t at_ = 0;
    unsigned width_ = 0;
  };

  PathValues() = default;
  PathValues(const PathValues& other);
  PathValues(PathValues&& other) noexcept;
  PathValues& operator=(const PathValues& other);
  PathValues& operator=(PathValues&& other) noexcept;
  ~PathValues() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  bool IsPacked() const { return capacity_ == kPacked; }
  // The values as floats; null once packed (read them with a Reader then).
  const float* data() const { return IsPacked() ? nullptr : OnHeap() ? heap_ : inPlace_; }

  // Appending to or setting a value of a packed path unpacks it first.
  void Append(const float* values, std::size_t count);
  void Set(std::size_t index, float value);
  void Clear();
  // Once a path is complete: packs it when that is exact and smaller, else gives back the capacity
  // beyond the values.
  void ShrinkToFit();

  // Value by value as floats compare (a NaN equals nothing), however either side is held.
  bool operator==(const PathValues& other) const;

 private:
  static constexpr std::uint32_t kInPlace = 12;
  static constexpr std::uint32_t kPacked = UINT32_MAX;

  bool OnHeap() const { return capacity_ > kInPlace && capacity_ != kPacked; }
  float* Data() { return OnHeap() ? heap_ : inPlace_; }
  // Moves the values into storage for `capacity` values (in place when they fit).
  void Reserve(std::size_t capacity);
  void Release();
  bool Pack();
  void Unpack();

  // The member in use follows from the capacity.
  union {
    float inPlace_[kInPlace];
    float* heap_;
    // A packed path: its header (d, the bytes a difference takes, the first point), then the
    // differences.
    unsigned char* packed_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInPlace;
};

}  // namespace Core
