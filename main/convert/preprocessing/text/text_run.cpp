#include "main/convert/preprocessing/text/text_run.h"

#include <algorithm>
#include <cmath>

#include "common/text_conversion.h"
#include "core/content/color/color.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/model/pdf_object.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "main/convert/preprocessing/text/round_to_multiple.h"

namespace Converter::Preprocessing {

namespace {

// The name the document gives the font program (BaseFont), else the name of its resource.
std::wstring FontNameOf(const Core::CPhrase& phrase) {
  const Core::CCore_Font& font = phrase.GetTextState().font;
  std::string name = font.GetName();
  if (const auto& resource = font.GetFont()) {
    const auto& object = resource->GetFontObject();
    if (object && object->GetType() == Core::EPOT_Dictionary) {
      const Core::PDFObject* base = static_cast<const Core::PDFObjectDictionary&>(*object).Get("BaseFont");
      if (base && base->GetType() == Core::EPOT_Name) name = static_cast<const Core::PDFObjectName*>(base)->GetName();
    }
  }
  return Common::Widen(name);
}

std::uint32_t RgbOf(const std::shared_ptr<Core::Color>& color, std::int32_t intent) {
  return color ? color->GetRGB(intent) & 0xFFFFFFu : 0u;
}

}  // namespace

void RunStyle::SetRenderMode(int mode) {
  switch (mode & 3) {
    case 0: stroked = false, filled = true; break;
    case 1: stroked = true, filled = false; break;
    case 2: stroked = true, filled = true; break;
    default: stroked = false, filled = false; break;
  }
}

std::wstring GetPhraseText(const Core::CPhrase& phrase) {
  std::wstring text;
  for (const auto& c : phrase.GetChars()) {
    // A ligature's every letter.
    for (char32_t letter : c.Text()) text += letter == U'\t' ? L' ' : static_cast<wchar_t>(letter);
  }
  return text;
}

namespace {

// A Type 3 font's size says nothing of its glyphs, which its own matrix scales (a bitmap font
// written at a size of a tenth of a point draws glyphs ten points high): below a point, the size is
// the glyphs' height on the page, at most twice their mean advance.
constexpr float kSmallestTrueSize = 1.0f;

float TrueFontSize(const Core::CPhrase& phrase) {
  const float size = phrase.GetEffectiveFontSize();
  const auto& font = phrase.GetTextState().font.GetFont();
  if (size >= kSmallestTrueSize || !font || !font->IsType3() || phrase.GetChars().empty()) return size;
  const Core::CPhrase::Measures measures = phrase.GetMeasures();
  const float height = std::fabs(measures.ascent - measures.descent);
  const float advance = std::fabs(measures.advance.x) / static_cast<float>(phrase.GetChars().size());
  // A phrase that does not advance (a placed space) tells nothing.
  const float estimate = std::min(height, 2 * advance);
  return std::isfinite(estimate) && estimate > size ? estimate : size;
}

}  // namespace

RunStyle GetPhraseStyle(const Core::CPhrase& phrase) {
  const Core::TextState& state = phrase.GetTextState();
  const Core::GraphicsStateParams& params = phrase.GetParams();
  RunStyle style;
  style.fontName = FontNameOf(phrase);
  style.fontSize = RoundToMultiple(TrueFontSize(phrase), 0.5f);
  style.color = RgbOf(params.fillColor, params.renderingIntent);
  style.strokeColor = RgbOf(params.strokeColor, params.renderingIntent);
  style.fillAlpha = params.fillAlpha;
  style.strokeAlpha = params.strokeAlpha;
  style.SetRenderMode(state.renderMode);
  style.rise = state.rise;
  style.wordSpacing = state.wordSpacing;
  style.charSpacing = state.charSpacing;
  style.leading = state.leading;
  if (const auto& font = state.font.GetFont()) {
    const std::int32_t fontStyle = font->GetStyle();
    style.bold = fontStyle == 1 || fontStyle == 3;
    style.italic = fontStyle == 2 || fontStyle == 3;
    style.serif = font->GetSerifFlag();
    style.documentFont = font->GetProgramSource() == 0;
  }
  return style;
}

bool HaveSameFont(const Core::CPhrase& a, const Core::CPhrase& b) {
  const RunStyle sa = GetPhraseStyle(a), sb = GetPhraseStyle(b);
  return sa.fontName == sb.fontName && sa.fontSize == sb.fontSize && sa.color == sb.color && sa.bold == sb.bold &&
         sa.italic == sb.italic && sa.charSpacing == sb.charSpacing &&
         a.GetTextState().renderMode == b.GetTextState().renderMode && sa.rise == sb.rise &&
         sa.wordSpacing == sb.wordSpacing;
}

TextRun::TextRun(std::wstring text, RunStyle style, Links links)
    : text_(std::move(text)), style_(std::move(style)), links_(std::move(links)) {}

TextRun::TextRun(const Core::CPhrase& phrase, Links links)
    : TextRun(GetPhraseText(phrase), GetPhraseStyle(phrase), std::move(links)) {}

bool TextRun::HasSameStyle(const TextRun& other) const {
  const RunStyle& a = style_;
  const RunStyle& b = other.style_;
  return a.fontName == b.fontName && a.fontSize == b.fontSize && a.color == b.color && a.bold == b.bold &&
         a.italic == b.italic && a.strokeColor == b.strokeColor && a.rise == b.rise && a.charSpacing == b.charSpacing &&
         a.wordSpacing == b.wordSpacing && a.strokeAlpha == b.strokeAlpha && a.fillAlpha == b.fillAlpha &&
         a.filled == b.filled && a.stroked == b.stroked;
}

void TextRun::SetLinks(Links links) {
  if (links_.empty()) links_ = std::move(links);
}

}  // namespace Converter::Preprocessing
