#include "main/convert/text_box_calculator.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <utility>

#include "common/text_conversion.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_font_table.h"
#include "main/convert/preprocessing/text/text_run.h"

namespace Converter {

namespace {

bool IsBlank(const std::wstring& text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)); });
}

// Characters outside ASCII become "?", as a narrow family name cannot hold them.
std::string Narrow(const std::wstring& name) {
  std::string out;
  for (const wchar_t c : name) out += c > 0 && c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

TextBoxCalculator::TextBoxCalculator(std::shared_ptr<const FontRepository> fonts) : fonts_(std::move(fonts)) {}

TextBoxCalculator::~TextBoxCalculator() = default;

TextBoxCalculator::Metrics TextBoxCalculator::MakeMetrics(float installedAscent, float installedDescent,
                                                          float pdfAscent, float pdfDescent) {
  Metrics metrics{installedAscent, installedDescent, pdfAscent, pdfDescent, true};
  metrics.agree = pdfAscent - 1 < installedAscent && installedAscent < pdfAscent + 1 &&
                  pdfDescent - 1 < installedDescent && installedDescent < pdfDescent + 1;
  return metrics;
}

void TextBoxCalculator::CorrectBox(Math::Rectangle& box, const Metrics& metrics) {
  if (metrics.agree) return;
  const float height = box.GetHeight();
  const float share = (metrics.pdfAscent + metrics.pdfDescent) / 100;
  if (share <= 0) return;
  if (metrics.pdfDescent > metrics.installedDescent) {
    box.bottom += (metrics.pdfDescent - metrics.installedDescent) / share * (height / 100);
  }
  if (metrics.pdfAscent > metrics.installedAscent) {
    box.top -= (metrics.pdfAscent - metrics.installedAscent) / share * (height / 100);
  }
}

Math::Rectangle TextBoxCalculator::GetPhraseBox(const Core::PhraseIterator& at) {
  Core::CPhrase* phrase = at.Current();
  if (!phrase) return Math::Rectangle();
  Math::Rectangle box = phrase->GetBoundingRect();
  const auto& font = phrase->GetTextState().font.GetFont();
  if (!fonts_ || !font) return box;
  const Preprocessing::RunStyle style = Preprocessing::GetPhraseStyle(*phrase);
  if (const auto cached = cache_.find(style.fontName); cached != cache_.end()) {
    CorrectBox(box, cached->second);
    return box;
  }
  const Core::SystemFontTable* installed = fonts_->GetInstalledFonts();
  if (!installed) return box;
  const std::wstring output = fonts_->GetOutputFontName(style.fontName, style.serif, false);
  const Core::SystemFontInfo* entry = installed->Find(Narrow(output), 1);
  // Not found or not readable: uncorrected, and looked up again next time.
  if (!entry) return box;
  if (!freeType_) freeType_ = std::make_unique<Core::CFree_Type>();
  const std::shared_ptr<Core::FreeTypeFace> face = entry->Open(*freeType_);
  if (!face || !face->GetFace() || face->GetFace()->units_per_EM == 0) return box;
  const FT_Face ft = face->GetFace();
  const float perEm = 1000.0f / static_cast<float>(ft->units_per_EM);
  const Metrics metrics =
      MakeMetrics(static_cast<float>(ft->ascender) * perEm, std::fabs(static_cast<float>(ft->descender)) * perEm,
                  font->GetAscent() * 1000, std::fabs(font->GetDescent()) * 1000);
  cache_.emplace(style.fontName, metrics);
  CorrectBox(box, metrics);
  return box;
}

Math::Rectangle TextBoxCalculator::GetRangeBox(const Core::PhraseIterator& start, const Core::PhraseIterator& end,
                                               bool skipBlanks) {
  Math::Rectangle box;
  return GetRangeBox(start, end, skipBlanks, box);
}

Math::Rectangle& TextBoxCalculator::GetRangeBox(const Core::PhraseIterator& start, const Core::PhraseIterator& end,
                                                bool skipBlanks, Math::Rectangle& out) {
  Core::CPhrase* first = start.Current();
  if (!first) {
    out = Math::Rectangle();
    return out;
  }
  const float top = GetPhraseBox(start).top;
  const Math::Rectangle firstBox = first->GetBoundingRect();
  float left = firstBox.left;
  float right = firstBox.right;
  Core::PhraseIterator last = start;
  if (!(start == end)) {
    for (Core::PhraseIterator at = start; !(at == end) && !at.AtEnd(); at.Next()) {
      Core::CPhrase* phrase = at.Current();
      if (!phrase) continue;
      last = at;
      if (!skipBlanks && IsBlank(phrase->GetText())) continue;
      const Math::Rectangle rect = phrase->GetBoundingRect();
      left = std::min(left, rect.left);
      right = std::max(right, rect.right);
    }
  }
  const float bottom = GetPhraseBox(last).bottom;
  out = Math::Rectangle(left, top, right, bottom);
  return out;
}

}  // namespace Converter
