#pragma once
// The operator codes and coordinates of a path, in order: a path of a few segments (a line, a
// rectangle, a curve and a close) held in place, a longer one on the heap. A page holds thousands
// of paths, most of them short, so most take no allocation of their own.
#include <cstddef>
#include <cstdint>

namespace Core {

class PathValues {
 public:
  PathValues() = default;
  PathValues(const PathValues& other);
  PathValues(PathValues&& other) noexcept;
  PathValues& operator=(const PathValues& other);
  PathValues& operator=(PathValues&& other) noexcept;
  ~PathValues() { Release(); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const float* data() const { return OnHeap() ? heap_ : inPlace_; }
  float operator[](std::size_t index) const { return data()[index]; }

  void Append(const float* values, std::size_t count);
  void Set(std::size_t index, float value) { Data()[index] = value; }
  void Clear();
  // Gives back the capacity beyond the values, once a path is complete.
  void ShrinkToFit();

  bool operator==(const PathValues& other) const;

 private:
  static constexpr std::uint32_t kInPlace = 14;

  bool OnHeap() const { return capacity_ > kInPlace; }
  float* Data() { return OnHeap() ? heap_ : inPlace_; }
  // Moves the values into storage for `capacity` values (in place when they fit).
  void Reserve(std::size_t capacity);
  void Release();

  // The member in use follows from the capacity.
  union {
    float inPlace_[kInPlace];
    float* heap_;
  };
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = kInPlace;
};

}  // namespace Core
