#pragma once
// Glyph number to a value made once and never changed afterwards, read without a lock.
// Threads: Find may run on any thread at any time. Publish runs under the owner's lock (one writer
// at a time); what it publishes must not change afterwards and must live as long as the table.
// A reader that misses takes the owner's lock and looks again. Slots come in blocks of 256, made
// when a glyph in them is first published, so a face of 65,536 glyphs pays only for the blocks
// its text reaches; glyph numbers past 65,535 have no slot and always miss.

#include <array>
#include <atomic>
#include <cstdint>

namespace Core {

template <class T>
class GlyphSlots {
 public:
  GlyphSlots() = default;
  GlyphSlots(const GlyphSlots&) = delete;
  GlyphSlots& operator=(const GlyphSlots&) = delete;
  ~GlyphSlots() {
    for (auto& block : blocks_) delete[] block.load(std::memory_order_relaxed);
  }

  // The published value, or null.
  const T* Find(std::uint32_t glyph) const {
    if (glyph >= kGlyphs) return nullptr;
    const Slot* block = blocks_[glyph >> kBlockBits].load(std::memory_order_acquire);
    return block ? block[glyph & kBlockMask].load(std::memory_order_acquire) : nullptr;
  }

  void Publish(std::uint32_t glyph, const T* value) {
    if (glyph >= kGlyphs) return;
    auto& blockSlot = blocks_[glyph >> kBlockBits];
    Slot* block = blockSlot.load(std::memory_order_relaxed);
    if (!block) {
      block = new Slot[kBlockSize]();
      blockSlot.store(block, std::memory_order_release);
    }
    block[glyph & kBlockMask].store(value, std::memory_order_release);
  }

 private:
  using Slot = std::atomic<const T*>;
  static constexpr std::uint32_t kBlockBits = 8;
  static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;
  static constexpr std::uint32_t kBlockMask = kBlockSize - 1;
  static constexpr std::uint32_t kGlyphs = 1u << 16;

  std::array<std::atomic<Slot*>, kGlyphs / kBlockSize> blocks_{};
};

}  // namespace Core
