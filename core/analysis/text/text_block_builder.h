#pragma once
// The editable text blocks of a page out of its phrase groups. Lines (line_builder.h) are
// stacked into paragraphs while their alignment, line breaks and line spacing agree, and
// paragraphs into blocks while nothing else lies beside them: no group left, and no line of a
// block built before. Lines join a paragraph only where
// re-flowing it at the block's width gives the same breaks: no word of a lower line would have
// fitted on the line above, and the pitch of every line equals the first pitch exactly (single
// precision, bit for bit), so the text model's layout puts the phrases back where they were.
//
// The builders consume the groups they are given and split the page's phrases at spaces in
// place; blocks are appended to the caller's vector. The caller holds the page's content lock.
// What they make is bounded (text_block_limit.h): a build that reaches the ceiling stops there,
// and BuildContentTextBlocks then ends with TextBlockLimitReached, its blocks appended.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/analysis/text/line_group.h"
#include "core/analysis/text/line_record.h"
#include "core/analysis/text/phrase_group_map.h"
#include "core/analysis/text/placed_lines.h"
#include "core/textmodel/text_block.h"

namespace Core {

class CPhrase;
class PageElementSequence;

// Called with a percentage once per finished block.
using TextBlockProgress = std::function<void(float)>;

struct ParagraphRecord {
  float x = 0;
  float y = 0;
  float spaceBefore = 0;
  float leftIndent = 0;
  float rightIndent = 0;
  // The left of the first line minus the least left of the others.
  float firstLineIndent = 0;
  std::int32_t spacingMode = 0;
  float spacingValue = 1.0f;
  std::int32_t alignment = 0;
  float width = 0;
  float height = 0;
  LineRecord firstLine;
  std::vector<LineRecord> moreLines;
  // Alignment: the lines after the first share their left exactly; or every line ends at the
  // same right, or has its middle at the first line's `centre`, within a hundredth of the line's
  // height (the ends are sums of word widths, which round differently from line to line), with
  // separators after their last words as wide as the first line's `separator`, which the layout
  // counts into a right-aligned or centred line.
  float firstLeft = 0;
  float minLeft = 0;
  float maxRight = 0;
  float centre = 0;
  float separator = 0;
  bool leftAligned = true;
  bool rightAligned = true;
  bool centred = true;
  // Over the pairs of lines after the first pair, the nearest a lower line's first word came to
  // fitting at the end (left alignment), at the start (right alignment) or beside the line above
  // (centred, the two widths together), so that a new line is checked against all pairs in
  // constant time.
  float leftFitFirst = 0;
  float rightFitFirst = 0;
  float centreFitFirst = 0;
  float leftFitOthers = 0;
  float rightFitOthers = 0;
  float centreFitOthers = 0;
};

struct BlockRecord {
  float x = 0;
  float y = 0;
  float width = 0;
  std::vector<ParagraphRecord> paragraphs;
};

// The page's builder: the groups of the content's text, page numbers stamped by the numbering
// tool left out, made into blocks; then the text of the forms the page draws, placed on the page,
// in blocks of its own that refuse edits (PlacedFormText). All under one budget.
void BuildContentTextBlocks(const PageElementSequence& content, std::vector<TextBlock>& blocks,
                            const TextBlockProgress& progress);
// Every entry of the map with groups, in map order; progress runs to 100 over the entries.
void BuildPageTextBlocks(PhraseGroupMap& map, std::vector<TextBlock>& blocks, const TextBlockProgress& progress);
// The groups of one entry (with its key); `span` is its share of the progress, `accumulated` what
// the entries before it reported, and grows by the span.
void BuildTextBlocks(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& groups, const PhraseGroupKey& key,
                     std::vector<TextBlock>& blocks, const TextBlockProgress& progress, float span, float& accumulated);
// As BuildTextBlocks, but a line refused by a block goes back into the groups, so that the next
// block starts from the topmost group left.
void BuildTextBlocksRegrouping(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& groups,
                               const PhraseGroupKey& key, std::vector<TextBlock>& blocks,
                               const TextBlockProgress& progress, float span, float& accumulated);
// One block of one paragraph of the phrases in reading order; their character and word spacing
// become 0. `phrases` must not be empty.
TextBlock BuildMergedTextBlock(std::vector<CPhrase*> phrases);

// The steps, for the tests.
LineGroups MakeLineGroups(const std::vector<std::shared_ptr<PhrasesStoreWrapper>>& groups);
// A paragraph from `line` and the lines below it that join; `pending` is the line that refused.
// Lines of blocks built before (`placed`) stand in the way as groups do.
ParagraphRecord BuildParagraph(LineRecord line, LineGroups& groups, LineRecord& pending,
                               const PlacedLines& placed = PlacedLines());
bool AddLine(LineRecord& line, ParagraphRecord& paragraph);
bool CanJoinBlock(const BlockRecord& block, const Math::Rectangle& line, const LineGroups& groups,
                  const PlacedLines& placed = PlacedLines());
bool AnyGroupIntersects(const LineGroups& groups, const Math::Rectangle& strip);
void FinishBlock(BlockRecord& block);
// Takes the words out of the block record.
TextBlock MakeTextBlock(BlockRecord&& block, const PhraseGroupKey& key);

}  // namespace Core
