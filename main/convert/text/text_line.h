#pragma once
// A line of the plain-text output: its box in the converted page space (y up) and its text, which
// may be empty (a blank line). The layout keeps lines in sets ordered top down, and the lines of
// one row left to right; lines with equal keys are all kept, a new one after the others.

#include <memory>
#include <set>
#include <string>

#include "common/math/rectangle.h"

namespace Converter::TxtConverter {

struct TextLine {
  TextLine(const Math::Rectangle& box, std::wstring content) : rect(box), text(std::move(content)) {}
  Math::Rectangle rect;
  std::wstring text;
};

using TextLinePtr = std::shared_ptr<TextLine>;

// Higher tops first; at equal tops the left one first.
struct CompareLinesTopDown {
  bool operator()(const TextLinePtr& a, const TextLinePtr& b) const {
    if (a->rect.top != b->rect.top) return a->rect.top > b->rect.top;
    return a->rect.left < b->rect.left;
  }
};

struct CompareLinesLeftToRight {
  bool operator()(const TextLinePtr& a, const TextLinePtr& b) const { return a->rect.left < b->rect.left; }
};

using TopDownLines = std::multiset<TextLinePtr, CompareLinesTopDown>;

// What the text step makes of one text block (or one part of it): its lines.
class ExtractedObject {
 public:
  virtual ~ExtractedObject() = default;
  TopDownLines lines;
};

}  // namespace Converter::TxtConverter
