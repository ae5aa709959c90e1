#include "main/annots/managers/view_annotation_services.h"

#include "core/annots/annotations/annotation.h"
#include "main/annots/kinds/gui_annotation.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/managers/gui_annotations_manager.h"
#include "main/annots/managers/gui_link_annotation_manager.h"
#include "main/annots/managers/gui_markup_annotations_manager.h"
#include "main/annots/managers/view_annotation_managers.h"
#include "main/annots/transformers/annotation_transformer.h"
#include "main/annots/transformers/polyline_annotations_transformer.h"
#include "main/annots/transformers/text_annotation_transformer.h"
#include "main/command/permissions/permission.h"

namespace Annots {

namespace {

// The document's operation codes for editing each family.
constexpr int kEditNote = Command::Permission::kModifyAnnotations;
constexpr int kEditLink = Command::Permission::kModifyContents;
constexpr int kEditStamp = Command::Permission::kModifyStamps;
constexpr int kEditInk = Command::Permission::kModifyInk;
constexpr int kEditShape = Command::Permission::kModifyShapes;
constexpr int kModifyContent = Command::Permission::kModifyContents;
// Opening a comment's pop-up: changing comments, and for a text markup changing the content.
constexpr int kEditComment = Command::Permission::kModifyAnnotations;
constexpr int kEditTextMarkup = Command::Permission::kModifyContents;

// The comment a transformer frames; null for the transformers of page content.
std::shared_ptr<GUIAnnotation> Framed(const Tools::Transformer& transformer) {
  if (const auto* annotation = dynamic_cast<const AnnotationTransformer*>(&transformer))
    return annotation->GetAnnotation();
  if (const auto* note = dynamic_cast<const TextAnnotationTransformer*>(&transformer)) return note->GetAnnotation();
  return nullptr;
}

std::shared_ptr<GUIAnnotation> Under(GUIAnnotationsManager* manager, const Math::Point& point, int page) {
  if (!manager) return nullptr;
  GUIAnnotation* hit = manager->HitTest(point, page);
  return hit ? hit->shared_from_this() : nullptr;
}

// The object under the point, made its manager's selected comment.
std::shared_ptr<GUIAnnotation> Select(GUIAnnotationsManager* manager, const Math::Point& point, int page) {
  auto hit = Under(manager, point, page);
  if (hit) manager->SetCurrent(hit.get());
  return hit;
}

}  // namespace

ViewAnnotationServices::ViewAnnotationServices(const ViewAnnotationManagers& managers,
                                               std::shared_ptr<GUIAnnotationHost> host, ShowProperties showProperties)
    : managers_(managers), host_(std::move(host)), showProperties_(std::move(showProperties)) {}

bool ViewAnnotationServices::MayModifyContent() { return !host_ || host_->IsAllowed(kModifyContent); }

Core::Document* ViewAnnotationServices::GetDocument() { return host_ ? host_->GetDocument() : nullptr; }

std::wstring ViewAnnotationServices::GetShapeKind() {
  return managers_.shape ? managers_.shape->GetShapeKind() : std::wstring();
}

std::pair<std::string, std::string> ViewAnnotationServices::GetLineEndings() {
  return managers_.shape ? managers_.shape->GetLineEndings() : std::pair<std::string, std::string>();
}

bool ViewAnnotationServices::IsAllowed(int operation) { return !host_ || host_->IsAllowed(operation); }

std::shared_ptr<Core::Annotation> ViewAnnotationServices::AnnotationOf(const Tools::Transformer& transformer) {
  const auto shown = Framed(transformer);
  return shown ? shown->GetCoreAnnotation() : nullptr;
}

bool ViewAnnotationServices::DeleteAnnotationOf(const Tools::Transformer& transformer) {
  const auto shown = Framed(transformer);
  if (!shown) return false;
  GUIAnnotationsManager* const families[] = {managers_.text.get(),  managers_.textMarkup.get(), managers_.link.get(),
                                             managers_.stamp.get(), managers_.ink.get(),        managers_.shape.get(),
                                             managers_.caret.get()};
  for (GUIAnnotationsManager* manager : families)
    if (manager && manager->FindByCoreAnnotation(shown->GetCoreAnnotation().get()) == shown)
      return manager->Delete(shown.get());
  return false;
}

bool ViewAnnotationServices::AddAnnotation(const std::shared_ptr<Core::Annotation>& annotation, int page,
                                           View::BaseDocumentView& view) {
  if (!annotation) return false;
  GUIAnnotationsManager* manager = nullptr;
  switch (annotation->GetKind()) {
    case Core::Annotation::kText: manager = managers_.text.get(); break;
    case Core::Annotation::kTextMarkup: manager = managers_.textMarkup.get(); break;
    case Core::Annotation::kLink: manager = managers_.link.get(); break;
    case Core::Annotation::kStamp: manager = managers_.stamp.get(); break;
    case Core::Annotation::kInk: manager = managers_.ink.get(); break;
    default: manager = managers_.shape.get(); break;
  }
  if (!manager) return false;
  // The page's list takes it even when its object cannot be built.
  return manager->AddNew(annotation, page, view);
}

void ViewAnnotationServices::ShowInProperties(Tools::Transformer* transformer) {
  if (!showProperties_) return;
  std::shared_ptr<GUIAnnotation> shown;
  if (const auto* annotation = dynamic_cast<AnnotationTransformer*>(transformer))
    shown = annotation->GetAnnotation();
  else if (const auto* note = dynamic_cast<TextAnnotationTransformer*>(transformer))
    shown = note->GetAnnotation();
  showProperties_(shown);
}

std::unique_ptr<Tools::Transformer> ViewAnnotationServices::BuildTransformerAt(const Math::Point& point, int page,
                                                                               bool markupTool) {
  auto allowed = [this](int operation) { return !host_ || host_->IsAllowed(operation); };
  if (auto note = Select(managers_.text.get(), point, page))
    return allowed(kEditNote) ? std::make_unique<TextAnnotationTransformer>(page, note) : nullptr;
  if (auto link = Select(managers_.link.get(), point, page))
    return allowed(kEditLink) ? std::make_unique<LinkAnnotationsTransformer>(page, link) : nullptr;
  if (auto stamp = Select(managers_.stamp.get(), point, page))
    return allowed(kEditStamp) ? std::make_unique<StampAnnotationsTransformer>(page, stamp) : nullptr;
  if (auto ink = Select(managers_.ink.get(), point, page))
    return allowed(kEditInk) ? std::make_unique<InkAnnotationsTransformer>(page, ink) : nullptr;
  if (auto shape = Select(managers_.shape.get(), point, page)) {
    if (!allowed(kEditShape)) return nullptr;
    if (markupTool) return std::make_unique<ShapeAnnotationsTransformer>(page, shape);
    return std::make_unique<PolylineAnnotationsTransformer>(page, shape);
  }
  return nullptr;
}

Tools::AnnotationServices::Mark ViewAnnotationServices::SelectMarkAt(const Math::Point& point, int page) {
  if (Select(managers_.textMarkup.get(), point, page)) return Mark::kTextMarkup;
  if (Select(managers_.caret.get(), point, page)) return Mark::kCaret;
  return Mark::kNone;
}

bool ViewAnnotationServices::OpenCommentAt(const Math::Point& point, int page) {
  const struct {
    GUIAnnotationsManager* manager;
    int permission;
  } families[] = {{managers_.text.get(), kEditComment},          {managers_.caret.get(), kEditComment},
                  {managers_.textMarkup.get(), kEditTextMarkup}, {managers_.stamp.get(), kEditComment},
                  {managers_.ink.get(), kEditComment},           {managers_.shape.get(), kEditComment}};
  for (const auto& family : families) {
    const auto hit = Select(family.manager, point, page);
    if (!hit) continue;
    auto* markup = dynamic_cast<GUIMarkupAnnotation*>(hit.get());
    if (markup && (!host_ || host_->AskAllowed(family.permission))) markup->OpenPopupForTyping(true);
    return true;
  }
  return false;
}

void ViewAnnotationServices::OpenNewCommentPopup(const Core::Annotation& annotation) {
  for (GUIAnnotationsManager* manager : {static_cast<GUIAnnotationsManager*>(managers_.text.get()),
                                         static_cast<GUIAnnotationsManager*>(managers_.textMarkup.get()),
                                         static_cast<GUIAnnotationsManager*>(managers_.stamp.get()),
                                         static_cast<GUIAnnotationsManager*>(managers_.ink.get()),
                                         static_cast<GUIAnnotationsManager*>(managers_.shape.get()),
                                         static_cast<GUIAnnotationsManager*>(managers_.caret.get())}) {
    const auto shown = manager ? manager->FindByCoreAnnotation(&annotation) : nullptr;
    if (auto* markup = dynamic_cast<GUIMarkupAnnotation*>(shown.get())) {
      markup->OpenPopupForTyping(false);
      return;
    }
  }
}

}  // namespace Annots
