#include "graphics/palette.h"

namespace Graphics {

Palette::Palette(const std::uint32_t* entries, unsigned int count) {
  if (entries && count) entries_.assign(entries, entries + count);
}

}  // namespace Graphics
