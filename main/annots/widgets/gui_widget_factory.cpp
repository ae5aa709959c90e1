/*
 * Chooses the on-screen class for a widget by testing its core object against the text, choice,
 * signature and button classes in turn and building the counterpart of the first that matches. The
 * choice rests on the core object's runtime type alone; its form field is not consulted, so a
 * widget without a field is handled the same way.
 */
#include "main/annots/widgets/gui_widget_factory.h"

#include "core/annots/widgets/button_widget_annotation.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/annots/widgets/signature_widget_annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "main/annots/widgets/gui_button_widget_annotation.h"
#include "main/annots/widgets/gui_choice_widget_annotation.h"
#include "main/annots/widgets/gui_signature_widget_annotation.h"
#include "main/annots/widgets/gui_text_widget_annotation.h"
#include "main/annots/widgets/gui_widget_annotation.h"

namespace Annots {

std::shared_ptr<GUIWidgetAnnotation> MakeGUIWidget(const std::shared_ptr<Core::Annotation>& annotation,
                                                   Core::Page& page, const std::shared_ptr<View::PageInfo>& info,
                                                   View::BaseDocumentView& view,
                                                   const std::shared_ptr<GUIAnnotationHost>& host) {
  // One line per kind with an object of its own.
  if (std::dynamic_pointer_cast<Core::TextWidgetAnnotation>(annotation))
    return std::make_shared<GUITextWidgetAnnotation>(annotation, &page, info, &view, host);
  if (std::dynamic_pointer_cast<Core::ChoiceWidgetAnnotation>(annotation))
    return std::make_shared<GUIChoiceWidgetAnnotation>(annotation, &page, info, &view, host);
  if (std::dynamic_pointer_cast<Core::SignatureWidgetAnnotation>(annotation))
    return std::make_shared<GUISignatureWidgetAnnotation>(annotation, &page, info, &view, host);
  if (std::dynamic_pointer_cast<Core::ButtonWidgetAnnotation>(annotation))
    return std::make_shared<GUIButtonWidgetAnnotation>(annotation, &page, info, &view, host);
  // Reached by an annotation of none of the four kinds, and also by a null one, since casting a
  // null pointer gives null; it is then handed to the constructor as it is.
  return std::make_shared<GUIWidgetAnnotation>(annotation, &page, info, &view, host);
}

}  // namespace Annots
