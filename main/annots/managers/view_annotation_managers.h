#pragma once
// The annotation managers of one document view, made together over one host: links, notes, text
// markups, form-field widgets, stamps, ink, shapes and carets. They fill the view's manager parts
// and find the on-screen object of a core annotation.

#include <array>
#include <memory>

#include "main/annots/managers/gui_link_annotation_manager.h"
#include "main/annots/managers/gui_markup_annotations_manager.h"
#include "main/annots/widgets/gui_widget_annotations_manager.h"

namespace Annots {

class ViewAnnotationManagers {
 public:
  using Parts = std::array<std::shared_ptr<View::GUIAnnotationsManager>, View::GUIAnnotationsManager::kCount>;

  explicit ViewAnnotationManagers(const std::shared_ptr<GUIAnnotationHost>& host);

  // Sets the parts of the families made here.
  void Fill(Parts& parts) const;
  // Asked in the order link, text, text markup, widget, stamp, ink, shape, caret.
  std::shared_ptr<GUIAnnotation> Find(const Core::Annotation* annotation) const;

  const std::shared_ptr<GUILinkAnnotationManager> link;
  const std::shared_ptr<GUITextAnnotationsManager> text;
  const std::shared_ptr<GUITextMarkupAnnotationsManager> textMarkup;
  const std::shared_ptr<GUIWidgetAnnotationsManager> widget;
  const std::shared_ptr<GUIStampAnnotationsManager> stamp;
  const std::shared_ptr<GUIInkAnnotationsManager> ink;
  const std::shared_ptr<GUIShapeAnnotationsManager> shape;
  const std::shared_ptr<GUICaretAnnotationsManager> caret;
};

}  // namespace Annots
