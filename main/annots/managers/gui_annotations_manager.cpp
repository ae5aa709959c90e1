#include "main/annots/managers/gui_annotations_manager.h"

#include "main/annots/widgets/gui_signature_widget_annotation.h"

#include <algorithm>
#include <deque>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/document/history/rollable_action.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/kinds/gui_markup_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

GUIAnnotationsManager::GUIAnnotationsManager(std::shared_ptr<GUIAnnotationHost> host) : host_(std::move(host)) {}

GUIAnnotationsManager::~GUIAnnotationsManager() = default;

void GUIAnnotationsManager::Reset(bool drop) {
  if (drop) {
    objects_.clear();
    builtPages_.clear();
    current_ = nullptr;
    return;
  }
  for (const auto& object : objects_) object->SetNeedsRebuild(true);
}

void GUIAnnotationsManager::Rebuild(View::BaseDocumentView& view) {
  BuildForVisiblePages(view.GetPageManager(), view);
  UpdatePageInfos(view.GetPageManager());
}

void GUIAnnotationsManager::BuildForVisiblePages(View::PageManager& pages, View::BaseDocumentView& view) {
  Core::Document* document = host_ ? host_->GetDocument() : nullptr;
  if (!document) return;
  HideAll();
  for (const int number : pages.GetVisiblePageIndices()) {
    if (number < 0 || number >= document->GetPageCount()) continue;
    auto* page = dynamic_cast<Core::Page*>(document->GetPage(number));
    const auto info = pages.GetVisiblePage(number);
    if (!page || !info) continue;
    page->LoadAnnotations();
    const auto* annotations = dynamic_cast<const Core::AnnotationsManager*>(&page->GetAnnotations());
    if (!annotations) continue;
    const CoreList family = FamilyOf(*annotations);
    if (builtPages_.count(number)) {
      if (!IsStale(number, family)) {
        ShowPage(number);
        continue;
      }
      DropPage(number);
    }
    builtPages_.insert(number);
    for (const auto& annotation : family) {
      if (!annotation) continue;
      try {
        if (Object object = Make(annotation, *page, info, view)) objects_.push_back(std::move(object));
      } catch (const Core::CCore_Exception&) {
        // This annotation gets no object; the others of the page do.
      }
    }
    ShowPage(number);
  }
}

bool GUIAnnotationsManager::IsStale(int page, const CoreList& family) const {
  std::set<const Core::Annotation*> current;
  for (const auto& annotation : family) current.insert(annotation.get());
  for (const auto& object : objects_)
    if (object->GetPageNumber() == page && !current.count(object->GetCoreAnnotation().get())) return true;
  return false;
}

void GUIAnnotationsManager::DropPage(int page) {
  std::erase_if(objects_, [page](const Object& object) { return object->GetPageNumber() == page; });
  Forget();
}

void GUIAnnotationsManager::Forget() {
  if (current_ &&
      std::none_of(objects_.begin(), objects_.end(), [this](const Object& object) { return object.get() == current_; }))
    current_ = nullptr;
}

void GUIAnnotationsManager::UpdatePageInfos(View::PageManager& pages) {
  std::set<int> placed;
  for (const int number : pages.GetVisiblePageIndices()) {
    const auto info = pages.GetVisiblePage(number);
    if (!info) continue;
    placed.insert(number);
    for (const auto& object : objects_)
      if (object->IsShown() && object->GetPageNumber() == number && object->NeedsRebuild()) object->SetPageInfo(info);
  }
  for (const auto& object : objects_) {
    const int number = object->GetPageNumber();
    if (!placed.count(number)) object->SetPageInfo(std::make_shared<View::PageInfo>(number, Math::Rectangle()));
  }
}

void GUIAnnotationsManager::Draw(Graphics::RenderTarget& target, View::BaseDocumentView&) { Draw(target); }

void GUIAnnotationsManager::Draw(Graphics::RenderTarget& target) {
  for (const auto& object : objects_)
    if (object->IsShown() && !object->IsDeleted()) object->Draw(target);
}

void GUIAnnotationsManager::Add(Object object) {
  if (!object || !object->GetView()) return;
  objects_.push_back(object);
  auto action = std::make_unique<Core::CAdd_Annotation_Action>(1, object->GetPageNumber(), object->GetCoreAnnotation(),
                                                               MakePaneRefresh(*object));
  if (Core::Document* document = object->GetDocument()) {
    object->GetHost()->RecordEdit(*document, std::move(action));
    if (object->GetPage()) object->GetPage()->SetModified(true);
  }
}

bool GUIAnnotationsManager::AddNew(const std::shared_ptr<Core::Annotation>& annotation, int number,
                                   View::BaseDocumentView& view) {
  Core::Document* document = host_ ? host_->GetDocument() : nullptr;
  if (!annotation || !document || number < 0 || number >= document->GetPageCount()) return false;
  auto* page = dynamic_cast<Core::Page*>(document->GetPage(number));
  if (!page) return false;
  page->LoadAnnotations();
  auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&page->GetAnnotations());
  if (!annotations) return false;
  if (annotation->GetKind() == Core::Annotation::kLink)
    annotations->AddLink(annotation);
  else
    annotations->AddMarkup(annotation);
  Object object;
  if (builtPages_.count(number)) {
    auto info = view.GetPageManager().GetVisiblePage(number);
    if (!info) info = std::make_shared<View::PageInfo>(number, Math::Rectangle());
    try {
      object = Make(annotation, *page, info, view);
    } catch (const Core::CCore_Exception&) {
      object = nullptr;
    }
    if (object) objects_.push_back(object);
  } else {
    // The page's objects were never built: building them now brings the new one too.
    Rebuild(view);
    object = FindByCoreAnnotation(annotation.get());
  }
  std::function<void()> refresh;
  if (object) {
    object->SetShown(true);
    refresh = MakePaneRefresh(*object);
  } else {
    const std::weak_ptr<GUIAnnotationHost> weak = host_;
    refresh = [weak] {
      if (const auto host = weak.lock()) host->RefreshCommentsPane();
    };
  }
  host_->RecordEdit(*document,
                    std::make_unique<Core::CAdd_Annotation_Action>(1, number, annotation, std::move(refresh)));
  page->SetModified(true);
  document->OnModified();
  return true;
}

GUIAnnotation* GUIAnnotationsManager::HitTest(const Math::Point& point, int page) {
  for (const auto& object : objects_)
    if (object->IsShown() && !object->IsDeleted() && object->GetPageNumber() == page && object->HitTest(point))
      return object.get();
  return nullptr;
}

GUIAnnotationsManager::Object GUIAnnotationsManager::FindByCoreAnnotation(const Core::Annotation* annotation) const {
  for (const auto& object : objects_)
    if (object->GetCoreAnnotation().get() == annotation) return object;
  return nullptr;
}

bool GUIAnnotationsManager::ShowPage(int page) {
  bool any = false;
  for (const auto& object : objects_) {
    if (object->GetPageNumber() != page) continue;
    object->SetShown(true);
    any = true;
  }
  return any;
}

void GUIAnnotationsManager::HideAll() {
  for (const auto& object : objects_) object->SetShown(false);
}

GUIAnnotation* GUIAnnotationsManager::GetTransformingAnnotation() const {
  for (const auto& object : objects_)
    if (object->IsShown() && !object->IsDeleted() && object->IsTransforming()) return object.get();
  return nullptr;
}

void GUIAnnotationsManager::ClearTransforming() {
  for (const auto& object : objects_) object->SetTransforming(false);
}

bool GUIAnnotationsManager::DeleteCurrent() {
  if (!current_ || !current_->GetView() || !current_->GetDocument()) return false;
  if (!Delete(current_)) return false;
  current_ = nullptr;
  return true;
}

void GUIAnnotationsManager::ToggleCurrentPopup() {
  if (current_) current_->TogglePopup();
}

void GUIAnnotationsManager::SetViewActive(bool active) {
  for (const auto& object : objects_)
    if (auto* markup = dynamic_cast<GUIMarkupAnnotation*>(object.get())) markup->SetViewActive(active);
}

std::function<void()> GUIAnnotationsManager::MakePaneRefresh(const GUIAnnotation& object) const {
  const std::weak_ptr<GUIAnnotationHost> weak = host_;
  if (dynamic_cast<const GUIMarkupAnnotation*>(&object))
    return [weak] {
      if (const auto host = weak.lock()) host->RefreshCommentsPane();
    };
  if (dynamic_cast<const GUILinkAnnotation*>(&object))
    return [weak] {
      if (const auto host = weak.lock()) host->RefreshLinksPane();
    };
  if (dynamic_cast<const GUISignatureWidgetAnnotation*>(&object))
    return [weak] {
      if (const auto host = weak.lock()) host->RefreshSignaturesPane();
    };
  return {};
}

bool GUIAnnotationsManager::DeleteInGroup(GUIAnnotation* object, Core::MultipleAction& group) {
  if (!object || !object->GetView()) return false;
  if (!object->Delete()) return false;
  group.Add(std::make_unique<Core::CDelete_Annotation_Action>(1, object->GetPageNumber(), object->GetCoreAnnotation(),
                                                              MakePaneRefresh(*object)));
  if (object->GetPage()) object->GetPage()->SetModified(true);
  return true;
}

std::vector<std::shared_ptr<Core::Annotation>> GUIAnnotationsManager::Partners(GUIAnnotation& object) const {
  std::vector<std::shared_ptr<Core::Annotation>> partners;
  auto* markup = dynamic_cast<Core::MarkupAnnotation*>(object.GetCoreAnnotation().get());
  if (!markup) return partners;
  std::set<const Core::Annotation*> seen{markup};
  std::deque<Core::MarkupAnnotation*> pending{markup};
  const auto take = [&](const std::shared_ptr<Core::Annotation>& annotation) {
    auto* other = dynamic_cast<Core::MarkupAnnotation*>(annotation.get());
    if (!other || other->IsDeleted() || !seen.insert(other).second) return;
    partners.push_back(annotation);
    pending.push_back(other);
  };
  // A group is one comment: its root and members go together.
  if (object.GetPage()) {
    const auto* annotations = dynamic_cast<const Core::AnnotationsManager*>(&object.GetPage()->GetAnnotations());
    const Core::MarkupAnnotation& root = markup->GetGroupRoot();
    if (annotations) {
      for (const auto& annotation : annotations->GetMarkups()) {
        const auto* other = dynamic_cast<const Core::MarkupAnnotation*>(annotation.get());
        if (other && other != markup && &other->GetGroupRoot() == &root) take(annotation);
      }
    }
  }
  // Replies, and the replies to them; never the annotation a reply answers.
  while (!pending.empty()) {
    Core::MarkupAnnotation* current = pending.front();
    pending.pop_front();
    for (const auto& reply : current->GetReplies()) take(reply);
  }
  return partners;
}

bool GUIAnnotationsManager::DeleteCore(const std::shared_ptr<Core::Annotation>& annotation, GUIAnnotation& beside,
                                       Core::MultipleAction& group) {
  if (host_) {
    if (const auto object = host_->FindGUIAnnotation(annotation.get()))
      if (DeleteInGroup(object.get(), group)) return true;
  }
  // Not on screen: marked through the page it shares with the comment it goes with.
  auto* annotations =
      beside.GetPage() ? dynamic_cast<Core::AnnotationsManager*>(&beside.GetPage()->GetAnnotations()) : nullptr;
  if (!annotations || !annotations->RemoveMarkup(annotation)) return false;
  group.Add(std::make_unique<Core::CDelete_Annotation_Action>(1, beside.GetPageNumber(), annotation,
                                                              MakePaneRefresh(beside)));
  return true;
}

bool GUIAnnotationsManager::Delete(GUIAnnotation* object) { return Delete(object, nullptr); }

bool GUIAnnotationsManager::Delete(GUIAnnotation* object, Core::MultipleAction* into) {
  if (!object || !object->GetView()) return false;
  Core::Document* document = object->GetDocument();
  if (!document) return false;
  // Gathered before anything is marked: the group's root is found through live annotations.
  const auto partners = Partners(*object);
  auto group = std::make_unique<Core::MultipleAction>();
  if (!DeleteInGroup(object, *group)) return false;
  for (const auto& partner : partners) DeleteCore(partner, *object, *group);
  if (into) {
    into->Add(std::move(group));
  } else {
    object->GetHost()->RecordEdit(*document, std::move(group));
  }
  if (object->GetPage()) object->GetPage()->SetModified(true);
  document->OnModified();
  object->GetView()->Invalidate();
  return true;
}

}  // namespace Annots
