#include "main/annots/widgets/gui_widget_factory.h"

#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"

namespace Annots {

std::shared_ptr<GUIWidgetAnnotation> MakeGUIWidget(const std::shared_ptr<Core::Annotation>& annotation,
                                                   Core::Page& page, const std::shared_ptr<View::PageInfo>& info,
                                                   View::BaseDocumentView& view,
                                                   const std::shared_ptr<GUIAnnotationHost>& host) {
  // One line per kind with an object of its own (buttons and choices join here).
  if (std::dynamic_pointer_cast<Core::TextWidgetAnnotation>(annotation))
    return std::make_shared<GUITextWidgetAnnotation>(annotation, &page, info, &view, host);
  return std::make_shared<GUIWidgetAnnotation>(annotation, &page, info, &view, host);
}

}  // namespace Annots
