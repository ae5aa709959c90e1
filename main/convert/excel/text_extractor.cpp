/*
 * Reduces the texts of one spreadsheet cell to a single text object whose place is expressed by
 * alignment, indent and blank lines. AnalyseCellText drives the rest: it picks a shared alignment,
 * merges the texts, then compares the merged box with the cell, first across and then down. Blank
 * lines are a fallback for when the vertical step finds no fitting alignment. Nothing is stored
 * between calls; the steps pass results on through the text object, whose line heights must stay
 * parallel to its lines.
 */
#include "main/convert/excel/text_extractor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <locale>
#include <sstream>

namespace Converter::ExcelConverter {

namespace {

// The centre code serves both alignment fields; 3 and 4 are horizontal only, 0 and 2 vertical
// only.
constexpr int kCentre = 1;
constexpr int kLeft = 3;
constexpr int kRight = 4;
constexpr int kTop = 0;
constexpr int kBottom = 2;

float Height(const Math::Rectangle& box) { return std::fabs(box.bottom - box.top); }

// Keeps the line heights parallel to the lines before lines are inserted.
void RecordHeights(TextObject& text) {
  // Must run before lines are added, because an unrecorded height is the box height divided by the
  // line count: 1.5 over 3 lines gives 0.5 each, but only 0.3 once 2 blank lines are in.
  if (text.lineHeights.size() == text.lines.size()) return;
  std::vector<float> heights;
  for (std::size_t i = 0; i < text.lines.size(); ++i) heights.push_back(text.LineHeight(i));
  text.lineHeights = std::move(heights);
}

// Truncated toward zero; a zero divisor gives no lines.
int LineCount(float gap, float lineHeight) {
  // Written as a negation so that a NaN height is rejected too.
  if (!(lineHeight > 0)) return 0;
  const float count = gap / lineHeight;
  if (!std::isfinite(count)) return 0;
  return static_cast<int>(count);
}

}  // namespace

void TextExtractor::AnalyseCellText(Texts& texts, const Math::Rectangle& cell) {
  if (texts.empty()) return;
  int alignment = kLeft;
  if (texts.size() >= 2) {
    // Has to precede the merge, which unites the boxes and loses the separate edges compared here.
    alignment = ChooseCommonAlignment(texts);
    MergeTextObjects(texts);
  }
  TextObject& text = *texts.front();
  AlignHorizontally(text, cell, alignment);
  if (!AlignVertically(text, cell)) AddBlankLinesAbove(text, cell);
  if (IsSmallNumber(text)) text.numeric = true;
}

int TextExtractor::ChooseCommonAlignment(const Texts& texts) {
  float minLeft = texts.front()->box.left, maxLeft = minLeft;
  float minRight = texts.front()->box.right, maxRight = minRight;
  for (const auto& text : texts) {
    minLeft = std::min(minLeft, text->box.left);
    maxLeft = std::max(maxLeft, text->box.left);
    minRight = std::min(minRight, text->box.right);
    maxRight = std::max(maxRight, text->box.right);
  }
  // Right needs agreeing right edges and scattered left ones: lefts 1.0 and 1.6 with rights 5.0
  // and 5.1 give right. If both sides agree, left wins.
  if (maxRight - minRight <= kEdgeTolerance && maxLeft - minLeft > kEdgeTolerance) return kRight;
  return kLeft;
}

void TextExtractor::MergeTextObjects(Texts& texts) {
  TextObject& first = *texts.front();
  RecordHeights(first);
  for (std::size_t i = 1; i < texts.size(); ++i) {
    TextObject& next = *texts[i];
    const float lastHeight = first.lines.empty() ? 0 : first.LineHeight(first.lines.size() - 1);
    const int gap = LineCount(next.box.top - first.box.bottom, lastHeight);
    for (int n = 0; n < gap; ++n) {
      first.lines.emplace_back();
      first.lineHeights.push_back(0);
    }
    for (std::size_t line = 0; line < next.lines.size(); ++line) {
      first.lines.push_back(next.lines[line]);
      first.lineHeights.push_back(next.LineHeight(line));
    }
    first.box.left = std::min(first.box.left, next.box.left);
    first.box.top = std::min(first.box.top, next.box.top);
    first.box.right = std::max(first.box.right, next.box.right);
    first.box.bottom = std::max(first.box.bottom, next.box.bottom);
  }
  texts.resize(1);
}

void TextExtractor::AlignHorizontally(TextObject& text, const Math::Rectangle& cell, int alignment) {
  if (text.lines.size() > 1) {
    text.horizontalAlignment = alignment;
    SetIndent(text, cell, alignment);
    return;
  }
  if (text.lines.size() != 1) return;
  const float e = text.box.left - cell.left;
  const float f = cell.right - text.box.right;
  const float h = Height(text.box);
  const float low = std::min(e, f);
  const float high = std::max(e, f);
  if (e < f && e <= h) {
    text.horizontalAlignment = kLeft;
    SetIndent(text, cell, kLeft);
    return;
  }
  if (e >= f && f <= h) {
    text.horizontalAlignment = kRight;
    return;
  }
  // Gaps of 2.0 and 2.4 count as centred, since 2.0 is at least 1.8.
  if (low >= high * 0.75f) {
    text.horizontalAlignment = kCentre;
    return;
  }
  // Neither near an edge nor centred: a left gap of 3.0 becomes indent 10, while 5.0 would give
  // 17, which SetIndent refuses and resets to 0.
  if (text.angle == 0.0f && SetIndent(text, cell, kLeft)) {
    text.horizontalAlignment = kLeft;
    return;
  }
  text.horizontalAlignment = f > e ? kLeft : kRight;
}

bool TextExtractor::SetIndent(TextObject& text, const Math::Rectangle& cell, int alignment) {
  const float gap = alignment == kLeft ? text.box.left - cell.left : cell.right - text.box.right;
  const float scaled = gap * 3.5f;
  // The range is checked before the cast, which is undefined for values an int cannot hold; 16
  // makes the next test refuse them.
  text.indent = std::isfinite(scaled) && std::fabs(scaled) < 1e6f ? static_cast<int>(scaled) : 16;
  if (text.indent > 15) {
    text.indent = 0;
    return false;
  }
  return true;
}

bool TextExtractor::AlignVertically(TextObject& text, const Math::Rectangle& cell) {
  const float c = text.box.top - cell.top;
  const float d = cell.bottom - text.box.bottom;
  const float low = std::min(c, d);
  const float high = std::max(c, d);
  if (text.angle != 0.0f) {
    // Rotated text is centred more readily, and this branch returns true throughout, so such text
    // never gets blank lines.
    if (low >= high * 0.5f) {
      text.verticalAlignment = kCentre;
    } else {
      text.verticalAlignment = d > c ? kTop : kBottom;
    }
    return true;
  }
  if (low >= high * 0.75f) {
    text.verticalAlignment = kCentre;
    return true;
  }
  if (!text.lines.empty() && c < text.LineHeight(0)) {
    text.verticalAlignment = kTop;
    return true;
  }
  if (!text.lines.empty() && d <= 0.2f * text.LineHeight(text.lines.size() - 1)) {
    text.verticalAlignment = kBottom;
    return true;
  }
  return false;
}

void TextExtractor::AddBlankLinesAbove(TextObject& text, const Math::Rectangle& cell) {
  if (text.lines.empty()) return;
  const int count = LineCount(text.box.top - cell.top, text.LineHeight(0));
  // A negative count would turn into a huge size in the casts below.
  if (count <= 0) return;
  RecordHeights(text);
  text.lines.insert(text.lines.begin(), static_cast<std::size_t>(count), {});
  text.lineHeights.insert(text.lineHeights.begin(), static_cast<std::size_t>(count), 0.0f);
}

bool TextExtractor::ParseNumber(const std::wstring& text, float& value) {
  if (text.empty()) return false;
  // Leading blanks would be skipped by the stream; the whole text must be the number.
  if (std::iswspace(static_cast<wint_t>(text.front()))) return false;
  std::wistringstream in(text);
  in.imbue(std::locale::classic());
  in >> value;
  if (in.fail()) return false;
  // Peeking reveals leftovers: "12a" parses as 12 but is not at the end, so it is refused.
  in.peek();
  return in.eof();
}

bool TextExtractor::IsSmallNumber(const TextObject& text) {
  if (text.lines.size() != 1 || text.lines.front().size() != 1) return false;
  const std::wstring& source = text.lines.front().front().GetText();
  float value = 0;
  // The second try drops spaces and reads a comma as the decimal point, so "12,5" is tested as
  // 12.5.
  if (!ParseNumber(source, value)) {
    std::wstring copy;
    for (const wchar_t c : source) {
      if (c == L' ') continue;
      copy += c == L',' ? L'.' : c;
    }
    if (!ParseNumber(copy, value)) return false;
  }
  return value <= 31.0f;
}

}  // namespace Converter::ExcelConverter
