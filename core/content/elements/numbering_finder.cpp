/*
 * Walks the element tree depth first and records each page-number group with the sequence that
 * holds it.
 */
#include "core/content/elements/numbering_finder.h"

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"

namespace Core {

void NumberingFinder::VisitBDC(BDCElement& element) {
  if (element.IsPageNumberingArtifact()) {
    found_.emplace_back(currentParent_, &element);
    return;
  }
  VisitSequence(element);
}

void NumberingFinder::VisitSequence(PageElementSequence& sequence) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    // Set again for each child, because visiting a nested sequence leaves its own address here.
    currentParent_ = &sequence;
    sequence.GetChild(i)->Accept(*this);
  }
}

}  // namespace Core
