#pragma once
// Which on-screen object a form field's widget gets, by the kind of its core widget: a text field's
// widget a GUITextWidgetAnnotation; every other kind, and a widget without a field, the plain
// GUIWidgetAnnotation, which draws it and runs its own actions. Both the manager's building of a
// page and the creation of a new field make their objects here.

#include <memory>

namespace Core {
class Annotation;
class Page;
}  // namespace Core

namespace View {
class BaseDocumentView;
class PageInfo;
}  // namespace View

namespace Annots {

class GUIAnnotationHost;
class GUIWidgetAnnotation;

std::shared_ptr<GUIWidgetAnnotation> MakeGUIWidget(const std::shared_ptr<Core::Annotation>& annotation,
                                                   Core::Page& page, const std::shared_ptr<View::PageInfo>& info,
                                                   View::BaseDocumentView& view,
                                                   const std::shared_ptr<GUIAnnotationHost>& host);

}  // namespace Annots
