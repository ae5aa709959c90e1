// The text half of a page pair: blocks paired by where they stand, their lines matched by text,
// the characters of matched lines compared for font, size and colour.
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "common/text_conversion.h"
#include "core/analysis/compare/compare_documents.h"
#include "core/content/text/phrase.h"
#include "core/page/page/page.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/text_block.h"

namespace Core {

namespace {

// The box grows from the first quad, not from an empty rectangle, so the origin isn't pulled into
// it. The list must hold at least one quad; the callers in this file put in a block outline or a
// run's characters first.
Math::Rectangle BoundOf(const std::vector<Math::Tetragon>& quads) {
  Math::Rectangle box = quads.front().GetBound();
  for (const Math::Tetragon& quad : quads) box.Union(quad.GetBound());
  return box;
}

// The lines are taken as auto because Line is a private type of CompareDocuments and can't be
// named here. Nothing is put between lines: LinesOf ends each line's text with a space, so words
// of neighbouring lines stay apart.
std::wstring JoinedText(const auto& lines) {
  std::wstring text;
  for (const auto& line : lines) text += line.text;
  return text;
}

// Each part is followed by a dot, the last one too: 255, 0, 0 gives "255.0.0.".
std::wstring ColorText(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return std::to_wstring(red) + L"." + std::to_wstring(green) + L"." + std::to_wstring(blue) + L".";
}

}  // namespace

// Symbol rectangles are in the block's own space while marks need page space, so every quad made
// from a symbol has to go through its block's ToPage.
Math::Tetragon CompareDocuments::PageQuad(const TextBlock& block, const Symbol& symbol) {
  return block.ToPage(Math::Tetragon(symbol.GetRect()));
}

// Splits a block into lines in reading order of its paragraphs. The lines point at the block and
// its symbols and copy only the text, so they may be used only while the block stays in place,
// which the page's content lock ensures during the comparison.
std::vector<CompareDocuments::Line> CompareDocuments::LinesOf(const TextBlock& block) {
  std::vector<Line> lines;
  for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
    const Paragraph& paragraph = block.GetParagraph(p);
    const std::size_t words = paragraph.GetWordCount();
    for (std::size_t first = 0; first < words;) {
      // The line end is the index of its last word, inclusive. A paragraph without line
      // information is treated as one line that reaches its last word.
      const std::size_t last = paragraph.GetLineCount() > 0 ? paragraph.GetLineEnd(first) : words - 1;
      Line line;
      line.block = &block;
      for (std::size_t w = first; w <= last && w < words; ++w) {
        const Word& word = paragraph.GetWord(w);
        for (const WordPart& part : word.GetParts()) {
          for (const Symbol& symbol : part.GetSymbols()) {
            line.chars.push_back(&symbol);
            const std::u32string letters = symbol.GetText();
            // A symbol without text still leaves a character in the line, so a line with such a
            // symbol doesn't compare equal to the same line without it.
            if (letters.empty()) line.text.push_back(L'\0');
            for (char32_t c : letters) line.text.push_back(static_cast<wchar_t>(c));
          }
        }
        // The separators between the line's words are characters of it; the last one is the
        // line's end, written as its one space.
        if (w < last && word.GetTrailingSymbol().GetPhrase()) {
          line.chars.push_back(&word.GetTrailingSymbol().GetSymbol());
          line.text.push_back(L' ');
        }
      }
      line.text.push_back(L' ');
      lines.push_back(std::move(line));
      // Moves on by at least one word even if the reported end lies before the line's first word;
      // otherwise the loop would never finish.
      first = std::max(last + 1, first + 1);
    }
  }
  return lines;
}

CompareDocuments::CompareFontInfo CompareDocuments::FontInfoOf(const Symbol& symbol) {
  CompareFontInfo info;
  // Without a phrase the defaults stand: empty name, size 0, black.
  if (!symbol.phrase) return info;
  const FontAttributes attributes = GetPhraseFontAttributes(*symbol.phrase);
  info.name = attributes.family.name;
  info.style = attributes.style;
  // Whole points, halves away from zero.
  info.size = static_cast<int>(std::lround(attributes.size));
  // The colour array is ordered blue, green, red.
  info.blue = attributes.color[0];
  info.green = attributes.color[1];
  info.red = attributes.color[2];
  return info;
}

void CompareDocuments::ComparePageTexts() {
  // Both pages get their text blocks before any content lock is taken here; a missing page is
  // skipped.
  for (Page* page : {firstPage_, secondPage_}) {
    if (page) page->PrepareTextBlocks();
  }
  // Marks are held back while the content lock is held: placing one takes the annotation lock,
  // which comes before it. The second page's blocks are listed under its own lock first and then
  // read under the first page's lock alone (two content locks are never held at once); nothing but
  // this job touches the result's pages. A missing page has no blocks.
  std::vector<const TextBlock*> candidates;
  if (secondPage_) {
    Page::ContentLock holdSecond(*secondPage_);
    const int secondCount = secondPage_->GetTextBlockCount();
    for (int i = 0; i < secondCount; ++i) candidates.push_back(&secondPage_->GetTextBlock(i));
  }
  std::vector<CompareMark> marks;
  {
    collect_ = &marks;
    struct Reset {
      // Puts collect_ back to null on every way out, exceptions included, as it points at a local
      // vector. The optional lock below is declared later and so is released before this runs.
      std::vector<CompareMark>*& target;
      ~Reset() { target = nullptr; }
    } reset{collect_};
    std::optional<Page::ContentLock> holdFirst;
    if (firstPage_) holdFirst.emplace(*firstPage_);
    // Blocks pair when their origins agree after the fraction is cut off: x of 72.1 and 72.9 both
    // give 72 and match, while 71.9 gives 71 and does not.
    const auto truncated = [](const Math::Point& point) {
      return std::pair<long, long>(static_cast<long>(std::trunc(point.x)), static_cast<long>(std::trunc(point.y)));
    };
    const int firstCount = firstPage_ ? firstPage_->GetTextBlockCount() : 0;
    for (int i = 0; i < firstCount; ++i) {
      const TextBlock& block = firstPage_->GetTextBlock(i);
      const auto at = truncated(block.GetOrigin());
      auto found = std::find_if(candidates.begin(), candidates.end(),
                                [&](const TextBlock* candidate) { return truncated(candidate->GetOrigin()) == at; });
      if (found == candidates.end()) {
        MarkWholeBlock(block, false);
      } else {
        CompareBlockLines(block, **found);
        // Erased only after the comparison has read it, and erased so that a block of the second
        // page is paired at most once. What stays in the list has no counterpart and is marked as
        // inserted below.
        candidates.erase(found);
      }
    }
    for (const TextBlock* block : candidates) MarkWholeBlock(*block, true);
  }
  // The lock is released and collect_ is null by now, so the same call that gathered the marks
  // places them as annotations.
  for (const CompareMark& mark : marks) AddCompareMark(mark);
}

void CompareDocuments::MarkWholeBlock(const TextBlock& block, bool inserted) {
  CompareMark mark;
  mark.kind = inserted ? CompareMark::kInsert : CompareMark::kDelete;
  mark.quads = block.GetSymbolQuads();
  // The last symbol is the block's end.
  if (!mark.quads.empty()) mark.quads.pop_back();
  mark.text = block.GetText();
  mark.rect = block.GetOutline().GetBound();
  // A block with nothing but its end symbol is marked by its outline, so the mark has at least one
  // quad.
  if (mark.quads.empty()) mark.quads.push_back(block.GetOutline());
  AddCompareMark(mark);
}

// Walks the old lines and looks for each among the new lines not yet used. Old A, B, C against new
// A, X, C: A matches with nothing pending; B isn't found and waits in deleted; C is found behind
// X, so X goes to inserted, and the two lists together become one replacement.
void CompareDocuments::CompareBlockLines(const TextBlock& first, const TextBlock& second) {
  std::deque<Line> oldQueue;
  std::deque<Line> newQueue;
  for (Line& line : LinesOf(first)) oldQueue.push_back(std::move(line));
  for (Line& line : LinesOf(second)) newQueue.push_back(std::move(line));
  std::vector<Line> inserted, deleted, matchedOld, matchedNew;
  std::optional<Line> reference;
  while (!oldQueue.empty()) {
    auto found = std::find_if(newQueue.begin(), newQueue.end(),
                              [&](const Line& line) { return LinesEqual(line, oldQueue.front()); });
    if (found == newQueue.end()) {
      deleted.push_back(std::move(oldQueue.front()));
      oldQueue.pop_front();
      continue;
    }
    // Both lists grow together, so entries with the same index are a matched pair for
    // CompareLineAttributes.
    matchedOld.push_back(oldQueue.front());
    matchedNew.push_back(*found);
    for (auto it = newQueue.begin(); it != found; ++it) inserted.push_back(*it);
    // A copy, because the matched line is erased from the queue just below and the reference is
    // still needed after the loop.
    reference = *found;
    EmitLineChange(inserted, deleted, &*reference, false, second);
    // Drops the match and the new lines before it; an old line further on can only match behind
    // this point.
    newQueue.erase(newQueue.begin(), found + 1);
    oldQueue.pop_front();
  }
  CompareLineAttributes(matchedOld, matchedNew);
  for (Line& line : newQueue) inserted.push_back(std::move(line));
  // Handles what is left after the last match. Here the reference is the line before the change,
  // not the one after it, hence atEnd; it is null when no line matched.
  EmitLineChange(inserted, deleted, reference ? &*reference : nullptr, true, second);
}

// Turns the lines pending between two matches into at most one mark: only old lines are a
// deletion, both kinds a replacement, only new lines an insertion. Both lists are emptied for the
// next gap.
void CompareDocuments::EmitLineChange(std::vector<Line>& inserted, std::vector<Line>& deleted, const Line* reference,
                                      bool atEnd, const TextBlock& at) {
  if (!deleted.empty() && inserted.empty()) {
    MarkDeletedLines(deleted, reference, atEnd, at);
  } else if (!deleted.empty()) {
    MarkReplacedLines(inserted, deleted);
  } else if (!inserted.empty()) {
    MarkInsertedLines(inserted);
  }
  inserted.clear();
  deleted.clear();
}

void CompareDocuments::MarkDeletedLines(const std::vector<Line>& deleted, const Line* reference, bool atEnd,
                                        const TextBlock& at) {
  CompareMark mark;
  mark.kind = CompareMark::kDelete;
  mark.text = JoinedText(deleted);
  if (reference && !reference->chars.empty()) {
    const Symbol& symbol = atEnd ? *reference->chars.back() : *reference->chars.front();
    Math::Rectangle rect = symbol.GetRect();
    // Deleted text has no place on the new page, so a neighbouring character's box is shifted.
    // Before a line, a box from 100 to 106 moves by -8 to 92 to 98, leaving a gap of 2; at the end
    // it moves by 2 to 102 to 108. The shift is made in block space, before ToPage.
    const float dx = atEnd ? 2.0f : -(rect.GetWidth() + 2.0f);
    rect.left += dx;
    rect.right += dx;
    mark.quads = {reference->block->ToPage(Math::Tetragon(rect))};
  } else {
    // No line is left to mark beside (every line went, or the one left has no characters): the
    // deletion is marked at the block, which stands where the deleted lines stood.
    mark.quads = {at.GetOutline()};
  }
  mark.rect = BoundOf(mark.quads);
  AddCompareMark(mark);
}

void CompareDocuments::MarkReplacedLines(const std::vector<Line>& inserted, const std::vector<Line>& deleted) {
  CompareMark mark;
  mark.kind = CompareMark::kReplace;
  for (const Line& line : inserted) {
    for (const Symbol* symbol : line.chars) mark.quads.push_back(PageQuad(*line.block, *symbol));
  }
  mark.text = L"Old text:\n\"" + JoinedText(deleted) + L"\"\nNew text:\n\"" + JoinedText(inserted) + L"\"";
  // Lines without characters fall back to their block's outline. Taking the front is valid because
  // EmitLineChange calls this only with inserted lines.
  if (mark.quads.empty()) mark.quads.push_back(inserted.front().block->GetOutline());
  mark.rect = BoundOf(mark.quads);
  AddCompareMark(mark);
}

void CompareDocuments::MarkInsertedLines(const std::vector<Line>& inserted) {
  CompareMark mark;
  mark.kind = CompareMark::kInsert;
  for (const Line& line : inserted) {
    for (const Symbol* symbol : line.chars) mark.quads.push_back(PageQuad(*line.block, *symbol));
  }
  mark.text = JoinedText(inserted);
  if (mark.quads.empty()) mark.quads.push_back(inserted.front().block->GetOutline());
  mark.rect = BoundOf(mark.quads);
  AddCompareMark(mark);
}

bool CompareDocuments::SameTextAttributes(const CompareFontInfo& a, const CompareFontInfo& b) {
  return a.size == b.size && a.red == b.red && a.green == b.green && a.blue == b.blue && a.name == b.name &&
         a.style == b.style;
}

// Tells whether a changed character must start a new run: a run covers one old and one new set of
// attributes, so that a single text can describe it.
bool CompareDocuments::RunAttributesDiffer(const AttributeRun& run, const CompareFontInfo& oldInfo,
                                           const CompareFontInfo& newInfo) {
  const auto differ = [](const CompareFontInfo& a, const CompareFontInfo& b) {
    return a.size != b.size || a.red != b.red || a.green != b.green || a.blue != b.blue || a.name != b.name;
  };
  return differ(oldInfo, run.oldInfo) || differ(newInfo, run.newInfo);
}

void CompareDocuments::SetRunAttributes(AttributeRun& run, const CompareFontInfo& oldInfo,
                                        const CompareFontInfo& newInfo) {
  run.oldInfo = oldInfo;
  run.newInfo = newInfo;
}

// Lines the characters of all matched lines up by index and gathers neighbours with the same
// change into runs. If characters 3 to 5 go from size 10 to 12 and the rest stay the same, 3 opens
// a run, 4 and 5 join it, and the equal character 6 flushes it as one mark with three quads.
void CompareDocuments::CompareLineAttributes(const std::vector<Line>& oldLines, const std::vector<Line>& newLines) {
  std::vector<const Symbol*> oldChars;
  std::vector<std::pair<const Symbol*, const TextBlock*>> newChars;
  for (const Line& line : oldLines) oldChars.insert(oldChars.end(), line.chars.begin(), line.chars.end());
  for (const Line& line : newLines) {
    for (const Symbol* symbol : line.chars) newChars.emplace_back(symbol, line.block);
  }
  // Attributes are read once per phrase.
  std::map<const CPhrase*, CompareFontInfo> known;
  // The returned references stay valid while further phrases are added, since a std::map doesn't
  // move its entries; the loop holds two of them at once.
  const auto infoOf = [&](const Symbol& symbol) -> const CompareFontInfo& {
    auto found = known.find(symbol.phrase);
    if (found == known.end()) found = known.emplace(symbol.phrase, FontInfoOf(symbol)).first;
    return found->second;
  };
  AttributeRun run;
  // Lines with equal text can still consist of different numbers of symbols, so the loop stops at
  // the shorter list.
  const std::size_t count = std::min(oldChars.size(), newChars.size());
  for (std::size_t i = 0; i < count; ++i) {
    const CompareFontInfo& oldInfo = infoOf(*oldChars[i]);
    const CompareFontInfo& newInfo = infoOf(*newChars[i].first);
    if (SameTextAttributes(oldInfo, newInfo)) {
      FlushAttributeRun(run);
      SetRunAttributes(run, oldInfo, newInfo);
      continue;
    }
    bool flushed = false;
    if (RunAttributesDiffer(run, oldInfo, newInfo)) {
      flushed = !run.chars.empty();
      FlushAttributeRun(run);
    }
    run.chars.push_back(newChars[i]);
    // A run takes its attributes from its first character; later ones joined because theirs agree.
    if (flushed || i == 0 || run.chars.size() == 1) SetRunAttributes(run, oldInfo, newInfo);
  }
  // A run that reaches the last character has no equal character after it to close it.
  FlushAttributeRun(run);
}

// Writes the run as one change mark, naming only the font, size or colour that differs, and resets
// it for reuse. An empty run makes no mark and is just reset, so callers needn't check.
void CompareDocuments::FlushAttributeRun(AttributeRun& run) {
  if (!run.chars.empty()) {
    CompareMark mark;
    mark.kind = CompareMark::kChange;
    std::wstring text = L"Text attributes were changed:\n";
    const CompareFontInfo& from = run.oldInfo;
    const CompareFontInfo& to = run.newInfo;
    if (from.name != to.name)
      text += L"\nOld font: " + Common::Utf8ToWide(from.name) + L"\nNew font: " + Common::Utf8ToWide(to.name) + L"\n";
    if (from.size != to.size)
      text +=
          L"\nOld font size: " + std::to_wstring(from.size) + L"\nNew font size: " + std::to_wstring(to.size) + L"\n";
    if (from.red != to.red || from.green != to.green || from.blue != to.blue)
      text += L"\nOld color: " + ColorText(from.red, from.green, from.blue) + L"\nNew color: " +
              ColorText(to.red, to.green, to.blue);
    mark.text = std::move(text);
    // The run holds the characters of the new lines, so the quads lie on the second page of the
    // pair.
    for (const auto& [symbol, block] : run.chars) mark.quads.push_back(PageQuad(*block, *symbol));
    mark.rect = BoundOf(mark.quads);
    AddCompareMark(mark);
  }
  run.chars.clear();
  run.oldInfo = CompareFontInfo();
  run.newInfo = CompareFontInfo();
}

}  // namespace Core
