#include "main/annots/managers/gui_markup_annotations_manager.h"

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/caret_annotation.h"
#include "core/annots/markup/line_annotation.h"
#include "core/annots/markup/text_markup_annotation.h"
#include "core/annots/shapes/ink_annotation.h"
#include "core/annots/shapes/polyline_annotation.h"
#include "core/annots/shapes/square_annotation.h"
#include "core/annots/shapes/stamp_annotation.h"
#include "core/objects/model/pdf_objects.h"
#include "main/annots/kinds/gui_caret_annotation.h"
#include "main/annots/kinds/gui_ink_annotation.h"
#include "main/annots/kinds/gui_line_annotation.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/kinds/gui_polyline_annotation.h"
#include "main/annots/kinds/gui_square_annotation.h"
#include "main/annots/kinds/gui_stamp_annotation.h"
#include "main/annots/kinds/gui_text_annotation.h"
#include "main/annots/kinds/gui_text_markup_annotation.h"

namespace Annots {

namespace {

// The kind's own on-screen class when the core annotation is of the class the kind names.
template <typename CoreClass, typename GuiClass>
std::shared_ptr<GUIMarkupAnnotation> MakeIf(const std::shared_ptr<Core::Annotation>& annotation, Core::Page& page,
                                            const std::shared_ptr<View::PageInfo>& info, View::BaseDocumentView& view,
                                            const std::shared_ptr<GUIAnnotationHost>& host) {
  if (!dynamic_cast<CoreClass*>(annotation.get())) return nullptr;
  return std::make_shared<GuiClass>(annotation, &page, info, &view, host);
}

}  // namespace

GUIMarkupAnnotationsManager::GUIMarkupAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host, std::set<int> kinds)
    : GUIAnnotationsManager(std::move(host)), kinds_(std::move(kinds)) {}

GUIAnnotationsManager::CoreList GUIMarkupAnnotationsManager::FamilyOf(
    const Core::AnnotationsManager& annotations) const {
  CoreList family;
  for (const auto& annotation : annotations.GetMarkups())
    if (annotation && kinds_.count(annotation->GetKind())) family.push_back(annotation);
  return family;
}

GUIAnnotationsManager::Object GUIMarkupAnnotationsManager::Make(const std::shared_ptr<Core::Annotation>& annotation,
                                                                Core::Page& page,
                                                                const std::shared_ptr<View::PageInfo>& info,
                                                                View::BaseDocumentView& view) {
  std::shared_ptr<GUIMarkupAnnotation> made;
  switch (annotation->GetKind()) {
    case Core::Annotation::kText: made = std::make_shared<GUITextAnnotation>(annotation, info, &view, GetHost()); break;
    case Core::Annotation::kTextMarkup:
      made = MakeIf<Core::TextMarkupAnnotation, GUITextMarkupAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kStamp:
      made = MakeIf<Core::StampAnnotation, GUIStampAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kInk:
      made = MakeIf<Core::InkAnnotation, GUIInkAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kLine:
      made = MakeIf<Core::LineAnnotation, GUILineAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kPolyline:
      made = MakeIf<Core::PolylineAnnotation, GUIPolylineAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kSquare:
    case Core::Annotation::kCircle:
      made = MakeIf<Core::SquareAnnotation, GUISquareAnnotation>(annotation, page, info, view, GetHost());
      break;
    case Core::Annotation::kCaret:
      made = MakeIf<Core::CaretAnnotation, GUICaretAnnotation>(annotation, page, info, view, GetHost());
      break;
    default: break;
  }
  // Any other kind, or a core annotation not of the class its kind names, is shown by the base.
  if (!made) made = std::make_shared<GUIMarkupAnnotation>(annotation, &page, info, &view, GetHost());
  made->SetViewActive(true);
  return made;
}

GUITextAnnotationsManager::GUITextAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kText}) {}

GUITextMarkupAnnotationsManager::GUITextMarkupAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kTextMarkup}) {}

GUIStampAnnotationsManager::GUIStampAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kStamp}) {}

GUIInkAnnotationsManager::GUIInkAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kInk}) {}

GUICaretAnnotationsManager::GUICaretAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kCaret}) {}

GUIShapeAnnotationsManager::GUIShapeAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotationsManager(std::move(host), {Core::Annotation::kLine, Core::Annotation::kPolyline,
                                                    Core::Annotation::kSquare, Core::Annotation::kCircle}) {}

void GUIShapeAnnotationsManager::SetShapeKind(const std::wstring& kind) {
  static const std::set<std::wstring> known{L"TRIANGLE", L"BLOCK_ARROW", L"BRACES", L"MULTIPLY", L"EXPLOSION", L"STAR"};
  shapeKind_ = known.count(kind) ? kind : L"Undefined";
}

GUIAnnotation* GUIShapeAnnotationsManager::HitTestKind(const Math::Point& point, int page, int kind) {
  for (const auto& object : GetObjects())
    if (object->IsShown() && !object->IsDeleted() && object->GetPageNumber() == page &&
        object->GetCoreAnnotation()->GetKind() == kind && object->HitTest(point))
      return object.get();
  return nullptr;
}

}  // namespace Annots
