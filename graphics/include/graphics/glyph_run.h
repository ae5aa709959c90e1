#pragma once
// Text handed to a render target as glyphs of one font rather than as their outline: each glyph
// by its index in the font program, the matrix that places it (from its em square, y up, into
// user space) and the Unicode text it stands for. The outline of the whole run, in user space,
// goes with it for a target or a drawing that cannot show the glyphs themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/matrix.h"

namespace Graphics {

class Geometry;
class GlyphFont;

struct GlyphRun {
  struct Glyph {
    std::uint32_t index = 0;
    Matrix matrix;
    std::u32string text;  // may be empty
    // How far the glyph moves the pen, along x of its own space: a font without a program
    // carries its advances here.
    float advance = 0.0f;
  };

  std::shared_ptr<GlyphFont> font;
  std::vector<Glyph> glyphs;
  std::shared_ptr<Geometry> outline;
};

}  // namespace Graphics
