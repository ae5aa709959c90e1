#pragma once
// The text extractor of a page's editable text: as TextElementExtractor, but the page numbers that
// the page-numbering tool stamped (BDCElement::IsPageNumberingArtifact) are left out, so that they
// never become editable text. Other marked content, artifacts of another type included, is walked.

#include "core/analysis/text/text_element_extractor.h"

namespace Core {

class ExceptNumberingTextExtractor : public TextElementExtractor {
 public:
  using TextElementExtractor::TextElementExtractor;

  void VisitBDC(const BDCElement& element) override;
};

}  // namespace Core
