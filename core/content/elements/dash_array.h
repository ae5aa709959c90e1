#pragma once
// The dash array of a graphics state: its lengths in order, held apart as a page's elements
// nearly all draw solid lines and each carries its own graphics state. Reads and is set as the
// vector of lengths it stands for.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Core {

class DashArray {
 public:
  using value_type = float;
  using const_iterator = std::vector<float>::const_iterator;
  using iterator = const_iterator;

  DashArray() = default;
  DashArray(std::initializer_list<float> lengths) : DashArray(std::vector<float>(lengths)) {}
  // A vector's lengths; an empty one holds nothing.
  DashArray(const std::vector<float>& lengths);  // implicit: set as a vector
  DashArray(const DashArray& other) : DashArray(other.Values()) {}
  DashArray(DashArray&&) noexcept = default;
  DashArray& operator=(const DashArray& other);
  DashArray& operator=(DashArray&&) noexcept = default;
  ~DashArray() = default;

  const std::vector<float>& Values() const;
  operator const std::vector<float>&() const { return Values(); }  // implicit: read as a vector

  std::size_t size() const { return lengths_ ? lengths_->size() : 0; }
  bool empty() const { return !lengths_; }
  float operator[](std::size_t index) const { return (*lengths_)[index]; }
  const_iterator begin() const { return Values().begin(); }
  const_iterator end() const { return Values().end(); }
  void clear() { lengths_.reset(); }
  void push_back(float length);

  friend bool operator==(const DashArray& a, const DashArray& b) { return a.Values() == b.Values(); }

 private:
  // Null when there are no lengths.
  std::unique_ptr<std::vector<float>> lengths_;
};

}  // namespace Core
