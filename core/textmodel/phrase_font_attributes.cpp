#include "core/textmodel/phrase_font_attributes.h"

#include "core/content/color/color.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"

namespace Core {

FontAttributes GetPhraseFontAttributes(const CPhrase& phrase) {
  FontAttributes attributes;
  if (const auto& font = phrase.GetTextState().font.GetFont()) {
    attributes.family = font->GetFamily();
    attributes.style = font->GetStyle();
  }
  attributes.size = phrase.GetEffectiveFontSize();
  const auto& fill = phrase.GetParams().fillColor;
  const std::uint32_t rgb = fill ? fill->GetRGB(0) : 0;
  attributes.SetColor(0xFF000000u | (rgb & 0xFFFFFFu));
  return attributes;
}

}  // namespace Core
