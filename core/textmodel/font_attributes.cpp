#include "core/textmodel/font_attributes.h"

namespace Core {

std::uint32_t FontAttributes::GetColor() const {
  return std::uint32_t{color[0]} | std::uint32_t{color[1]} << 8 | std::uint32_t{color[2]} << 16 |
         std::uint32_t{color[3]} << 24;
}

void FontAttributes::SetColor(std::uint32_t argb) {
  for (int i = 0; i < 4; ++i) color[i] = static_cast<std::uint8_t>(argb >> (8 * i));
}

std::uint32_t FontAttributes::GetColorRef() const {
  return std::uint32_t{color[2]} | std::uint32_t{color[1]} << 8 | std::uint32_t{color[0]} << 16;
}

void FontAttributes::SetColorRef(std::uint32_t colorRef) {
  color[2] = static_cast<std::uint8_t>(colorRef);
  color[1] = static_cast<std::uint8_t>(colorRef >> 8);
  color[0] = static_cast<std::uint8_t>(colorRef >> 16);
  color[3] = 0xFF;
}

void FontAttributes::Intersect(const FontAttributes& other) {
  if (HasFamily() && family != other.family) family.name.clear();
  if (HasStyle() && style != other.style) style = kKeepStyle;
  // A size of 0 is unset already and stays as it is.
  if (HasSize() && size != other.size) size = kKeepSize;
  if (HasColor() && color != other.color) color[3] = 0;
}

void FontAttributes::ApplyTo(FontAttributes& target) const {
  if (HasFamily()) target.family = family;
  if (HasStyle()) target.style = style;
  if (HasSize()) target.size = size;
  if (HasColor()) target.color = color;
}

}  // namespace Core
