/*
 * Walks the element tree for visitors: marked content is treated as a sequence, whose children are
 * sent back to the same visitor through Accept, in order.
 */
#include "core/content/elements/editable_page_element_visitor.h"

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"

namespace Core {

void EditablePageElementVisitor::VisitBDC(BDCElement& element) { VisitSequence(element); }

void EditablePageElementVisitor::VisitBMC(BMCElement& element) { VisitSequence(element); }

void EditablePageElementVisitor::VisitSequence(PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) sequence.GetChild(i)->Accept(*this);
}

}  // namespace Core
