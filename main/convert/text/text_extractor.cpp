#include "main/convert/text/text_extractor.h"

#include <cmath>
#include <vector>

#include "common/math/tetragon.h"
#include "core/content/text/phrase.h"
#include "core/text/phrase_navigation.h"
#include "core/textmodel/text_block.h"

namespace Converter::TxtConverter {

namespace {

// The box of the rectangle's four corners under the matrix.
Math::Rectangle Box(const Math::Matrix& matrix, const Math::Rectangle& rect) {
  std::vector<Math::Point> corners{rect.GetTopLeft(), rect.GetTopRight(), rect.GetBottomLeft(), rect.GetBottomRight()};
  for (Math::Point& corner : corners) matrix.TransformPoint(corner);
  return Math::Rectangle(corners);
}

float Average(const std::multiset<float>& values) {
  if (values.empty()) return 0.0f;
  float sum = 0.0f;
  for (float value : values) sum += value;
  return sum / static_cast<float>(values.size());
}

}  // namespace

float TextExtractor::GetAverageHeight() const { return Average(heights_); }
float TextExtractor::GetAverageCharWidth() const { return Average(charWidths_); }

void TextExtractor::ClearMetrics() {
  heights_.clear();
  charWidths_.clear();
}

void TextExtractor::AddMetrics(const Core::CPhrase& phrase) {
  const std::size_t count = phrase.GetChars().size();
  for (std::size_t i = 0; i < count; ++i) charWidths_.insert(std::fabs(phrase.GetCharRect(i).GetWidth()));
  // Bounds are computed on demand by the phrase, which the page lends us read-only.
  heights_.insert(std::fabs(const_cast<Core::CPhrase&>(phrase).GetBoundingRect().GetHeight()));
}

Math::Rectangle TextExtractor::MapLineRect(const Math::Rectangle& rect, const Core::TextBlock& block,
                                           const Math::Matrix& transform) {
  const float h0 = std::fabs(rect.top - rect.bottom);
  Math::Rectangle mapped = Box(transform, block.ToPage(Math::Tetragon(rect)).GetBound());
  if (block.GetAngle() != 0.0f) {
    const float d = (mapped.top - mapped.bottom - h0) * 0.5f;
    mapped.top -= d;
    mapped.bottom += d;
  }
  return mapped;
}

std::shared_ptr<ExtractedObject> TextExtractor::Extract(const Preprocessing::TextBlockPart& part,
                                                        const Math::Matrix& transform) {
  auto object = std::make_shared<ExtractedObject>();
  const Core::TextBlock& block = *part.textBlock;
  bool open = false;
  Math::Rectangle rect;
  std::wstring text;
  const auto close = [&] {
    if (!open) return;
    object->lines.insert(std::make_shared<TextLine>(MapLineRect(rect, block, transform), std::move(text)));
    text.clear();
    open = false;
  };
  for (Core::PhraseIterator at = part.begin; !(at == part.end) && !at.AtEnd(); at.Next()) {
    const Core::CPhrase* phrase = at.Current();
    if (phrase != nullptr) {
      Math::Rectangle box = phrase->GetPlacementRect();
      box.Normalize();
      if (!open) {
        rect = box;
        open = true;
      } else {
        rect.Union(box);
      }
      if (Core::IsAtWordEnd(block, at)) {
        // A word's separator is one space, also where the block made it for a gap between glyphs
        // (its character may have no Unicode value in the font).
        text.push_back(L' ');
      } else {
        // Line breaks are the layout's to make: a control character inside a line becomes a space.
        // A ligature gives its every letter; a character without a Unicode value, a space.
        for (wchar_t c : phrase->GetText()) text.push_back(c < 0x20 || c == 0x7F ? L' ' : c);
      }
      AddMetrics(*phrase);
    }
    if (Core::IsAtLineEnd(block, at)) close();
  }
  // A part that ends inside a line keeps what it holds of it.
  close();
  return object;
}

}  // namespace Converter::TxtConverter
