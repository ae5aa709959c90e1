/*
 * Supplies the default walk, in which each child's Accept calls back into this visitor.
 */
#include "core/content/elements/page_element_visitor.h"

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/bmc_element.h"

namespace Core {

// An override of VisitSequence also receives these elements unless this method is overridden too.
void PageElementVisitor::VisitBDC(const BDCElement& element) { VisitSequence(element); }

void PageElementVisitor::VisitBMC(const BMCElement& element) { VisitSequence(element); }

void PageElementVisitor::VisitSequence(const PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) sequence.GetChild(i)->Accept(*this);
}

}  // namespace Core
