#pragma once
// The component values of a colour: up to four held in place, as nearly every colour of a page
// has, more (DeviceN) on the heap. A page holds a colour or two for each of its paths.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Core {

class ColorComponents {
 public:
  ColorComponents() = default;
  explicit ColorComponents(std::span<const float> values);
  ColorComponents(const ColorComponents& other) : ColorComponents(other.Values()) {}
  ColorComponents& operator=(const ColorComponents& other);
  ~ColorComponents() { Release(); }

  // `values` in place of the present ones.
  void Assign(std::span<const float> values);
  // `count` values of zero in place of the present ones.
  void AssignZeros(std::size_t count);

  std::size_t size() const { return count_; }
  float operator[](std::size_t index) const { return Data()[index]; }
  float& operator[](std::size_t index) { return Data()[index]; }
  std::span<const float> Values() const { return {Data(), count_}; }
  std::vector<float> ToVector() const { return {Data(), Data() + count_}; }

 private:
  static constexpr std::size_t kInPlace = 4;

  bool InPlace() const { return count_ <= kInPlace; }
  const float* Data() const { return InPlace() ? inPlace_ : heap_; }
  float* Data() { return InPlace() ? inPlace_ : heap_; }
  void Release();

  // The member in use follows from the count.
  union {
    float inPlace_[kInPlace] = {};
    float* heap_;
  };
  std::uint32_t count_ = 0;
};

}  // namespace Core
