#pragma once
// The program-wide cache of glyph coverage that the software back end keeps (every glyph drawn
// once per size and quarter-pixel phase), as its users outside the library see it: what it holds,
// and a way to make it hold less, so that a renderer's budget can count it and bound it. Its own
// limit stays as well. Thread-safe.

#include <cstddef>

namespace Graphics {

class GlyphCoverageCache {
 public:
  static std::size_t GetBytes();
  // The masks used least recently go until at most `bytes` are kept; glyphs are made again when
  // next drawn, with the same pixels.
  static void TrimTo(std::size_t bytes);
};

}  // namespace Graphics
