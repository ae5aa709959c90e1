#pragma once
// One thread's glyph fills drawn last (FreeTypeFace::GetGlyphFill), found without a lock and
// counted on this thread's copies alone: render threads drawing the same glyph do not contend for
// one reference count or for the program-wide GlyphOutlineCache. Two-way set-associative; a miss
// replaces the way of its set not used last. What it holds is bounded by its slots: each keeps one
// fill, whose figures it keeps alive after the outline cache has dropped them.
// Threads: each thread has its own, made when it first draws a glyph.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/geometry.h"

namespace Core {

class GlyphFillFront {
 public:
  static constexpr std::size_t kSets = 64;
  static constexpr std::size_t kWays = 2;

  // This thread's front.
  static GlyphFillFront& Local() {
    // Made on the first glyph: in static thread storage it cost every thread its size.
    thread_local std::unique_ptr<GlyphFillFront> front;
    if (!front) front = std::make_unique<GlyphFillFront>();
    return *front;
  }

  // The kept fill of the face's glyph at that setting (an empty one for a glyph without an
  // outline), or null when none is kept. `face` is a FreeTypeFace serial, never 0.
  const std::shared_ptr<Graphics::Geometry>* Find(std::uint64_t face, std::uint32_t glyph, bool fine) {
    Set& set = sets_[SetOf(face, glyph, fine)];
    for (std::size_t way = 0; way < kWays; ++way) {
      const Slot& slot = set.ways[way];
      if (slot.face == face && slot.glyph == glyph && slot.fine == fine) {
        set.victim = static_cast<std::uint8_t>((way + 1) % kWays);
        return &slot.fill;
      }
    }
    return nullptr;
  }

  // Keeps the fill in place of its set's way not used last.
  const std::shared_ptr<Graphics::Geometry>& Keep(std::uint64_t face, std::uint32_t glyph, bool fine,
                                                  std::shared_ptr<Graphics::Geometry> fill) {
    Set& set = sets_[SetOf(face, glyph, fine)];
    Slot& slot = set.ways[set.victim];
    set.victim = static_cast<std::uint8_t>((set.victim + 1) % kWays);
    slot = Slot{face, glyph, fine, std::move(fill)};
    return slot.fill;
  }

  // Drops every kept fill.
  void Clear() { sets_ = {}; }

 private:
  struct Slot {
    std::uint64_t face = 0;
    std::uint32_t glyph = 0;
    bool fine = false;
    std::shared_ptr<Graphics::Geometry> fill;
  };
  struct Set {
    std::array<Slot, kWays> ways;
    std::uint8_t victim = 0;
  };

  static std::size_t SetOf(std::uint64_t face, std::uint32_t glyph, bool fine) {
    // A face's glyphs in a row (a Latin alphabet) fall in sets in a row; other faces and the fine
    // setting start their rows elsewhere.
    return static_cast<std::size_t>((face * 0x9E3779B97F4A7C15ull >> 40) + glyph + (fine ? kSets / 2 + 1 : 0)) % kSets;
  }

  std::array<Set, kSets> sets_;
};

}  // namespace Core
