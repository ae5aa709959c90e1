#include "main/annots/managers/view_annotation_managers.h"

namespace Annots {

ViewAnnotationManagers::ViewAnnotationManagers(const std::shared_ptr<GUIAnnotationHost>& host)
    : link(std::make_shared<GUILinkAnnotationManager>(host)),
      text(std::make_shared<GUITextAnnotationsManager>(host)),
      textMarkup(std::make_shared<GUITextMarkupAnnotationsManager>(host)),
      widget(std::make_shared<GUIWidgetAnnotationsManager>(host)),
      stamp(std::make_shared<GUIStampAnnotationsManager>(host)),
      ink(std::make_shared<GUIInkAnnotationsManager>(host)),
      shape(std::make_shared<GUIShapeAnnotationsManager>(host)),
      caret(std::make_shared<GUICaretAnnotationsManager>(host)) {}

void ViewAnnotationManagers::Fill(Parts& parts) const {
  parts[View::GUIAnnotationsManager::kLink] = link;
  parts[View::GUIAnnotationsManager::kText] = text;
  parts[View::GUIAnnotationsManager::kTextMarkup] = textMarkup;
  parts[View::GUIAnnotationsManager::kWidget] = widget;
  parts[View::GUIAnnotationsManager::kStamp] = stamp;
  parts[View::GUIAnnotationsManager::kInk] = ink;
  parts[View::GUIAnnotationsManager::kShape] = shape;
  parts[View::GUIAnnotationsManager::kCaret] = caret;
}

std::shared_ptr<GUIAnnotation> ViewAnnotationManagers::Find(const Core::Annotation* annotation) const {
  const GUIAnnotationsManager* order[] = {link.get(),  text.get(), textMarkup.get(), widget.get(),
                                          stamp.get(), ink.get(),  shape.get(),      caret.get()};
  for (const GUIAnnotationsManager* manager : order)
    if (auto found = manager->FindByCoreAnnotation(annotation)) return found;
  return nullptr;
}

}  // namespace Annots
