#pragma once
// The on-screen sticky note: bound to its page when made (and never without one), drawn with its
// down appearance while selected, its callout anchored at the centre of its icon. Notes show no
// rows in the properties pane.

#include "main/annots/kinds/gui_markup_annotation.h"

namespace Annots {

class GUITextAnnotation : public GUIMarkupAnnotation {
 public:
  // Raises Core::CAnnotations_Exception (61) without a placed page, a document, or a page of
  // that number in the document.
  GUITextAnnotation(std::shared_ptr<Core::Annotation> annotation, std::shared_ptr<View::PageInfo> info,
                    View::BaseDocumentView* view, std::shared_ptr<GUIAnnotationHost> host);

  void Draw(Graphics::RenderTarget& target) override;
  Math::IntegerPoint GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                      const Math::IntegerPoint& popupFrom,
                                      const Math::IntegerPoint& popupTo) const override;
};

}  // namespace Annots
