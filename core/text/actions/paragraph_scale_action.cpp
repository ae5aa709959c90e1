/*
 * Saves a paragraph's indents and line spacing, then writes scaled ones. Revert writes the saved
 * values back instead of dividing by the factor, so no rounding error remains. It needs an earlier
 * apply, since until then the saved values are only defaults.
 */
#include "core/text/actions/paragraph_scale_action.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/paragraph.h"

namespace Core {

ParagraphScaleAction::ParagraphScaleAction(const TextPosition& position, float factor)
    : RollableAction(1, position.ClampedPage()), position_(position), factor_(factor) {}

void ParagraphScaleAction::Apply(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    Paragraph& paragraph = ParagraphAt(page, position_);
    oldIndents_ = paragraph.GetIndents();
    ParagraphIndents scaled = oldIndents_;
    scaled.spaceBefore *= factor_;
    scaled.leftIndent *= factor_;
    scaled.rightIndent *= factor_;
    scaled.firstLineIndent *= factor_;
    paragraph.SetIndents(scaled);
    oldSpacingMode_ = paragraph.GetLineSpacingMode();
    oldSpacing_ = paragraph.GetLineSpacing();
    // With factor 2 an exact spacing of 14 becomes 28, while a multiple of 1.5 stays 1.5. A mode
    // that is neither keeps its value too.
    const float spacing = oldSpacingMode_ == ELSM_Exact ? oldSpacing_ * factor_ : oldSpacing_;
    paragraph.SetLineSpacing(oldSpacingMode_, spacing);
    mode_ = 0;
  });
}

void ParagraphScaleAction::Revert(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    Paragraph& paragraph = ParagraphAt(page, position_);
    paragraph.SetIndents(oldIndents_);
    paragraph.SetLineSpacing(oldSpacingMode_, oldSpacing_);
    mode_ = 1;
  });
}

}  // namespace Core
