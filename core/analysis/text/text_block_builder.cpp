#include "core/analysis/text/text_block_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/math/matrix.h"
#include "core/analysis/text/except_numbering_text_extractor.h"
#include "core/analysis/text/line_builder.h"
#include "core/analysis/text/placed_form_text.h"
#include "core/analysis/text/raised_letters.h"
#include "core/analysis/text/text_block_limit.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"

namespace Core {

namespace {

float Height(const LineRecord& line) { return line.rect.top - line.rect.bottom; }

// Whether the layout left a phrase where it was but for rounding in its sums: the translation
// moved by less than a thousandth of a unit (a turn of the placement keeps the distance), the
// rest of the matrix by rounding at most.
bool Unmoved(const Math::Matrix& before, const Math::Matrix& after) {
  const auto a = before.GetElements();
  const auto b = after.GetElements();
  const auto near = [](float x, float y, float within) { return std::abs(x - y) <= within; };
  const float linear = 1e-5f * std::max({std::abs(a.a), std::abs(a.b), std::abs(a.c), std::abs(a.d)});
  return near(a.e, b.e, 0.001f) && near(a.f, b.f, 0.001f) && near(a.a, b.a, linear) && near(a.b, b.b, linear) &&
         near(a.c, b.c, linear) && near(a.d, b.d, linear);
}

const LineRecord& LastLine(const ParagraphRecord& paragraph) {
  return paragraph.moreLines.empty() ? paragraph.firstLine : paragraph.moreLines.back();
}

// Strips are given as left, top, right, bottom.
bool InTheWay(const LineGroups& groups, const PlacedLines& placed, float left, float top, float right, float bottom) {
  const Math::Rectangle strip(left, top, right, bottom);
  return AnyGroupIntersects(groups, strip) || placed.Intersects(strip);
}

// Whether a lower line's first word would have fitted at the upper line's end (left alignment)
// or start (right alignment): the measures FirstWordFits compares with the paragraph's bounds.
float LeftFit(const LineRecord& upper, const Word& word) {
  const Math::Rectangle box = word.GetBoundingRect();
  return std::abs(box.right - box.left) + upper.right;
}

float RightFit(const LineRecord& upper, const Word& word) {
  const Math::Rectangle box = word.GetBoundingRect();
  return upper.rect.left - std::abs(box.right - box.left);
}

// Centred, the word fits when the two widths together stay within the paragraph's.
float CentreFit(const LineRecord& upper, const Word& word) {
  const Math::Rectangle box = word.GetBoundingRect();
  return std::abs(box.right - box.left) + (upper.right - upper.rect.left);
}

// How far apart two line ends may lie and still count as aligned.
float AlignmentTolerance(const LineRecord& line) { return 0.01f * Height(line); }

// The width the layout counts after a line's last word.
float LastSeparator(const LineRecord& line) {
  return line.words.empty() ? 0.0f : line.words.back().GetTrailingSymbol().GetWidth();
}

bool IsBlank(const LineRecord& line) {
  return line.words.empty() || (line.words.size() == 1 && line.words.front().GetText() == L" ");
}

// Lefts are origins and compare exactly; right ends and middles are sums and compare within the
// tolerance, against the first line's.
void TrackAlignment(ParagraphRecord& p, const LineRecord& line) {
  const float l = line.rect.left;
  const float r = line.right;
  const float tolerance = AlignmentTolerance(line);
  const bool separated = std::abs(LastSeparator(line) - p.separator) <= tolerance;
  if (p.moreLines.empty()) p.minLeft = l;
  p.leftAligned = p.leftAligned && p.minLeft == l;
  p.rightAligned = p.rightAligned && separated && std::abs(p.maxRight - r) <= tolerance;
  p.centred = p.centred && separated && std::abs((r - l) * 0.5f + l - p.centre) <= tolerance;
  p.minLeft = std::min(p.minLeft, l);
  p.maxRight = std::max(p.maxRight, r);
}

struct Proposal {
  std::int32_t alignment = 0;
  float firstLineIndent = 0;
  std::int32_t spacingMode = 0;
  float spacingValue = 0;
  float height = 0;
  // The fit measures with the new pair of lines.
  float leftFitFirst = 0;
  float rightFitFirst = 0;
  float centreFitFirst = 0;
  float leftFitOthers = 0;
  float rightFitOthers = 0;
  float centreFitOthers = 0;
};

// No pair of consecutive lines, the new line included, has a first word below that would have
// fitted above under alignment `a`.
bool LineBreaksHold(const Proposal& q, const ParagraphRecord& p, bool hasOthers, std::int32_t a) {
  if (a == EPA_Left) return !(p.maxRight >= q.leftFitFirst) && !(hasOthers && p.maxRight >= q.leftFitOthers);
  if (a == EPA_Right) return !(q.rightFitFirst >= p.firstLeft) && !(hasOthers && q.rightFitOthers >= p.minLeft);
  // Centred lines share the width of the whole paragraph, the first line included.
  const float width = p.maxRight - std::min(p.firstLeft, p.minLeft);
  return !(width >= q.centreFitFirst) && !(hasOthers && width >= q.centreFitOthers);
}

bool CheckAlignment(const ParagraphRecord& p, const LineRecord& line, Proposal& q) {
  const LineRecord& last = LastLine(p);
  const Word& word = line.words.front();
  q.leftFitFirst = p.leftFitFirst;
  q.rightFitFirst = p.rightFitFirst;
  q.centreFitFirst = p.centreFitFirst;
  q.leftFitOthers = p.leftFitOthers;
  q.rightFitOthers = p.rightFitOthers;
  q.centreFitOthers = p.centreFitOthers;
  bool hasOthers = p.moreLines.size() >= 2;
  if (p.moreLines.empty()) {
    q.leftFitFirst = LeftFit(last, word);
    q.rightFitFirst = RightFit(last, word);
    q.centreFitFirst = CentreFit(last, word);
  } else if (!hasOthers) {
    q.leftFitOthers = LeftFit(last, word);
    q.rightFitOthers = RightFit(last, word);
    q.centreFitOthers = CentreFit(last, word);
    hasOthers = true;
  } else {
    q.leftFitOthers = std::min(q.leftFitOthers, LeftFit(last, word));
    q.rightFitOthers = std::max(q.rightFitOthers, RightFit(last, word));
    q.centreFitOthers = std::min(q.centreFitOthers, CentreFit(last, word));
  }
  q.firstLineIndent = p.firstLeft - p.minLeft;
  if (p.leftAligned && LineBreaksHold(q, p, hasOthers, EPA_Left)) {
    q.alignment = EPA_Left;
    return true;
  }
  if (p.rightAligned && LineBreaksHold(q, p, hasOthers, EPA_Right)) {
    q.alignment = EPA_Right;
    return true;
  }
  // A centred line starts where the layout centres it: no line of the paragraph is indented.
  if (p.centred && LineBreaksHold(q, p, hasOthers, EPA_Centre)) {
    q.alignment = EPA_Centre;
    q.firstLineIndent = 0;
    return true;
  }
  return false;
}

float Pitch(std::int32_t mode, const LineRecord& upper, const LineRecord& lower) {
  const float step = upper.rect.top - lower.rect.top;
  return mode == 0 ? step / Height(upper) : step;
}

// Pitches compare bit for bit in single precision: a line whose spacing differs in the last bit
// was not set by the same line spacing.
bool CheckLineSpacing(const ParagraphRecord& p, const LineRecord& line, Proposal& q) {
  const std::size_t k = p.moreLines.size();
  const LineRecord& last = LastLine(p);
  q.spacingMode = p.spacingMode;
  q.spacingValue = p.spacingValue;
  if (k == 0) {
    q.spacingMode = 0;
    q.spacingValue = Pitch(0, p.firstLine, line);
    q.height = (Height(p.firstLine) + Height(line)) * q.spacingValue;
    return true;
  }
  if (k == 1) {
    if (Pitch(p.spacingMode, last, line) == p.spacingValue) {
      q.height = p.height + Height(line) * p.spacingValue;
      return true;
    }
    q.spacingMode = 1;
    q.spacingValue = Pitch(1, p.firstLine, p.moreLines.front());
    q.height = q.spacingValue * 3.0f;
    return Pitch(1, last, line) == q.spacingValue;
  }
  q.height = p.height + (p.spacingMode == 0 ? Height(line) * p.spacingValue : p.spacingValue);
  return Pitch(p.spacingMode, last, line) == p.spacingValue;
}

void PlaceBlock(BlockRecord& block) {
  float left = block.paragraphs.front().x;
  float right = left + block.paragraphs.front().width;
  for (const auto& p : block.paragraphs) {
    left = std::min(left, p.x);
    right = std::max(right, p.x + p.width);
  }
  block.x = left;
  block.width = right - left;
  block.y = block.paragraphs.front().y;
}

// The line's phrases as one group again.
LineGroup Regroup(LineRecord& line) { return LineGroup(std::move(line.phrases)); }

template <bool kRegrouping>
void Build(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& wrappers, const PhraseGroupKey& key,
           std::vector<TextBlock>& blocks, const TextBlockProgress& progress, float span, float& accumulated) {
  // A call of its own is bounded as a page's build is; under a page's build it shares its budget.
  const TextBlockLimit::Scope limit;
  LineGroups groups = MakeLineGroups(wrappers);
  const std::size_t count = groups.size();
  if (count == 0) {
    accumulated += span;
    return;
  }
  const float step = span / static_cast<float>(count);
  SortGroups(groups);
  JoinRaisedLetters(groups);
  LineRecord pending;
  PlacedLines placed;
  // A line refused by the last block still makes a block of its own.
  while (!groups.empty() || !pending.IsEmpty()) {
    if (pending.IsEmpty()) {
      if (!TextBlockLimit::Spent()) pending = TakeLine(groups, 0);
      // Only the ceiling leaves a line without words: it ends the build, and the groups not taken
      // count as left out.
      if (pending.IsEmpty()) {
        TextBlockLimit::LeaveOut(groups);
        break;
      }
    }
    BlockRecord block;
    LineRecord next;
    block.paragraphs.push_back(BuildParagraph(std::move(pending), groups, next, placed));
    pending = std::move(next);
    PlaceBlock(block);
    while (!pending.IsEmpty() && CanJoinBlock(block, pending.rect, groups, placed)) {
      block.paragraphs.push_back(BuildParagraph(std::move(pending), groups, next, placed));
      pending = std::move(next);
      PlaceBlock(block);
    }
    for (const ParagraphRecord& paragraph : block.paragraphs) {
      placed.Add(paragraph.firstLine.rect);
      for (const LineRecord& line : paragraph.moreLines) placed.Add(line.rect);
    }
    if (kRegrouping && !pending.IsEmpty()) {
      groups.push_back(Regroup(pending));
      pending = LineRecord();
      SortGroups(groups);
    }
    FinishBlock(block);
    blocks.push_back(MakeTextBlock(std::move(block), key));
    if (progress) {
      const std::size_t done = count > groups.size() ? count - groups.size() : 0;
      progress(accumulated + step * static_cast<float>(done));
    }
  }
  accumulated += step * static_cast<float>(count);
}

}  // namespace

LineGroups MakeLineGroups(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& wrappers) {
  LineGroups groups;
  for (const auto& wrapper : wrappers) {
    if (!wrapper || wrapper->IsEmpty()) continue;
    LineGroup group(wrapper->GetPhrases());
    // A group that cannot be placed cannot be ordered either; its phrases stay as they are.
    if (group.finite) groups.push_back(std::move(group));
  }
  return groups;
}

bool AnyGroupIntersects(const LineGroups& groups, const Math::Rectangle& strip) {
  const float top = std::max(strip.top, strip.bottom);
  const float bottom = std::min(strip.top, strip.bottom);
  const float left = std::min(strip.left, strip.right);
  const float right = std::max(strip.left, strip.right);
  for (const LineGroup& group : groups) {
    const Math::Rectangle& b = group.bounds;
    if (b.top < bottom) return false;
    if (std::min(b.right, right) - std::max(b.left, left) >= 0.0001f &&
        std::min(b.top, top) - std::max(b.bottom, bottom) >= 0.0001f) {
      return true;
    }
  }
  return false;
}

bool AddLine(LineRecord& line, ParagraphRecord& p) {
  if (line.rect.top >= p.y) return false;
  if (IsBlank(LastLine(p)) || line.words.empty()) return false;
  TrackAlignment(p, line);
  Proposal q;
  if (!CheckAlignment(p, line, q)) return false;
  if (!CheckLineSpacing(p, line, q)) return false;
  const float x = std::min(p.x, line.rect.left);
  p.width = std::max(p.x + p.width, line.right) - x;
  p.x = x;
  p.height = q.height;
  p.alignment = q.alignment;
  p.firstLineIndent = q.firstLineIndent;
  p.spacingMode = q.spacingMode;
  p.spacingValue = q.spacingValue;
  p.leftFitFirst = q.leftFitFirst;
  p.rightFitFirst = q.rightFitFirst;
  p.centreFitFirst = q.centreFitFirst;
  p.leftFitOthers = q.leftFitOthers;
  p.rightFitOthers = q.rightFitOthers;
  p.centreFitOthers = q.centreFitOthers;
  p.moreLines.push_back(std::move(line));
  return true;
}

ParagraphRecord BuildParagraph(LineRecord line, LineGroups& groups, LineRecord& pending, const PlacedLines& placed) {
  ParagraphRecord p;
  p.x = line.rect.left;
  p.y = line.rect.top;
  p.width = line.right - line.rect.left;
  p.height = Height(line);
  p.firstLeft = line.rect.left;
  p.maxRight = line.right;
  p.centre = (line.right - line.rect.left) * 0.5f + line.rect.left;
  p.separator = LastSeparator(line);
  p.firstLine = std::move(line);
  pending = LineRecord();
  if (groups.empty()) return p;
  LineRecord next = TakeLineBelow(p.firstLine.rect, groups);
  if (next.IsEmpty()) return p;
  const Math::Rectangle& l = p.firstLine.rect;
  const Math::Rectangle& n = next.rect;
  const float lowerL = l.top - 0.8f * Height(p.firstLine);
  const float lowerN = n.top - 0.8f * Height(next);
  if ((l.left > n.left && InTheWay(groups, placed, n.left, l.top, l.left, lowerL)) ||
      (n.right > l.right && InTheWay(groups, placed, l.right, l.top, n.right, lowerL)) ||
      (n.left > l.left && InTheWay(groups, placed, l.left, n.top, n.left, lowerN)) ||
      (l.right > n.right && InTheWay(groups, placed, n.right, n.top, l.right, lowerN)) || !AddLine(next, p)) {
    pending = std::move(next);
    return p;
  }
  while (!groups.empty()) {
    next = TakeLineBelow(p.moreLines.back().rect, groups);
    if (next.IsEmpty()) return p;
    const Math::Rectangle& r = next.rect;
    const float lower = r.top - 0.8f * Height(next);
    if ((r.left > p.minLeft && InTheWay(groups, placed, p.minLeft, r.top, r.left, lower)) ||
        (p.maxRight > r.right && InTheWay(groups, placed, r.right, r.top, p.maxRight, lower)) || !AddLine(next, p)) {
      pending = std::move(next);
      return p;
    }
  }
  return p;
}

bool CanJoinBlock(const BlockRecord& block, const Math::Rectangle& r, const LineGroups& groups,
                  const PlacedLines& placed) {
  const ParagraphRecord& last = block.paragraphs.back();
  const float height = r.top - r.bottom;
  const float level = last.y - (last.height - 0.2f * height);
  const float blockRight = block.x + block.width;
  const float lower = r.top - 0.8f * height;
  if (block.x > r.left && InTheWay(groups, placed, r.left, block.y, block.x, level)) return false;
  if (r.right > blockRight && InTheWay(groups, placed, blockRight, block.y, r.right, level)) return false;
  if (r.left > block.x && InTheWay(groups, placed, block.x, r.top, r.left, lower)) return false;
  if (blockRight > r.right && InTheWay(groups, placed, r.right, r.top, blockRight, lower)) return false;
  return true;
}

void FinishBlock(BlockRecord& block) {
  if (block.paragraphs.empty()) return;
  float j = block.paragraphs.front().y;
  for (auto& p : block.paragraphs) {
    p.spaceBefore = j - p.y;
    p.height += p.spaceBefore;
    p.leftIndent = p.x - block.x;
    j -= p.height;
    p.rightIndent = p.moreLines.empty() ? 0.0f : (block.x + block.width) - (p.x + p.width);
    // The layout ends a right-aligned or centred line with its last separator: the right edge
    // moves out by it, so that the words stay where they are.
    if (p.alignment != EPA_Left) p.rightIndent -= p.separator;
    p.x = block.x;
  }
}

TextBlock MakeTextBlock(BlockRecord&& block, const PhraseGroupKey& key) {
  TextBlock text(Math::Point(block.x, block.y), block.width, key.angle, key.mirrored);
  for (auto& p : block.paragraphs) {
    ParagraphFormat format;
    format.origin = Math::Point(p.x, p.y);
    format.indents = ParagraphIndents{p.spaceBefore, p.leftIndent, p.rightIndent, p.firstLineIndent};
    format.lineSpacingMode = p.spacingMode;
    format.lineSpacing = p.spacingValue;
    format.alignment = p.alignment;
    Paragraph paragraph(format);
    paragraph.SetHeight(p.height);
    // The block copies the paragraph it is given: the words move in afterwards, so that none is
    // copied with its parts and symbols.
    text.AppendParagraph(paragraph);
    Paragraph& added = text.GetParagraph(text.GetParagraphCount() - 1);
    if (!p.moreLines.empty()) {
      std::size_t count = p.firstLine.words.size();
      for (const LineRecord& line : p.moreLines) count += line.words.size();
      added.ReserveWords(count);
    }
    // A paragraph of one line takes the line's words as they are; else each line's go as they
    // are moved: a line of a million words is not held twice.
    added.AppendWords(std::move(p.firstLine.words));
    for (LineRecord& line : p.moreLines) added.AppendWords(std::move(line.words));
  }
  // The layout sums widths and heights again, so a phrase it puts back where it was may land some
  // units in the last place away; written out with four decimals, such a baseline moves, and
  // another reader's line breaks with it. What moved less than a thousandth of a unit keeps its
  // matrix as it was.
  std::vector<std::pair<CPhrase*, Math::Matrix>> placed;
  // Sized at once: on a block of a million runs, growing it held the list twice over.
  std::size_t phrases = 0;
  for (std::size_t i = 0; i < text.GetParagraphCount(); ++i) {
    for (const Word& word : text.GetParagraph(i).GetWords()) phrases += word.GetPartCount() + 1;
  }
  placed.reserve(phrases);
  for (std::size_t i = 0; i < text.GetParagraphCount(); ++i) {
    for (const Word& word : text.GetParagraph(i).GetWords()) {
      for (const WordPart& part : word.GetParts())
        placed.emplace_back(part.GetPhrase(), part.GetPhrase()->GetParams().matrix);
      const TrailingSymbol& trailing = word.GetTrailingSymbol();
      if (!trailing.HasOwnPhrase()) placed.emplace_back(trailing.GetPhrase(), trailing.GetPhrase()->GetParams().matrix);
    }
  }
  text.Layout();
  for (auto& [phrase, matrix] : placed) {
    if (Unmoved(matrix, phrase->GetParams().matrix)) phrase->EditParams().matrix = matrix;
  }
  return text;
}

void BuildTextBlocks(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& groups, const PhraseGroupKey& key,
                     std::vector<TextBlock>& blocks, const TextBlockProgress& progress, float span,
                     float& accumulated) {
  Build<false>(groups, key, blocks, progress, span, accumulated);
}

void BuildTextBlocksRegrouping(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& groups,
                               const PhraseGroupKey& key, std::vector<TextBlock>& blocks,
                               const TextBlockProgress& progress, float span, float& accumulated) {
  Build<true>(groups, key, blocks, progress, span, accumulated);
}

void BuildContentTextBlocks(const PageElementSequence& content, std::vector<TextBlock>& blocks,
                            const TextBlockProgress& progress) {
  const TextBlockLimit::Scope limit;
  PhraseGroupMap map;
  ExceptNumberingTextExtractor extractor(&map);
  extractor.SkipInkRects();
  extractor.Extract(content);
  BuildPageTextBlocks(map, blocks, progress);
  // The text of the forms the page draws, in blocks of its own after the page's.
  const PlacedFormText forms(content);
  if (forms.GetCopies()->GetCount() == 0) {
    limit.Finish();
    return;
  }
  PhraseGroupMap placed;
  TextElementExtractor copies(&placed);
  copies.SkipInkRects();
  copies.Extract(*forms.GetCopies());
  const std::size_t first = blocks.size();
  BuildPageTextBlocks(placed, blocks, {});
  for (std::size_t i = first; i < blocks.size(); ++i) blocks[i].SetPlacedCopies(forms.GetCopies());
  limit.Finish();
}

void BuildPageTextBlocks(PhraseGroupMap& map, std::vector<TextBlock>& blocks, const TextBlockProgress& progress) {
  if (map.empty()) return;
  const float span = 100.0f / static_cast<float>(map.size());
  float accumulated = 0;
  for (const auto& [key, groups] : map) BuildTextBlocks(groups, key, blocks, progress, span, accumulated);
}

namespace {

// One line as the reading order sees it.
bool OnOneLine(const CPhrase& a, const CPhrase& b) {
  const Math::Rectangle ra = PlacementBox(a);
  const Math::Rectangle rb = PlacementBox(b);
  const float h = 0.15f * std::max(ra.top - ra.bottom, rb.top - rb.bottom);
  return rb.bottom + h > ra.bottom && ra.bottom > rb.bottom - h;
}

}  // namespace

TextBlock BuildMergedTextBlock(std::vector<CPhrase*> phrases) {
  std::stable_sort(phrases.begin(), phrases.end(),
                   [](const CPhrase* a, const CPhrase* b) { return PhraseReadingOrderLess(*a, *b); });
  Math::Rectangle cover = PlacementBox(*phrases.front());
  for (const CPhrase* phrase : phrases) cover = CoverRect(cover, PlacementBox(*phrase));
  const float angle = std::round(phrases.front()->GetRotation() * 10.0f) / 10.0f;
  const bool mirrored = phrases.front()->IsMirrored();

  ParagraphFormat format;
  format.origin = Math::Point(cover.left, cover.top);
  Paragraph paragraph(format);
  std::vector<WordPart> parts;
  // The parts so far as one word, with a space of its own after it.
  const auto closeWord = [&] {
    if (parts.empty()) return;
    CPhrase& last = *parts.back().GetPhrase();
    std::shared_ptr<CPhrase> space = last.CloneEmpty();
    space->InsertChar(0, TextChar(space->GetTextState(), space->GetTextState().font.GetFont(), U' '));
    space->UpdateWidths();
    Word word(TrailingSymbol(0.0f, std::move(space), nullptr));
    for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
    parts.clear();
    paragraph.AppendWord(std::move(word));
  };
  const CPhrase* previous = nullptr;
  for (CPhrase* phrase : phrases) {
    // A state the phrase shares is copied only where it changes.
    if (phrase->GetTextState().charSpacing != 0 || phrase->GetTextState().wordSpacing != 0) {
      TextState& state = phrase->EditTextState();
      state.charSpacing = 0;
      state.wordSpacing = 0;
    }
    phrase->UpdateWidths();
    const auto& chars = phrase->GetChars();
    if (chars.size() == 1 && chars.UnicodeAt(0) == U' ') {
      Word word(TrailingSymbol(phrase, 0.0f));
      for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
      parts.clear();
      paragraph.AppendWord(std::move(word));
    } else {
      // A line's last word ends at the line's end: the next line's first word is a word of its own.
      if (previous && !OnOneLine(*previous, *phrase)) closeWord();
      parts.emplace_back(0.0f, phrase);
    }
    previous = phrase;
  }
  closeWord();
  TextBlock block(Math::Point(cover.left, cover.top), cover.right - cover.left, angle, mirrored);
  block.AppendParagraph(paragraph);
  block.Layout();
  return block;
}

}  // namespace Core
