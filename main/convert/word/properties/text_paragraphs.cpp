/*
 * Turns laid-out text lines into Word paragraphs, one paragraph for each line, keeping the
 * positions the lines have on the page. Gaps between lines become spacing, offsets inside a line
 * become tab stops, and measured widths become fitted or condensed runs. Body text, text boxes and
 * table cells go the same way: line properties first, then tab stops, then runs, because the tabs
 * written between runs are counted against stops already set. A line may hold several spans, each
 * a visual line within the same paragraph. Lengths are centimetres here and become points just
 * before they are used as line or character spacing.
 */
#include "main/convert/word/properties/text_paragraphs.h"

#include <algorithm>
#include <cmath>

#include "common/math/round_to_decimals.h"
#include "main/convert/font_repository.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/links/detect_links.h"
#include "main/convert/preprocessing/text/word_breaks.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/properties/installed_font_widths.h"

namespace Converter::WordConverter {

namespace {

using Preprocessing::TextLine;
using Preprocessing::TextRun;

// Gaps and offsets are compared after this rounding wherever stops are set or tabs written, so
// both sides agree on what counts as nothing: a gap of 0.0004 cm rounds to 0 and gets neither a
// stop nor a tab.
float RoundTo3(float value) { return static_cast<float>(Common::RoundToDecimals(value, 3)); }

// Where the writing of one span stands.
struct SpanCursor {
  std::size_t spanCount = 0;
  std::size_t spanIndex = 0;
  std::size_t valueCount = 0;
  // Index into the current span's widths; it moves on by one at each gap, so it must stay in step
  // with the runs.
  std::size_t valueIndex = 0;
  // Where the span starts in the paragraph.
  float position = 0;
  // The width the next runs are fitted into.
  float value = 0;
  // The position reached so far, in centimetres; InsertTabsTo counts tabs from here to its target.
  float pen = 0;
  // Borrowed, not owned; both pointers must be set before BeginSpan, which reads through them.
  const TextLine* line = nullptr;
  const TextDirectionBox* box = nullptr;
};

void BeginSpan(SpanCursor& cursor, const ParagraphProperty& paragraph) {
  cursor.valueCount = 0;
  cursor.valueIndex = 0;
  cursor.position = 0;
  cursor.value = 0;
  cursor.pen = 0;
  // A line without spans, or with more line breaks than spans, keeps position 0 and width 0, and a
  // width of 0 writes no fit.
  if (cursor.spanIndex >= cursor.spanCount) return;
  const Preprocessing::LineSpan& span = cursor.line->spans[cursor.spanIndex];
  cursor.value = span.length;
  cursor.valueCount = span.values.size();
  cursor.position = RoundTo3(paragraph.GetLeftIndent() + cursor.box->Offset(span.start));
  // The first listed width belongs to the runs before the first gap; the span's whole length
  // serves only when no widths are listed.
  if (!span.values.empty()) cursor.value = span.values[0];
}

// Points of character spacing that push what follows the span onto the next visual line; never
// positive.
float GetSpanFillWidth(const SpanCursor& cursor) {
  float value = cursor.value;
  if (cursor.spanIndex < cursor.spanCount) value = cursor.line->spans[cursor.spanIndex].length;
  const TextDirectionBox& box = *cursor.box;
  const float extent = box.reversed ? box.end - box.start : box.start - box.end;
  return CentimetresToPoints(-std::fabs(extent - (value + cursor.position) + 0.2f));
}

// Negative when the next line starts before this one ends: tops 1.0 and 1.4 with height 0.5 give
// -0.1. The last line has no successor and yields 0.
float LineGap(const std::vector<TextLine>& lines, std::size_t k) {
  const float bottom = lines[k].top + lines[k].height;
  const float next = k + 1 < lines.size() ? lines[k + 1].top : bottom;
  return next - bottom;
}

// The run after the last one of the fit region that starts at `first`: the runs up to a gap or a
// line break share one fit width.
std::size_t FitRegionEnd(const std::vector<TextRun>& runs, std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    // The run that carries the gap or break still belongs to the region, since its gap comes after
    // its text.
    if (RoundTo3(runs[i].GetGap()) > 0 || runs[i].IsLineBreak()) return i + 1;
  }
  return end;
}

// The spacing, in points (below 0), that condenses the runs [first, last) in their output fonts
// to `fit` centimetres, the width they have on the page; 0 where the fonts set them no wider or
// are not known. Readers that do not fit runs to their width would otherwise wrap the line.
float CondensingToFitRegion(GlobalContext& context, const std::vector<TextRun>& runs, std::size_t first,
                            std::size_t last, float fit) {
  // Written as a negation so that a NaN width is turned away along with zero and negative ones.
  if (!context.fontWidths || !context.fontRepository || !(fit > 0)) return 0;
  float natural = 0;
  std::size_t characters = 0;
  bool bold = false;
  for (std::size_t i = first; i < last; ++i) {
    const TextRun& run = runs[i];
    if (run.GetText().empty()) continue;
    const std::wstring font =
        context.fontRepository->GetOutputFontName(run.GetFontName(), run.IsSerif(), run.IsDocumentFont());
    // The same scaling as in SetRunProperties, so the measured size is the size written.
    const float size = run.GetFontSize() * context.pageScale;
    const float width = context.fontWidths->Measure(font, run.GetText(), size);
    // One run that cannot be measured gives up the whole region, as a partial sum would understate
    // its width.
    if (!std::isfinite(width)) return 0;
    natural += width;
    characters += run.GetText().size();
    // A single bold run is enough to use the bold allowance for the whole region.
    bold = bold || run.IsBold();
  }
  // Bold faces run a little wider than the regular one measured.
  const float wanted = CentimetresToPoints(fit) * (bold ? 0.94f : 0.99f);
  // A width under half the font's is no measure of the text (a run fitted into next to nothing).
  if (characters == 0 || !(natural > wanted) || !(wanted > natural / 2)) return 0;
  // The shortfall is spread evenly: 100 points of text wanted in 80 over 25 characters gives -0.8
  // points each. Wanted in 40, it would have returned 0 above.
  return (wanted - natural) / static_cast<float>(characters);
}

}  // namespace

// For vertical text the start is the edge where reading begins, so with 270 degrees in a box from
// 2 to 4 offsets count back from 4. Angles other than quarter turns are treated as horizontal.
TextDirectionBox MakeTextDirectionBox(int rotation, const Math::Rectangle& box) {
  if (rotation == 90 || rotation == -270) return {box.top, box.bottom, false};
  if (rotation == 270 || rotation == -90) return {box.bottom, box.top, true};
  return {box.left, box.right, false};
}

float WriteTextParagraphs(GlobalContext& context, ParagraphProperty& paragraph, Preprocessing::TextObject& text,
                          const ColumnIndents& indents, float spaceBefore, float spaceAfter, bool inCell) {
  const float leftIndent = indents.left;
  const float rightIndent = indents.right - 0.2f;
  const TextDirectionBox box{text.bounds.left, text.bounds.right, false};
  if (spaceBefore >= 0) paragraph.SetSpacingBefore(spaceBefore);
  float height = 0;
  std::vector<TextLine>& lines = text.lines;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    TextLine& line = lines[k];
    const bool last = k + 1 == lines.size();
    paragraph.ResetTabCounters();
    // Must precede the tab stops and runs, which both add the paragraph's left indent to their
    // offsets.
    paragraph.SetLeftIndent(leftIndent);
    float right = rightIndent;
    // Example: indents of 0.3 left and 0.7 right give 0.5 after the 0.2 taken off above, then 0.2
    // here.
    if (inCell && (right < -0.2f || leftIndent > 0.2f)) right -= leftIndent;
    paragraph.SetRightIndent(right);
    const float gap = LineGap(lines, k);
    float lineHeight = line.height;
    if (gap >= 0) {
      paragraph.SetSpacingAfter(gap);
      height += gap;
    } else {
      // Overlapping lines shrink the line instead.
      lineHeight = line.height + gap;
    }
    if (last && spaceAfter < 0) lineHeight += spaceAfter;
    height += lineHeight;
    SetLineParagraphProperties(paragraph, line, lineHeight);
    SetLineTabStops(paragraph, line, box);
    WriteLineRuns(context, paragraph, line, box, inCell);
    if (!last) {
      paragraph.InsertParagraphBreak();
      paragraph.Reset(false);
    }
  }
  return height;
}

// Unlike WriteTextParagraphs, this ends the last paragraph too and sets no indents.
void WriteTextBoxParagraphs(GlobalContext& context, std::wostream& out, std::vector<TextLine>& lines,
                            const TextDirectionBox& box) {
  ParagraphProperty paragraph(out, Property(context));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    paragraph.Reset(false);
    const float gap = LineGap(lines, k);
    float lineHeight = lines[k].height;
    if (gap >= 0) {
      paragraph.SetSpacingAfter(gap);
    } else {
      lineHeight += gap;
    }
    SetLineParagraphProperties(paragraph, lines[k], lineHeight);
    SetLineTabStops(paragraph, lines[k], box);
    WriteLineRuns(context, paragraph, lines[k], box, false);
    paragraph.InsertParagraphBreak();
  }
}

void WriteCellParagraphs(GlobalContext& context, ParagraphProperty& paragraph,
                         const std::vector<std::shared_ptr<Preprocessing::TextObject>>& texts,
                         const Math::Rectangle& cell) {
  std::vector<Preprocessing::TextObject*> column;
  for (const auto& text : texts) {
    if (text) column.push_back(text.get());
  }
  // Nothing is written for a cell without text, not even an empty paragraph.
  if (column.empty()) return;
  float left = column.front()->bounds.left;
  float right = column.front()->bounds.right;
  for (const auto* text : column) {
    left = std::min(left, text->bounds.left);
    right = std::max(right, text->bounds.right);
  }
  // Right indents are measured inside the cell.
  right = std::min(right, cell.right);
  // Top to bottom, because each text's space before is measured from the end of the one above;
  // equal tops go left to right.
  std::sort(column.begin(), column.end(), [](const auto* a, const auto* b) {
    if (a->bounds.top != b->bounds.top) return a->bounds.top < b->bounds.top;
    return a->bounds.left < b->bounds.left;
  });
  float y = cell.top;
  for (auto* text : column) {
    paragraph.Reset(false);
    const float spaceBefore = text->bounds.top - y;
    const ColumnIndents indents{text->bounds.left - left, right - text->bounds.right};
    const float height = WriteTextParagraphs(context, paragraph, *text, indents, spaceBefore, 0, true);
    paragraph.InsertParagraphBreak();
    // An overlapping text has a negative space before, which is not written and so must not move y
    // back. In a cell starting at 1.0, a text at 1.3 that is 0.5 high moves y to 1.8, and a text
    // at 2.0 then gets 0.2 before it.
    y += std::max(spaceBefore, 0.0f) + height;
  }
}

void SetLineParagraphProperties(ParagraphProperty& paragraph, const TextLine& line, float height) {
  switch (line.alignment) {
    case 0: paragraph.SetJustification(ParagraphProperty::kLeft); break;
    case 1: paragraph.SetJustification(ParagraphProperty::kRight); break;
    case 2: paragraph.SetJustification(ParagraphProperty::kCenter); break;
    // Other alignments write no justification.
    default: break;
  }
  paragraph.SetTextAlignment(ParagraphProperty::kTextAlignmentAuto);
  // An exact line height cannot be zero or negative, so lines squeezed to nothing by an overlap
  // keep the default spacing.
  if (height > 0) {
    // Each span after the first starts a visual line of its own.
    if (!line.spans.empty()) height /= static_cast<float>(line.spans.size());
    paragraph.SetLineRule(L"exact");
    paragraph.SetLineSpacing(CentimetresToPoints(height));
  }
}

void SetLineTabStops(ParagraphProperty& paragraph, const TextLine& line, const TextDirectionBox& box) {
  for (const auto& span : line.spans) {
    const float offset = RoundTo3(box.Offset(span.start));
    if (offset != 0) paragraph.AddTabStop(paragraph.GetLeftIndent() + offset);
  }
  // Gaps are offsets from their span's start, so the base changes at each line break. With spans
  // at 0 and 5 cm and gaps of 1 and 2 in the first, the stops are 1, 2 and 5.
  float base = line.spans.empty() ? 0.0f : RoundTo3(box.Offset(line.spans.front().start));
  std::size_t span = 0;
  for (const TextRun& run : line.runs) {
    const float gap = RoundTo3(run.GetGap());
    if (gap != 0) paragraph.AddTabStop(paragraph.GetLeftIndent() + gap + base);
    if (run.IsLineBreak()) {
      ++span;
      if (span < line.spans.size()) base = RoundTo3(box.Offset(line.spans[span].start));
    }
  }
}

// The line is not const because link detection works on its runs while they are written.
void WriteLineRuns(GlobalContext& context, ParagraphProperty& paragraph, TextLine& line, const TextDirectionBox& box,
                   bool inCell) {
  const std::size_t end = line.runs.size();
  std::size_t run = 0;
  std::size_t span = 0;
  while (run < end) {
    const std::size_t lastBreak = FindLastWordBreak(line.runs, 0, run, end);
    const std::size_t stop = WriteSpanRuns(context, paragraph, run, line, span, box, inCell, lastBreak);
    // WriteSpanRuns answers the index of the line-break run it stopped at, so the next span begins
    // one run later; the end index means no break was left.
    if (stop >= end) break;
    run = stop + 1;
    ++span;
  }
}

std::size_t WriteSpanRuns(GlobalContext& context, ParagraphProperty& paragraph, std::size_t first, TextLine& line,
                          std::size_t span, const TextDirectionBox& box, bool inCell, std::size_t lastBreak) {
  // Each span runs to its line-break run or to the line's end.
  const std::size_t end = line.runs.size();
  if (first >= end) return end;
  paragraph.MarkLeadingPosition();
  SpanCursor cursor;
  cursor.line = &line;
  cursor.box = &box;
  cursor.spanCount = line.spans.size();
  cursor.spanIndex = span;
  BeginSpan(cursor, paragraph);
  const float reached = paragraph.InsertTabsTo(cursor.position, 0);
  cursor.pen = reached + cursor.value;
  // Having reached 0 means no tab moved the pen, so the text starts at the left indent.
  if (reached == 0) cursor.pen = paragraph.GetLeftIndent() + cursor.pen;
  std::size_t at = first;
  std::size_t regionEnd = first;
  float condensing = 0;
  for (; at < end; ++at) {
    // The fit width changes only after a gap or break, which is also where a region ends, so one
    // condensing value holds for the whole region.
    if (at >= regionEnd) {
      regionEnd = FitRegionEnd(line.runs, at, end);
      condensing = CondensingToFitRegion(context, line.runs, at, regionEnd, cursor.value);
    }
    // Addresses that reach over several runs are found before those runs are written.
    const std::size_t next = FindNextWordBreak(line.runs, at, end);
    const std::size_t from = FindLastWordBreak(line.runs, lastBreak, at, end);
    Preprocessing::DetectLinks(line.runs, from, next, at, end);
    const TextRun& run = line.runs[at];
    // A run without text is skipped, but its gap below still moves the pen and uses up a width.
    if (!run.GetText().empty()) WriteRun(context, paragraph, run, run.GetText(), cursor.value, condensing);
    if (RoundTo3(run.GetGap()) > 0) {
      // The target is measured from the span's start, not from the previous run's end.
      cursor.pen = paragraph.InsertTabsTo(cursor.position + run.GetGap(), cursor.pen);
      cursor.value = 0;
      if (cursor.spanIndex < cursor.spanCount) {
        ++cursor.valueIndex;
        if (cursor.valueIndex < cursor.valueCount)
          cursor.value = line.spans[cursor.spanIndex].values[cursor.valueIndex];
      }
      cursor.pen += cursor.value;
      // A fit of 0 would write no fit at all, so a width near zero, or none left in the list,
      // becomes 0.01 cm.
      if (cursor.value > -0.01f && cursor.value < 0.01f) cursor.value = 0.01f;
    }
    if (run.IsLineBreak()) break;
  }
  if (at < end && span + 1 < cursor.spanCount) {
    // The next span of the line starts a visual line of its own.
    if (context.ownPackage || inCell) {
      paragraph.InsertLineBreak();
    } else {
      // The negative value makes WriteRun stretch a blank by character spacing instead of fitting
      // it.
      WriteRun(context, paragraph, line.runs[at], L" ", GetSpanFillWidth(cursor));
    }
  }
  return at < end ? at : end;
}

void SetRunProperties(GlobalContext& context, RunProperty& writer, const TextRun& run, float value) {
  // Negative values mark a spacing run and must not reach the fit width.
  if (value >= 0) writer.SetFitText(value);
  // Only the package dialect refers to link targets by id, so they are registered before the run
  // is written; the other dialect puts the address in the markup itself.
  if (context.ownPackage && context.mainStream != nullptr) {
    writer.SetHyperlinkIds(context.mainStream->RegisterHyperlinks(run.GetLinks()));
  }
  writer.SetLinks(run.GetLinks());
  writer.SetFont(context.fontRepository != nullptr
                     ? context.fontRepository->GetOutputFontName(run.GetFontName(), run.IsSerif(), run.IsDocumentFont())
                     : run.GetFontName());
  writer.SetFontSize(run.GetFontSize() * context.pageScale);
  writer.SetColor(run.GetColor());
  writer.SetPosition(run.GetRise());
  writer.SetBold(run.IsBold());
  writer.SetItalic(run.IsItalic());
}

// The sign of value picks its meaning: from 0 up it is a fit width in centimetres, and condensing
// sets the spacing; below 0 it is character spacing in points with the sign turned, so -3 spreads
// the text by 3 points and writes no fit.
void WriteRun(GlobalContext& context, RunProperty& writer, const TextRun& run, const std::wstring& text, float value,
              float condensing) {
  if (text.empty()) return;
  SetRunProperties(context, writer, run, value);
  writer.SetCharacterSpacing(value < 0 ? -value : condensing);
  writer.InsertText(text);
}

}  // namespace Converter::WordConverter
