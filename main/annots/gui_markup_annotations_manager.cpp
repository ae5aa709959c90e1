#include "main/annots/gui_markup_annotations_manager.h"

#include "core/annots/annotations/annotation.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/objects/model/pdf_objects.h"
#include "main/annots/gui_markup_annotation.h"
#include "main/annots/gui_text_annotation.h"

namespace Annots {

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
  if (annotation->GetKind() == Core::Annotation::kText)
    made = std::make_shared<GUITextAnnotation>(annotation, info, &view, GetHost());
  else
    made = std::make_shared<GUIMarkupAnnotation>(annotation, &page, info, &view, GetHost());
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
