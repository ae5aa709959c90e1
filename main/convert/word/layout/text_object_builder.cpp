/*
 * Turns a range of phrases into a text object: lines with spans, runs and stops for upright and
 * quarter-turned text, or a rotated object for other angles. On the first path each phrase is
 * measured, then AddGap or AddWords records stops, and FinishSegment writes the span and clears
 * the counters. Measuring happens in the block's frame, while the target receives page values. The
 * segment state, the current block and the target are members, so a builder can work on one object
 * at a time.
 */
#include "main/convert/word/layout/text_object_builder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "common/math/point.h"
#include "common/math/tetragon.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"
#include "main/convert/preprocessing/links/collect_links.h"
#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/text_box_calculator.h"

namespace Converter::WordConverter {

float FontGlyphWidth(const Core::CPhrase& phrase, std::size_t index) {
  // Only the code is copied into a new character, so the advance comes from the font and text
  // state and not from a width the original character may carry.
  Core::TextChar c;
  c.code = std::string(phrase.GetChars()[index].code);
  return c.GetGlyphAdvance(phrase.GetTextState()).x;
}

float SumGlyphWidths(const Core::CPhrase& phrase, const GlyphWidthOf& glyphWidth) {
  float sum = 0;
  const auto& chars = phrase.GetChars();
  for (std::size_t i = 0; i < chars.size(); ++i) {
    // Characters without a unicode value are separators and do not count here, whereas the total
    // of SplitPhraseIntoWords includes their width.
    if (chars[i].unicode != 0) sum += glyphWidth(phrase, i);
  }
  return sum;
}

namespace {

// The last index is included, so a word of one character has first equal to last.
std::shared_ptr<Core::CPhrase> CopyChars(const Core::CPhrase& phrase, std::size_t first, std::size_t last) {
  std::shared_ptr<Core::CPhrase> word = phrase.CloneEmpty();
  const auto& chars = phrase.GetChars();
  for (std::size_t i = first; i <= last; ++i) word->GetChars().Append(chars[i]);
  return word;
}

// A page matrix that loses the scale gives no position at all rather than one the document cannot
// hold.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// The first position of the range that holds a phrase; none for a range of empty slots.
std::optional<Core::PhraseIterator> FirstPhrase(const TextRange& range) {
  // Both tests are needed: the range may end before the block does, and the iterator may run out
  // before it meets range.end.
  for (Core::PhraseIterator at = range.begin; !(at == range.end) && !at.AtEnd(); at.Next()) {
    if (at.Current()) return at;
  }
  return std::nullopt;
}

}  // namespace

float SplitPhraseIntoWords(const Core::CPhrase& phrase, std::vector<PhraseWord>& words,
                           const GlyphWidthOf& glyphWidth) {
  const auto& chars = phrase.GetChars();
  const std::size_t count = chars.size();
  float total = 0;
  float current = 0;
  std::size_t start = 0;
  // The caller's list may already hold words, so a split is recognised by growth and not by the
  // list being non-empty.
  const std::size_t before = words.size();
  for (std::size_t i = 0; i < count; ++i) {
    // With widths 5, 3 for a separator and 6, the words get widths 5 and 6 while the total is 14.
    // A phrase of one character is never split, and each word's end stays 0 until MeasurePhrase
    // sets it.
    if (chars[i].unicode != 0) {
      const float width = glyphWidth(phrase, i);
      current += width;
      total += width;
    } else if (count > 1) {
      // The separator stays with the word before it.
      words.push_back({CopyChars(phrase, start, i), current, 0});
      current = 0;
      start = i + 1;
      total += glyphWidth(phrase, i);
    }
  }
  const bool split = words.size() > before;
  // After a trailing separator start equals count, so no empty word is added.
  if (split && start < count) words.push_back({CopyChars(phrase, start, count - 1), current, 0});
  const float spacing = phrase.GetTextState().charSpacing;
  // The count is unsigned, so the test for more than two characters also keeps the subtraction
  // from wrapping.
  if (!split && spacing != 0 && count > 2) total += spacing * static_cast<float>(count - 2);
  return total;
}

Preprocessing::TextLine MakeLineRecord(const Core::Paragraph& line) {
  Preprocessing::TextLine record;
  record.baseline = line.GetOrigin().y;
  record.alignment = line.GetAlignment();
  // This is the paragraph's own height; PlaceLine later sets the line height from the measured
  // box.
  record.height = line.GetHeight();
  return record;
}

TextObjectBuilder::TextObjectBuilder(TextBoxCalculator* boxes) : boxes_(boxes) {}

// The comparison does not wrap around a full turn, which is why callers test 90 together with
// -270, and 270 together with -90.
bool TextObjectBuilder::IsNear(float angle, float degrees) { return std::fabs(angle - degrees) < 0.1f; }

Math::Rectangle TextObjectBuilder::ToPageBox(const Math::Rectangle& box, const Core::TextBlock& block,
                                             const Math::Matrix& page) {
  Math::Tetragon corners = block.MapRectangle(box);
  page.TransformTetragon(corners);
  Math::Rectangle bound = corners.GetBound();
  // In the block's frame top is the larger y, while on the page a line's bottom is its top plus
  // its height, so the two edges change places.
  std::swap(bound.top, bound.bottom);
  return bound;
}

float TextObjectBuilder::ToPageLength(float value, const Core::TextBlock& block, const Math::Matrix& page) {
  // Both components carry the value, so a quarter turn that swaps the axes still leaves the length
  // in x.
  Math::Point size = block.MapPoint(Math::Point(value, value));
  page.TransformSize(size);
  return size.x;
}

Math::Rectangle TextObjectBuilder::MeasuredToFrame(const Math::Rectangle& box) const {
  // Boxes from the calculator are used as they are unless the block is mirrored. block_ must
  // therefore be set before anything is measured.
  if (!block_ || !block_->IsMirrored()) return box;
  Math::Point corners[] = {{box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  Math::Rectangle frame;
  for (std::size_t i = 0; i < std::size(corners); ++i) {
    const Math::Point p = block_->FromPage(corners[i]);
    // The first corner seeds the frame, so the default rectangle's own coordinates do not stretch
    // it.
    if (i == 0) frame = Math::Rectangle(p.x, p.y, p.x, p.y);
    frame.left = std::min(frame.left, p.x);
    frame.right = std::max(frame.right, p.x);
    frame.top = std::max(frame.top, p.y);
    frame.bottom = std::min(frame.bottom, p.y);
  }
  return frame;
}

Math::Rectangle TextObjectBuilder::GetPhraseBox(const Core::PhraseIterator& at) {
  // Without a calculator the phrase is dereferenced here, so the position must not be an empty
  // slot.
  return boxes_ ? MeasuredToFrame(boxes_->GetPhraseBox(at)) : GetPhraseBounds(*at.Current());
}

Math::Rectangle TextObjectBuilder::GetRangeBox(const Core::PhraseIterator& begin, const Core::PhraseIterator& end) {
  if (boxes_) return MeasuredToFrame(boxes_->GetRangeBox(begin, end, true));
  Math::Rectangle box;
  // The flag keeps the default rectangle out of the union; a range of empty slots returns that
  // default.
  bool first = true;
  for (Core::PhraseIterator at = begin; !(at == end); at.Next()) {
    if (!at.Current()) continue;
    const Math::Rectangle phraseBox = GetPhraseBounds(*at.Current());
    if (first)
      box = phraseBox;
    else
      box.Union(phraseBox);
    first = false;
  }
  return box;
}

// In the block frame, where the glyph widths and origins are measured; the page-space bound of a
// turned phrase is wider than its text.
Math::Rectangle TextObjectBuilder::GetPhraseBounds(Core::CPhrase& phrase) {
  Math::Rectangle box = phrase.GetPlacementRect();
  box.Normalize();
  return box;
}

float TextObjectBuilder::GetPhraseOrigin(const Core::CPhrase& phrase) { return phrase.GetOrigin().x; }

float TextObjectBuilder::GetGlyphWidth(const Core::CPhrase& phrase, std::size_t index) {
  return FontGlyphWidth(phrase, index);
}

GlyphWidthOf TextObjectBuilder::GlyphWidths() {
  // The function captures this builder and must not outlive it. Going through GetGlyphWidth lets
  // the shared measuring functions use the builder's own widths.
  return [this](const Core::CPhrase& phrase, std::size_t index) { return GetGlyphWidth(phrase, index); };
}

float TextObjectBuilder::Extent(const Math::Rectangle& box) const {
  // This is the length along the writing direction, so a quarter turn reads the page box's height.
  // It relies on angle_ being upright or a quarter turn.
  return IsNear(angle_, 0) ? box.GetWidth() : box.GetHeight();
}

float TextObjectBuilder::PlacedWidth(const Core::CPhrase& phrase, float width) const {
  float height = width;
  phrase.GetPlacementMatrix().TransformSize(width, height);
  return width;
}

void TextObjectBuilder::ClearSegment() {
  // segmentBox_ is not reset here, because its top and bottom are still needed to place the line.
  // Resetting stops_ makes kMaxStops a limit for each segment.
  nextStop_ = 0;
  extentSoFar_ = 0;
  gap_ = 0;
  extra_ = 0;
  pieces_.clear();
  stops_ = 0;
}

void TextObjectBuilder::BeginTextObject(float angle, std::shared_ptr<Preprocessing::TextObject> target) {
  // Extent, PlaceLine and FinishSegment choose their edges by angle_, so it has to be set before
  // any of them runs.
  angle_ = angle;
  segments_ = 0;
  target_ = std::move(target);
}

std::shared_ptr<ExtractedObject> TextObjectBuilder::BuildTextObject(const TextRange& range, const Math::Matrix& page,
                                                                    int pageRotation,
                                                                    const Preprocessing::LinkRecords& links) {
  const auto first = FirstPhrase(range);
  if (!first) return nullptr;
  // Set before GetRangeBox, which maps the boxes of a mirrored block through it.
  block_ = &range.block;
  const Math::Rectangle box = ToPageBox(GetRangeBox(*first, range.end), range.block, page);
  // The angle is what remains after the page's own rotation: a block at 90 on a page turned by 90
  // gives 0 and is upright, while on an unturned page it gives -90. A difference of 180 is not in
  // the list below and takes the rotated path.
  const float difference = static_cast<float>(static_cast<double>(pageRotation) - range.block.GetAngle());
  const float angle = std::fmod(difference, 360.0f);
  const bool mirrored = range.block.IsMirrored();
  if (IsNear(angle, 0) || IsNear(angle, 90) || IsNear(angle, -90) || IsNear(angle, 270) || IsNear(angle, -270))
    return BuildHorizontalTextObject(range, box, angle, mirrored, page, links);
  return BuildRotatedTextObject(range, box, angle, mirrored, page, links);
}

void TextObjectBuilder::AppendRun(const Core::CPhrase& phrase, bool rowEnd, float stop,
                                  const Preprocessing::LinkRecords& links) {
  target_->AppendRun(phrase, rowEnd, stop, Preprocessing::CollectLinks(links, phrase));
}

void TextObjectBuilder::PlaceLine(const Math::Rectangle& pageBox) {
  // This works on the line added last, so it has to run before the next AddLine. For quarter turns
  // the lines stack sideways: their height is the box's width and their top is its right or left
  // edge.
  target_->SetLineHeight(Finite(IsNear(angle_, 0) ? pageBox.GetHeight() : pageBox.GetWidth()));
  float position = pageBox.top;
  if (IsNear(angle_, 90) || IsNear(angle_, -270)) position = pageBox.right;
  if (IsNear(angle_, 270) || IsNear(angle_, -90)) position = pageBox.left;
  target_->SetLineTop(Finite(position));
}

std::shared_ptr<TextObject> TextObjectBuilder::BuildHorizontalTextObject(const TextRange& range,
                                                                         const Math::Rectangle& box, float angle,
                                                                         bool mirrored, const Math::Matrix& page,
                                                                         const Preprocessing::LinkRecords& links) {
  const auto first = FirstPhrase(range);
  if (!first) return nullptr;
  const Core::TextBlock& block = range.block;
  auto object = std::make_shared<TextObject>(Preprocessing::TextObject::Placement{box, angle, mirrored});
  ClearSegment();
  BeginTextObject(angle, object);

  target_->AddLine(MakeLineRecord(block.GetParagraph(first->GetLine())));
  segmentBox_ = GetPhraseBox(*first);
  Core::PhraseIterator previous = *first;
  for (Core::PhraseIterator at = *first; !(at == range.end); at.Next()) {
    Core::CPhrase* phrase = at.Current();
    if (!phrase) continue;
    if (previous.IsRowEnd()) {
      // Only left and right start anew. Top and bottom still describe the current line, and
      // PlaceLine reads them when that line is closed.
      const Math::Rectangle bounds = GetPhraseBounds(*phrase);
      segmentBox_.left = bounds.left;
      segmentBox_.right = bounds.right;
      ClearSegment();
    }
    if (at.GetLine() != previous.GetLine()) {
      // A line that changes without a row end still has an open segment, which must be finished
      // and broken before the next line is added.
      if (!previous.IsRowEnd()) {
        FinishSegment(ToPageBox(segmentBox_, block, page));
        target_->BreakLine(true);
      }
      PlaceLine(ToPageBox(segmentBox_, block, page));
      segmentBox_ = GetPhraseBox(at);
      target_->AddLine(MakeLineRecord(block.GetParagraph(at.GetLine())));
    }
    // The phrase joins the segment box before its gap is handled, because AddGap measures the
    // extent up to and including this phrase.
    const Math::Rectangle phraseBox = GetPhraseBox(at);
    // A box without extent adds nothing to the segment.
    if (phraseBox.right > phraseBox.left) segmentBox_.Union(phraseBox);
    std::vector<PhraseWord> words = MeasurePhrase(at, range.end);
    // No words means the phrase stays one run with at most one stop; otherwise AddWords appends a
    // run for each word. MeasurePhrase returns no words at a row end.
    if (words.empty()) AddGap(block, page);
    bool runStep = true;
    if (at.IsRowEnd()) {
      // This also clears gap_, so the run that ends a row is appended with stop 0.
      FinishSegment(ToPageBox(segmentBox_, block, page));
    } else if (!words.empty()) {
      AddWords(words, at, block, page, links);
      runStep = false;
    }
    if (runStep) {
      if (stops_ >= kMaxStops)
        gap_ = 0;
      else if (gap_ > 0)
        ++stops_;
      AppendRun(*phrase, at.IsRowEnd(), gap_, links);
    }
    previous = at;
  }
  // No later phrase closes the last line, so it is placed here, and its segment is finished too
  // when the range stops inside a row.
  PlaceLine(ToPageBox(segmentBox_, block, page));
  if (!previous.IsRowEnd()) {
    FinishSegment(ToPageBox(segmentBox_, block, page));
    target_->BreakLine(true);
  }

  object->SetSegmentCount(segments_);
  // For upright text the vertical bounds are taken from the placed lines, from the first line's
  // top to the last line's top plus its height.
  if (!object->lines.empty() && IsNear(angle_, 0)) {
    object->bounds.top = object->lines.front().top;
    object->bounds.bottom = object->lines.back().top + object->lines.back().height;
  }
  // Drops the builder's share of the object, leaving it to the caller.
  target_.reset();
  return object;
}

std::vector<PhraseWord> TextObjectBuilder::MeasurePhrase(const Core::PhraseIterator& at,
                                                         const Core::PhraseIterator& end) {
  gap_ = 0;
  extra_ = 0;
  std::vector<PhraseWord> words;
  // Once the segment has used up its stops, gap_ and extra_ stay 0 and the phrase is appended as
  // it is.
  if (stops_ >= kMaxStops) return words;
  Core::CPhrase& phrase = *at.Current();
  const Math::Rectangle box = GetPhraseBounds(phrase);
  if (!(box.right > box.left)) return words;
  const float width = box.GetWidth();
  const float origin = GetPhraseOrigin(phrase);

  // Empty slots are skipped, so the gap is measured to the next position that holds a phrase.
  Core::PhraseIterator next = at;
  do next.Next();
  while (!(next == end) && !next.Current());
  if (!(next == end) && !at.IsRowEnd()) {
    const float nextOrigin = GetPhraseOrigin(*next.Current());
    float overlap = 0;
    gap_ = nextOrigin - box.right;
    // A next phrase that starts inside this box gives no gap. With the box ending at 30 and the
    // next origin at 28, the overlap of -2 is taken off the extra width instead.
    if (gap_ < 0) {
      overlap = gap_;
      gap_ = 0;
    }
    const float advance = nextOrigin - origin;
    const float glyphs = PlacedWidth(phrase, SplitPhraseIntoWords(phrase, words, GlyphWidths()));
    extra_ = std::max(width - glyphs + overlap, 0.0f);
    const float space = std::max(advance - glyphs, 0.0f);
    if (words.empty()) return words;
    // Say the origin is 10, the next origin 40, the words 8 and 6 wide and the separator 4. The
    // glyphs take 18 of the advance of 30, leaving 12, or 6 per word, so the first word ends at 10
    // + 6 + 8 = 24 and the last at 40.
    const float perWord = space / static_cast<float>(words.size());
    if (perWord > -0.5f && perWord < 0.5f) {
      // Space this small needs no stop after each word; gap_ and extra_ stay set, so AddGap can
      // still place one stop after the whole phrase.
      words.clear();
      return words;
    }
    float position = origin;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
      position = position + perWord + PlacedWidth(phrase, words[i].width);
      words[i].end = position;
    }
    words.back().end = nextOrigin;
    return words;
  }
  // The last phrase of a row or range has no gap to measure, only the width its box has beyond its
  // glyphs. That may be negative, and AddGap raises it to 0.
  extra_ = width - PlacedWidth(phrase, SumGlyphWidths(phrase, GlyphWidths()));
  return words;
}

void TextObjectBuilder::AddGap(const Core::TextBlock& block, const Math::Matrix& page) {
  if (stops_ >= kMaxStops) return;
  // From here gap_ is a page length, and below it becomes the stop's position from the start of
  // the segment, which is what AppendRun receives.
  gap_ = ToPageLength(gap_, block, page);
  // Sizes map to magnitudes: glyphs wider than the box must not turn into extra width.
  extra_ = ToPageLength(std::max(extra_, 0.0f), block, page);
  if (gap_ < 0.08f && extra_ < 0.08f) {
    gap_ = 0;
    return;
  }
  const float extent = Extent(ToPageBox(segmentBox_, block, page));
  const float stop = extent + gap_;
  if (!std::isfinite(stop) || !std::isfinite(extra_)) {
    // A page matrix that loses the scale: no more stops in this segment.
    gap_ = 0;
    extra_ = 0;
    // A full count makes MeasurePhrase and AddGap return early until ClearSegment resets it.
    stops_ = kMaxStops;
    return;
  }
  // With an extent of 5, a gap of 0.5, an extra of 0.2 and no earlier stop, the text reaches 4.8,
  // which becomes the piece, and the next stop is at 5.5.
  extentSoFar_ = extent - extra_;
  pieces_.push_back(std::max(extentSoFar_ - nextStop_, 0.0f));
  gap_ = stop;
  nextStop_ = gap_;
}

void TextObjectBuilder::AddWords(std::vector<PhraseWord>& words, const Core::PhraseIterator& at,
                                 const Core::TextBlock& block, const Math::Matrix& page,
                                 const Preprocessing::LinkRecords& links) {
  Core::CPhrase& phrase = *at.Current();
  // Taking this phrase's extent off the segment's gives the position where its first word starts.
  extentSoFar_ = Extent(ToPageBox(segmentBox_, block, page)) - Extent(ToPageBox(GetPhraseBounds(phrase), block, page));
  const float reference = ToPageLength(segmentBox_.left, block, page);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool last = i + 1 == words.size();
    if (last)
      extentSoFar_ += Extent(ToPageBox(GetPhraseBounds(*words[i].phrase), block, page));
    else
      extentSoFar_ += ToPageLength(PlacedWidth(phrase, words[i].width), block, page);
    pieces_.push_back(std::max(extentSoFar_ - nextStop_, 0.0f));
    // Stops count from the segment's left edge: at scale 1, a left edge of 10 and a word ending at
    // 24 give a stop at 14.
    nextStop_ = ToPageLength(words[i].end, block, page) - reference;
    if (!std::isfinite(nextStop_) || stops_ >= kMaxStops) {
      nextStop_ = 0;
      // The count stays full, so the remaining words of this phrase get stop 0 as well.
      stops_ = kMaxStops;
    } else if (nextStop_ > 0) {
      ++stops_;
    }
    AppendRun(*words[i].phrase, last ? at.IsRowEnd() : false, nextStop_, links);
  }
}

void TextObjectBuilder::FinishSegment(const Math::Rectangle& pageBox) {
  const float extent = Extent(pageBox);
  // The start is the page edge where reading begins: left for upright text, top for 90 and bottom
  // for 270.
  float start = pageBox.left;
  if (IsNear(angle_, 90) || IsNear(angle_, -270)) start = pageBox.top;
  if (IsNear(angle_, 270) || IsNear(angle_, -90)) start = pageBox.bottom;
  // Text after the last stop forms the closing piece: an extent of 12 with the last stop at 5.5
  // adds 6.5. Without stops the piece list stays empty and the span is described by its extent
  // alone.
  if (!pieces_.empty())
    pieces_.push_back(std::max(extent - nextStop_, 0.0f));
  else
    segmentBox_.right -= extra_;
  for (float& piece : pieces_) piece = Finite(piece);
  target_->AddSpan(Finite(start), Finite(extent), pieces_);
  ++segments_;
  // Clearing comes last, since the closing piece needs nextStop_ and the span needs pieces_.
  ClearSegment();
}

std::shared_ptr<RotatedTextObject> TextObjectBuilder::BuildRotatedTextObject(const TextRange& range,
                                                                             const Math::Rectangle& box, float angle,
                                                                             bool mirrored, const Math::Matrix& page,
                                                                             const Preprocessing::LinkRecords& links) {
  if (!FirstPhrase(range)) return nullptr;
  RotatedTextObject::PageLinks pageLinks;
  // The link records may be null, in which case the object gets an empty set.
  if (links) pageLinks = *links;
  auto object = std::make_shared<RotatedTextObject>(Preprocessing::TextObject::Placement{box, angle, mirrored},
                                                    std::move(pageLinks));
  const Core::TextBlock& block = range.block;
  // Consecutive whole rows in one font without extra width wait here and are added together; other
  // rows and parts of rows are added singly with their extra width.
  std::vector<RotatedTextObject::PhraseRange> waiting;
  std::optional<Core::PhraseIterator> rowBegin;
  const Core::CPhrase* previous = nullptr;
  bool uniform = true;
  float lastExtra = 0;
  auto flushWaiting = [&] {
    // Called before every single AddLine, so waiting rows keep their place ahead of it.
    if (!waiting.empty()) object->AddLines(waiting, page, block);
    waiting.clear();
  };
  for (Core::PhraseIterator at = range.begin; !(at == range.end); at.Next()) {
    Core::CPhrase* phrase = at.Current();
    if (!phrase) continue;
    // A row is cut where the font changes or after a phrase with extra width, so that width
    // belongs to the end of its own piece. previous is set whenever rowBegin is, because each
    // phrase that leaves a row open also becomes previous.
    if (rowBegin && (!Preprocessing::HaveSameFont(*phrase, *previous) || lastExtra != 0)) {
      flushWaiting();
      object->AddLine({*rowBegin, at}, page, block, lastExtra);
      rowBegin.reset();
      // The rest of a cut row must not join the waiting rows, even if it has no extra width
      // itself.
      uniform = false;
    }
    if (!rowBegin) rowBegin = at;
    float extra = GetPhraseBounds(*phrase).GetWidth() - PlacedWidth(*phrase, SumGlyphWidths(*phrase, GlyphWidths()));
    // Small and negative differences count as none: 3 becomes 0, while 8 is kept and ends the
    // piece.
    if (extra < 5) extra = 0;
    lastExtra = extra;
    if (at.IsRowEnd()) {
      // Ranges exclude their end, so it has to lie one position past the row's last phrase.
      Core::PhraseIterator after = at;
      after.Next();
      if (uniform && extra == 0) {
        // Comparing with the first waiting row is enough, since each row was checked against it
        // before it joined.
        if (!waiting.empty() && !Preprocessing::HaveSameFont(*waiting.front().begin.Current(), *phrase)) flushWaiting();
        waiting.push_back({*rowBegin, after});
      } else {
        flushWaiting();
        object->AddLine({*rowBegin, after}, page, block, extra);
      }
      rowBegin.reset();
      uniform = true;
    }
    previous = phrase;
  }
  flushWaiting();
  // A range that stops inside a row keeps that row's text.
  if (rowBegin) object->AddLine({*rowBegin, range.end}, page, block, lastExtra);
  return object;
}

}  // namespace Converter::WordConverter
