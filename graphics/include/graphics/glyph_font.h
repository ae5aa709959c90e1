#pragma once
// A font program that text drawn as glyphs refers to: the program's bytes (or the file that
// holds it) and the face's index there. A back end that keeps text as text opens the program
// itself, once per output document, so that every drawing with the font shares one embedded copy.
// A font without a program (Type 3) gives its glyphs' drawings instead.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/glyph_drawings.h"

namespace Graphics {

class GlyphFont {
 public:
  GlyphFont(std::shared_ptr<const std::vector<std::uint8_t>> bytes, long faceIndex)
      : bytes_(std::move(bytes)), faceIndex_(faceIndex) {}
  GlyphFont(std::string path, long faceIndex) : path_(std::move(path)), faceIndex_(faceIndex) {}
  // `unitsPerEm`: about how many units of the glyphs' own space a glyph spans (1000 for most
  // Type 3 fonts).
  GlyphFont(std::shared_ptr<GlyphDrawings> drawings, float unitsPerEm)
      : drawings_(std::move(drawings)), unitsPerEm_(unitsPerEm) {}

  // Empty when the program is in a file.
  const std::shared_ptr<const std::vector<std::uint8_t>>& GetBytes() const { return bytes_; }
  // Empty when the program is in memory.
  const std::string& GetPath() const { return path_; }
  long GetFaceIndex() const { return faceIndex_; }
  // Set for a font without a program, whose glyphs are drawings.
  const std::shared_ptr<GlyphDrawings>& GetDrawings() const { return drawings_; }
  float GetUnitsPerEm() const { return unitsPerEm_; }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::string path_;
  long faceIndex_ = 0;
  std::shared_ptr<GlyphDrawings> drawings_;
  float unitsPerEm_ = 1.0f;
};

}  // namespace Graphics
