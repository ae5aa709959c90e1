/*
 * One class serves insertion and removal: the mode set by the constructor says which of the two
 * apply does, and revert does the other. Both pass through Run to Insert or Remove on the step's
 * page. The format is the only thing carried between them, so a removal must store it before an
 * insertion can use it.
 */
#include "core/text/actions/paragraph_action.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"

namespace Core {

ParagraphAction::ParagraphAction(const TextPosition& position, const ParagraphFormat& format)
    : RollableAction(1, position.ClampedPage()), position_(position), format_(format) {}

ParagraphAction::ParagraphAction(const TextPosition& position)
    : RollableAction(0, position.ClampedPage()), position_(position) {}

void ParagraphAction::Apply(Document* document) { Run(document, mode_ == 1); }

void ParagraphAction::Revert(Document* document) { Run(document, mode_ != 1); }

void ParagraphAction::Run(Document* document, bool insert) {
  RunOnStepPage(document, position_, page_, false,
                [this, insert](Page& page) { insert ? Insert(page) : Remove(page); });
}

void ParagraphAction::Insert(Page& page) {
  TextBlock& block = BlockAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetParagraphIndex(), block.GetParagraphCount(), true, "paragraph");
  block.InsertParagraph(index, Paragraph(format_));
}

void ParagraphAction::Remove(Page& page) {
  TextBlock& block = BlockAt(page, position_);
  const std::size_t index = CheckedIndex(position_.GetParagraphIndex(), block.GetParagraphCount(), false, "paragraph");
  const Paragraph& paragraph = block.GetParagraph(index);
  // Copied before the removal: `paragraph` refers to the object that RemoveParagraph takes away
  // and must not be read afterwards.
  format_ = ParagraphFormat{paragraph.GetOrigin(), paragraph.GetIndents(), paragraph.GetLineSpacingMode(),
                            paragraph.GetLineSpacing(), paragraph.GetAlignment()};
  block.RemoveParagraph(index);
}

}  // namespace Core
