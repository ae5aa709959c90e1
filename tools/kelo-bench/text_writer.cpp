#include "tools/kelo-bench/text_writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/text_conversion.h"
#include "core/annots/annotations/annotation.h"
#include "core/annots/optional_content/oc_membership.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/raster_image.h"
#include "core/content/text/phrase.h"
#include "core/content/xobjects/phrase_walker.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/simple/simple_font_resource.h"

namespace KeloBench {

void TextWriter::Write(const Core::PageElementSequence& sequence) {
  Core::PhraseWalker::Walk(sequence,
                           [this](const Core::CPhrase& phrase, const Math::Matrix& toPage) { Write(phrase, toPage); });
}

void TextWriter::WriteAppearance(const Core::Annotation& annotation) {
  if (!annotation.IsVisible()) return;
  if (const auto& membership = annotation.GetOCMembership(); membership && !membership->IsVisible()) return;
  const auto appearance = annotation.GetAppearance();
  const auto form = appearance ? std::dynamic_pointer_cast<Core::XObjectForm>(appearance->GetXObject()) : nullptr;
  if (!form) return;
  const auto content = form->GetTextContent();
  if (!content) return;
  Math::Rectangle box = form->GetBBox();
  form->GetMatrix().TransformRectangle(box);
  const Math::Rectangle& rect = annotation.GetRect();
  const float boxWidth = std::fabs(box.right - box.left), boxHeight = std::fabs(box.top - box.bottom);
  if (!(boxWidth > 0) || !(boxHeight > 0)) return;
  const float sx = std::fabs(rect.right - rect.left) / boxWidth, sy = std::fabs(rect.top - rect.bottom) / boxHeight;
  const Math::Matrix fit(sx, 0, 0, sy, std::min(rect.left, rect.right) - sx * std::min(box.left, box.right),
                         std::min(rect.top, rect.bottom) - sy * std::min(box.top, box.bottom));
  const Math::Matrix toPage = form->GetMatrix() * fit;
  Core::PhraseWalker::Walk(
      *content, [&](const Core::CPhrase& phrase, const Math::Matrix& toForm) { Write(phrase, toForm * toPage); });
}

void TextWriter::Write(const Core::CPhrase& phrase, const Math::Matrix& toPage) {
  const Core::TextState& state = phrase.GetTextState();
  const Core::FontResource* font = state.font.GetFont().get();
  if (!font || phrase.GetChars().empty()) return;
  const Math::Matrix m = phrase.GetParams().matrix * toPage;
  const auto e = m.GetElements();
  const float scaling = state.horizontalScaling / 100.0f;
  // The next run is measured from the last glyph's end: the character and word spacing after it
  // only move the pen, and a producer that spaces letters places the next run at the glyph.
  const auto last = phrase.GetChars()[phrase.GetChars().size() - 1];
  const float trailing = font->IsVertical()
                             ? 0.0f
                             : std::max(0.0f, last.width - font->GetWidth(last.code) * state.font.GetSize() * scaling);
  Math::Point start(0, 0), end(phrase.GetWidth() - trailing, 0);
  m.TransformPoint(start);
  m.TransformPoint(end);
  const float fontSize = std::fabs(state.font.GetSize()) * EmScale(*font);
  const float size = fontSize * std::hypot(e.c, e.d);
  if (started_) {
    // Distances along and across the line's direction. The baselines of one line lie within
    // 0.8 of the smaller run's size of each other: a superscript stays on its line, and a large
    // letter set above small text starts a line of its own whichever of the two comes first.
    const float dx = start.x - lastEnd_.x, dy = start.y - lastEnd_.y;
    const float across = std::fabs(dx * dirY_ - dy * dirX_);
    const float along = dx * dirX_ + dy * dirY_;
    const float unit = std::max(size, 1.0f);
    const float smaller = std::max(std::min(size, lastSize_), 1.0f);
    if (across > 0.8f * smaller) {
      Break('\n');
    } else if (along > kWordGap * unit || along < -kBackGap * unit) {
      // A run that starts behind the end of the one before is another word, as is a gap.
      Break(' ');
    }
  }
  bool gapBefore = false;
  for (const auto c : phrase.GetChars()) {
    if (gapBefore) Break(' ');
    Append(font->GetUnicodeText(c.code));
    // What the character spacing and word spacing add to the glyph's own advance.
    const float gap = c.width - font->GetWidth(c.code) * state.font.GetSize() * scaling;
    gapBefore = !font->IsVertical() && gap > kWordGap * fontSize * std::fabs(scaling);
  }
  const float length = std::hypot(e.a, e.b);
  dirX_ = length > 0 ? e.a / length : 1.0f;
  dirY_ = length > 0 ? e.b / length : 0.0f;
  lastEnd_ = end;
  lastSize_ = size;
  started_ = true;
}

float TextWriter::EmScale(const Core::FontResource& font) {
  if (!font.IsType3()) return 1.0f;
  const auto known = emScales_.find(&font);
  if (known != emScales_.end()) return known->second;
  float scale = 1.0f;
  if (const auto* simple = dynamic_cast<const Core::SimpleFontResource*>(&font)) {
    float m = 0, letter = 0, any = 0;
    for (const auto& [code, name] : simple->GetEncoding()) {
      const float width = simple->GetWidth(std::string(1, static_cast<char>(code)));
      if (!(width > 0) || !std::isfinite(width)) continue;
      if (name == "m" && m == 0) m = width / 0.6f;
      if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])) && letter == 0) letter = width / 0.5f;
      if (any == 0) any = width / 0.5f;
    }
    scale = m > 0 ? m : letter > 0 ? letter : any > 0 ? any : 1.0f;
  }
  emScales_.emplace(&font, scale);
  return scale;
}

void TextWriter::Break(char separator) {
  if (text_.empty() || text_.back() == '\n' || (separator == ' ' && text_.back() == ' ')) return;
  text_ += separator;
}

void TextWriter::Append(const std::u16string& units) {
  std::wstring wide;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    static const char* const kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    if (c == 0) {
      wide.push_back(0xFFFD);  // a NUL would end the text for most readers
    } else if (c >= 0xFB00 && c <= 0xFB06) {
      for (const char* p = kLigatures[c - 0xFB00]; *p; ++p) wide.push_back(static_cast<wchar_t>(*p));
    } else {
      wide.push_back(static_cast<wchar_t>(c));
    }
  }
  text_ += Common::WideToUtf8(wide);
}

}  // namespace KeloBench
