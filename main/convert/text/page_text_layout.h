#pragma once
// Lays one page's lines out as plain text: lines that stand side by side on the page are merged
// into one output line with spaces in proportion to their gaps, every line is indented by its
// distance from the page's left edge, and vertical gaps (also above the first line and below the
// last) become blank lines, all counted in the page's average character width and line height.
// A width or height of 0 makes no spaces and no blank lines.

#include <functional>
#include <vector>

#include "main/convert/text/text_line.h"

namespace Converter::TxtConverter {

class PageTextLayout {
 public:
  // `page` is the page's rectangle the indentation and margins are measured from; `cancelled` is
  // asked between the steps.
  PageTextLayout(const Math::Rectangle& page, float charWidth, float lineHeight, std::function<bool()> cancelled);

  void AddObject(const ExtractedObject& object);
  void Run();
  // The longest text of the laid-out lines, in characters; 0 without lines.
  int GetMaxLineLength() const;
  const TopDownLines& GetLines() const { return lines_; }

  // R(x): halves away from zero.
  static int Round(float x);

 private:
  void GroupRows();
  void InsertBlankLines();
  void PadLine(TextLine& line) const;
  TextLinePtr MergeRow(std::vector<TextLinePtr> row) const;
  void AddBlankLines(int count, float y);
  // Spaces for a distance in character widths, truncated; 0 without a width.
  int Spaces(float distance) const;

  TopDownLines lines_;
  Math::Rectangle page_;
  float charWidth_;
  float lineHeight_;
  std::function<bool()> cancelled_;
};

}  // namespace Converter::TxtConverter
