#include "core/analysis/text/text_block_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/analysis/text/except_numbering_text_extractor.h"
#include "core/analysis/text/line_builder.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"

namespace Core {

namespace {

float Height(const LineRecord& line) { return line.rect.top - line.rect.bottom; }

const LineRecord& LastLine(const ParagraphRecord& paragraph) {
  return paragraph.moreLines.empty() ? paragraph.firstLine : paragraph.moreLines.back();
}

// Strips are given as left, top, right, bottom.
bool AnyGroupIn(const LineGroups& groups, float left, float top, float right, float bottom) {
  return AnyGroupIntersects(groups, Math::Rectangle(left, top, right, bottom));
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

bool IsBlank(const LineRecord& line) {
  return line.words.empty() || (line.words.size() == 1 && line.words.front().GetText() == L" ");
}

void TrackAlignment(ParagraphRecord& p, const LineRecord& line) {
  const float l = line.rect.left;
  const float r = line.right;
  if (p.moreLines.empty()) p.minLeft = l;
  p.leftAligned = p.leftAligned && p.minLeft == l;
  p.rightAligned = p.rightAligned && p.maxRight == r;
  p.centred = p.centred && (r - l) * 0.5f + l == (p.maxRight - p.minLeft) * 0.5f + p.minLeft;
  p.minLeft = std::min(p.minLeft, l);
  p.maxRight = std::max(p.maxRight, r);
  p.centre = (p.maxRight - p.minLeft) * 0.5f + p.minLeft;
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
  float leftFitOthers = 0;
  float rightFitOthers = 0;
};

// No pair of consecutive lines, the new line included, has a first word below that would have
// fitted above under alignment `a`.
bool LineBreaksHold(const Proposal& q, const ParagraphRecord& p, bool hasOthers, std::int32_t a) {
  if (a == 0) return !(p.maxRight >= q.leftFitFirst) && !(hasOthers && p.maxRight >= q.leftFitOthers);
  return !(q.rightFitFirst >= p.firstLeft) && !(hasOthers && q.rightFitOthers >= p.minLeft);
}

bool CheckAlignment(const ParagraphRecord& p, const LineRecord& line, Proposal& q) {
  const LineRecord& last = LastLine(p);
  const Word& word = line.words.front();
  q.leftFitFirst = p.leftFitFirst;
  q.rightFitFirst = p.rightFitFirst;
  q.leftFitOthers = p.leftFitOthers;
  q.rightFitOthers = p.rightFitOthers;
  bool hasOthers = p.moreLines.size() >= 2;
  if (p.moreLines.empty()) {
    q.leftFitFirst = LeftFit(last, word);
    q.rightFitFirst = RightFit(last, word);
  } else if (!hasOthers) {
    q.leftFitOthers = LeftFit(last, word);
    q.rightFitOthers = RightFit(last, word);
    hasOthers = true;
  } else {
    q.leftFitOthers = std::min(q.leftFitOthers, LeftFit(last, word));
    q.rightFitOthers = std::max(q.rightFitOthers, RightFit(last, word));
  }
  q.firstLineIndent = p.firstLeft - p.minLeft;
  if (p.leftAligned && LineBreaksHold(q, p, hasOthers, 0)) {
    q.alignment = 0;
    return true;
  }
  if (p.rightAligned && LineBreaksHold(q, p, hasOthers, 1)) {
    q.alignment = 1;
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
  LineGroups groups = MakeLineGroups(wrappers);
  const std::size_t count = groups.size();
  if (count == 0) {
    accumulated += span;
    return;
  }
  const float step = span / static_cast<float>(count);
  SortGroups(groups);
  LineRecord pending;
  // A line refused by the last block still makes a block of its own.
  while (!groups.empty() || !pending.IsEmpty()) {
    if (pending.IsEmpty()) pending = TakeLine(groups, 0);
    BlockRecord block;
    LineRecord next;
    block.paragraphs.push_back(BuildParagraph(std::move(pending), groups, next));
    pending = std::move(next);
    PlaceBlock(block);
    while (!pending.IsEmpty() && CanJoinBlock(block, pending.rect, groups)) {
      block.paragraphs.push_back(BuildParagraph(std::move(pending), groups, next));
      pending = std::move(next);
      PlaceBlock(block);
    }
    if (kRegrouping && !pending.IsEmpty()) {
      groups.push_back(Regroup(pending));
      pending = LineRecord();
      SortGroups(groups);
    }
    FinishBlock(block);
    blocks.push_back(MakeTextBlock(block, key));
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
  p.leftFitOthers = q.leftFitOthers;
  p.rightFitOthers = q.rightFitOthers;
  p.moreLines.push_back(std::move(line));
  return true;
}

ParagraphRecord BuildParagraph(LineRecord line, LineGroups& groups, LineRecord& pending) {
  ParagraphRecord p;
  p.x = line.rect.left;
  p.y = line.rect.top;
  p.width = line.right - line.rect.left;
  p.height = Height(line);
  p.firstLeft = line.rect.left;
  p.maxRight = line.right;
  p.firstLine = std::move(line);
  pending = LineRecord();
  if (groups.empty()) return p;
  LineRecord next = TakeLineBelow(p.firstLine.rect, groups);
  if (next.IsEmpty()) return p;
  const Math::Rectangle& l = p.firstLine.rect;
  const Math::Rectangle& n = next.rect;
  const float lowerL = l.top - 0.8f * Height(p.firstLine);
  const float lowerN = n.top - 0.8f * Height(next);
  if ((l.left > n.left && AnyGroupIn(groups, n.left, l.top, l.left, lowerL)) ||
      (n.right > l.right && AnyGroupIn(groups, l.right, l.top, n.right, lowerL)) ||
      (n.left > l.left && AnyGroupIn(groups, l.left, n.top, n.left, lowerN)) ||
      (l.right > n.right && AnyGroupIn(groups, n.right, n.top, l.right, lowerN)) || !AddLine(next, p)) {
    pending = std::move(next);
    return p;
  }
  while (!groups.empty()) {
    next = TakeLineBelow(p.moreLines.back().rect, groups);
    if (next.IsEmpty()) return p;
    const Math::Rectangle& r = next.rect;
    const float lower = r.top - 0.8f * Height(next);
    if ((r.left > p.minLeft && AnyGroupIn(groups, p.minLeft, r.top, r.left, lower)) ||
        (p.maxRight > r.right && AnyGroupIn(groups, r.right, r.top, p.maxRight, lower)) || !AddLine(next, p)) {
      pending = std::move(next);
      return p;
    }
  }
  return p;
}

bool CanJoinBlock(const BlockRecord& block, const Math::Rectangle& r, const LineGroups& groups) {
  const ParagraphRecord& last = block.paragraphs.back();
  const float height = r.top - r.bottom;
  const float level = last.y - (last.height - 0.2f * height);
  const float blockRight = block.x + block.width;
  const float lower = r.top - 0.8f * height;
  if (block.x > r.left && AnyGroupIn(groups, r.left, block.y, block.x, level)) return false;
  if (r.right > blockRight && AnyGroupIn(groups, blockRight, block.y, r.right, level)) return false;
  if (r.left > block.x && AnyGroupIn(groups, block.x, r.top, r.left, lower)) return false;
  if (blockRight > r.right && AnyGroupIn(groups, r.right, r.top, blockRight, lower)) return false;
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
    p.x = block.x;
  }
}

TextBlock MakeTextBlock(const BlockRecord& block, const PhraseGroupKey& key) {
  TextBlock text(Math::Point(block.x, block.y), block.width, key.angle, key.mirrored);
  for (const auto& p : block.paragraphs) {
    ParagraphFormat format;
    format.origin = Math::Point(p.x, p.y);
    format.indents = ParagraphIndents{p.spaceBefore, p.leftIndent, p.rightIndent, p.firstLineIndent};
    format.lineSpacingMode = p.spacingMode;
    format.lineSpacing = p.spacingValue;
    format.alignment = p.alignment;
    Paragraph paragraph(format);
    paragraph.SetHeight(p.height);
    for (const Word& word : p.firstLine.words) paragraph.AppendWord(word);
    for (const LineRecord& line : p.moreLines) {
      for (const Word& word : line.words) paragraph.AppendWord(word);
    }
    text.AppendParagraph(paragraph);
  }
  text.Layout();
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
  PhraseGroupMap map;
  ExceptNumberingTextExtractor(&map).Extract(content);
  BuildPageTextBlocks(map, blocks, progress);
}

void BuildPageTextBlocks(PhraseGroupMap& map, std::vector<TextBlock>& blocks, const TextBlockProgress& progress) {
  if (map.empty()) return;
  const float span = 100.0f / static_cast<float>(map.size());
  float accumulated = 0;
  for (const auto& [key, groups] : map) BuildTextBlocks(groups, key, blocks, progress, span, accumulated);
}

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
  for (CPhrase* phrase : phrases) {
    phrase->GetTextState().charSpacing = 0;
    phrase->GetTextState().wordSpacing = 0;
    phrase->UpdateWidths();
    const auto& chars = phrase->GetChars();
    if (chars.size() == 1 && chars[0].unicode == U' ') {
      Word word(TrailingSymbol(phrase, 0.0f));
      for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
      parts.clear();
      paragraph.AppendWord(std::move(word));
    } else {
      parts.emplace_back(0.0f, phrase);
    }
  }
  if (!parts.empty()) {
    CPhrase& last = *parts.back().GetPhrase();
    std::shared_ptr<CPhrase> space = last.CloneEmpty();
    space->InsertChar(0, TextChar(space->GetTextState(), space->GetTextState().font.GetFont(), U' '));
    space->UpdateWidths();
    Word word(TrailingSymbol(0.0f, std::move(space), nullptr));
    for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
    paragraph.AppendWord(std::move(word));
  }
  TextBlock block(Math::Point(cover.left, cover.top), cover.right - cover.left, angle, mirrored);
  block.AppendParagraph(paragraph);
  block.Layout();
  return block;
}

}  // namespace Core
