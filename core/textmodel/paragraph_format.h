#pragma once
// What a paragraph is made with: its place, indents, line spacing and alignment.
#include <cstdint>

#include "common/math/point.h"

namespace Core {

// The four indents, read and written together in this order.
struct ParagraphIndents {
  float spaceBefore = 0;
  float leftIndent = 0;
  float rightIndent = 0;
  // Extra indent of the first line when positive; when zero or negative, every line but the
  // first is indented by its magnitude (a hanging indent).
  float firstLineIndent = 0;

  bool operator==(const ParagraphIndents&) const = default;
};

// Line spacing modes: a multiple of the natural line height, an exact advance in points; any
// other value is the natural height.
enum LineSpacingMode : std::int32_t {
  ELSM_Multiple = 0,
  ELSM_Exact = 1,
};

// Alignments of a paragraph's lines; no other value is accepted.
enum ParagraphAlignment : std::int32_t {
  EPA_Left = 0,
  EPA_Right = 1,
  EPA_Centre = 2,
};

struct ParagraphFormat {
  Math::Point origin;
  ParagraphIndents indents;
  std::int32_t lineSpacingMode = ELSM_Multiple;
  float lineSpacing = 1.0f;
  std::int32_t alignment = EPA_Left;
};

}  // namespace Core
