#pragma once
// The lines of a text object as WordprocessingML paragraphs that keep the page's measured layout:
// one paragraph per line with an exact line height, the gap to the next line as space after,
// indents from the column the object stands in, the line's alignment, tab stops at every measured
// span start and gap, and runs with font, size, colour, style, rise, a fit width and the links
// found in the text on the fly. All lengths are centimetres of the page, y growing downwards.

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/package/global_context.h"
#include "main/convert/word/properties/paragraph_property.h"

namespace Converter::WordConverter {

// A line's extent along its reading direction.
struct TextDirectionBox {
  float start = 0;
  float end = 0;
  bool reversed = false;

  float Offset(float x) const { return reversed ? start - x : x - start; }
};

// From a rotation in whole degrees (the caller rounds it, halves away from zero).
TextDirectionBox MakeTextDirectionBox(int rotation, const Math::Rectangle& box);

// Where a text object stands in its content column: its left edge from the column's left, and
// the column's right edge from its right edge.
struct ColumnIndents {
  float left = 0;
  float right = 0;
};

// Writes the object's lines and leaves the last paragraph open for the caller; returns the
// height used. `spaceBefore` below 0 sets none; a negative `spaceAfter` shortens the last line.
float WriteTextParagraphs(GlobalContext& context, ParagraphProperty& paragraph, Preprocessing::TextObject& text,
                          const ColumnIndents& indents, float spaceBefore, float spaceAfter, bool inCell);
// Every line of the object as a closed paragraph on `out`, the content of a text box.
void WriteTextBoxParagraphs(GlobalContext& context, std::wostream& out, std::vector<Preprocessing::TextLine>& lines,
                            const TextDirectionBox& box);
// The text objects of one table cell, top to bottom, each paragraph closed.
void WriteCellParagraphs(GlobalContext& context, ParagraphProperty& paragraph,
                         const std::vector<std::shared_ptr<Preprocessing::TextObject>>& texts,
                         const Math::Rectangle& cell);

void SetLineParagraphProperties(ParagraphProperty& paragraph, const Preprocessing::TextLine& line, float height);
void SetLineTabStops(ParagraphProperty& paragraph, const Preprocessing::TextLine& line, const TextDirectionBox& box);
void WriteLineRuns(GlobalContext& context, ParagraphProperty& paragraph, Preprocessing::TextLine& line,
                   const TextDirectionBox& box, bool inCell);
// One span from run `first`; returns the run it stopped at (the line's run count at the end).
std::size_t WriteSpanRuns(GlobalContext& context, ParagraphProperty& paragraph, std::size_t first,
                          Preprocessing::TextLine& line, std::size_t span, const TextDirectionBox& box, bool inCell,
                          std::size_t lastBreak);
void SetRunProperties(GlobalContext& context, RunProperty& writer, const Preprocessing::TextRun& run, float value);
// `condensing`: the character spacing in points (0 or below) that fits the run's region to its
// width in readers that do not fit runs themselves.
void WriteRun(GlobalContext& context, RunProperty& writer, const Preprocessing::TextRun& run, const std::wstring& text,
              float value, float condensing = 0);

}  // namespace Converter::WordConverter
