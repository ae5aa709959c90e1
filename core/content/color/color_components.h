#pragma once
// The component values of a colour and, for the few colours of a Pattern space that have one, its
// pattern: up to four values held in place, as nearly every colour of a page has; more values
// (DeviceN) or a pattern on the heap. A page holds a colour or two for each of its paths, so a
// colour of a device space takes no more than its space and these.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Core {

class Resource;

class ColorComponents {
 public:
  ColorComponents() = default;
  explicit ColorComponents(std::span<const float> values);
  ColorComponents(const ColorComponents& other);
  ColorComponents& operator=(const ColorComponents& other);
  ColorComponents(ColorComponents&& other) noexcept;
  ColorComponents& operator=(ColorComponents&& other) noexcept;
  ~ColorComponents() { Release(); }

  // `values` in place of the present ones; the pattern stays.
  void Assign(std::span<const float> values);
  // `count` values of zero in place of the present ones; the pattern stays.
  void AssignZeros(std::size_t count);

  std::size_t size() const { return count_; }
  float operator[](std::size_t index) const { return Data()[index]; }
  float& operator[](std::size_t index) { return Data()[index]; }
  std::span<const float> Values() const { return {Data(), count_}; }
  std::vector<float> ToVector() const { return {Data(), Data() + count_}; }

  // The pattern and whether the colour was given values of its own with it ("0.5 /P1 scn"); a
  // null pattern drops both.
  void SetPattern(std::shared_ptr<Resource> pattern, bool ownValues);
  const std::shared_ptr<Resource>& GetPattern() const;
  bool HasOwnValues() const { return onHeap_ && heap_->ownValues; }

 private:
  static constexpr std::size_t kInPlace = 4;

  struct Heap {
    std::vector<float> values;
    std::shared_ptr<Resource> pattern;
    bool ownValues = false;
  };

  const float* Data() const { return onHeap_ ? heap_->values.data() : inPlace_; }
  float* Data() { return onHeap_ ? heap_->values.data() : inPlace_; }
  // Values and pattern as given; on the heap when they do not fit in place.
  void Store(std::span<const float> values, std::shared_ptr<Resource> pattern, bool ownValues);
  void Release();

  // The member in use follows from onHeap_.
  union {
    float inPlace_[kInPlace] = {};
    Heap* heap_;
  };
  std::uint32_t count_ = 0;
  bool onHeap_ = false;
};

}  // namespace Core
