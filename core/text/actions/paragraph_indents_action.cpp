/*
 * Applies and reverts by the same swap, so the step needs no mode or separate old value to know
 * which way it goes.
 */
#include "core/text/actions/paragraph_indents_action.h"

#include "core/text/actions/text_target.h"
#include "core/textmodel/paragraph.h"

namespace Core {

ParagraphIndentsAction::ParagraphIndentsAction(const TextPosition& position, const ParagraphIndents& indents)
    : RollableAction(1, position.ClampedPage()), position_(position), indents_(indents) {}

void ParagraphIndentsAction::Exchange(Document* document) {
  RunOnStepPage(document, position_, page_, false, [this](Page& page) {
    Paragraph& paragraph = ParagraphAt(page, position_);
    // A copy, not a reference: otherwise SetIndents would overwrite the old values before they are
    // stored.
    const ParagraphIndents current = paragraph.GetIndents();
    paragraph.SetIndents(indents_);
    indents_ = current;
  });
}

}  // namespace Core
