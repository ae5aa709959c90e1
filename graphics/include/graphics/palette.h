#pragma once
// The colour table of an indexed bitmap: 0xAARRGGBB entries, copied by value.

#include <cstdint>
#include <vector>

namespace Graphics {

class Palette {
 public:
  // Copies `count` entries.
  Palette(const std::uint32_t* entries, unsigned int count);
  Palette(const Palette&) = default;
  Palette& operator=(const Palette&) = default;
  ~Palette() = default;

  unsigned int GetColorsCount() const { return static_cast<unsigned int>(entries_.size()); }
  // The first entry; null when the palette is empty.
  const std::uint32_t* GetColors() const { return entries_.empty() ? nullptr : entries_.data(); }
  // No bounds test: the index must be below the count.
  std::uint32_t GetColor(unsigned int index) const { return entries_[index]; }

 private:
  std::vector<std::uint32_t> entries_;
};

}  // namespace Graphics
