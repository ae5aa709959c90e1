#pragma once
// The opened faces of the standard fonts' substitute programs, one per font for the whole process.
// A document usually repeats a standard font's dictionary on every page; opening the same program
// in FreeType again for each page cost a fifth of the drawing time. The faces are shared by every
// font, document and thread: a face locks itself around FreeType and keeps its glyphs as drawn, so
// memory stays bounded by the fourteen programs and their glyphs.

#include <cstddef>
#include <memory>

#include "core/fonts/base/font_description.h"

namespace Core {

class FreeTypeFace;

class StandardFaces {
 public:
  // The shared face of `program` when it is one of the process-wide standard programs (the very
  // bytes of a StandardFonts record), opened on the first call; empty for any other program, or
  // when FreeType cannot open it. Any thread may call it.
  static std::shared_ptr<FreeTypeFace> Find(const FontProgramBytes& program);

  // How many standard faces this process has opened so far: at most one per font.
  static std::size_t OpenedCount();
};

}  // namespace Core
