#pragma once
// The text of the form XObjects a page draws (an OCR layer, an imported page, a stamp), as copies
// placed on the page: every text object met inside a form, nested forms too, is copied with its
// phrases' matrices taken through the placement of the forms around it (the form's matrix, then
// the transformation at its "Do"), so that the copies measure, select and search as the page's own
// text does. A form drawn twice gives two copies. The copies are not in the page content, so
// editing them would change nothing: the text blocks made of them refuse edits. A form met again
// inside itself is not walked again; the page's own text is not copied, nor the page numbers the
// numbering tool stamped (as the page's editable text leaves them out).

#include <memory>

#include "core/analysis/text/form_descent.h"
#include "core/content/elements/page_element_visitor.h"

namespace Core {

class PageElementSequence;

class PlacedFormText : public PageElementVisitor {
 public:
  // Walks the content; the caller holds the page's content lock.
  explicit PlacedFormText(const PageElementSequence& content);

  // The copied text objects in content order, depth first; empty when the page draws no form
  // text.
  const std::shared_ptr<PageElementSequence>& GetCopies() const { return copies_; }

  void VisitBDC(const BDCElement& element) override;
  void VisitRasterImage(const RasterImage& image) override;
  void VisitTextObject(const TextObject& textObject) override;

 private:
  std::shared_ptr<PageElementSequence> copies_;
  FormDescent descent_;
};

}  // namespace Core
