/*
 * Leaves out page-numbering artifacts by not passing their marked content on to the base visitor.
 */
#include "core/analysis/text/except_numbering_text_extractor.h"

#include "core/content/elements/bdc_element.h"

namespace Core {

void ExceptNumberingTextExtractor::VisitBDC(const BDCElement& element) {
  if (!element.IsPageNumberingArtifact()) TextElementExtractor::VisitBDC(element);
}

}  // namespace Core
