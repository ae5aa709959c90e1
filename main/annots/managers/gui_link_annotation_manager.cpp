#include "main/annots/managers/gui_link_annotation_manager.h"

#include "common/text_conversion.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/link_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/actions/pdf_action_uri.h"
#include "core/objects/model/pdf_objects.h"
#include "main/annots/kinds/gui_link_annotation.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/view/window/document_view.h"

namespace Annots {

GUILinkAnnotationManager::GUILinkAnnotationManager(std::shared_ptr<GUIAnnotationHost> host)
    : GUIAnnotationsManager(std::move(host)) {}

GUIAnnotationsManager::Object GUILinkAnnotationManager::Make(const std::shared_ptr<Core::Annotation>& annotation,
                                                             Core::Page& page,
                                                             const std::shared_ptr<View::PageInfo>& info,
                                                             View::BaseDocumentView& view) {
  return std::make_shared<GUILinkAnnotation>(annotation, &page, info, &view, GetHost());
}

GUIAnnotationsManager::CoreList GUILinkAnnotationManager::FamilyOf(const Core::AnnotationsManager& annotations) const {
  return annotations.GetLinks();
}

void GUILinkAnnotationManager::Reset(bool drop) {
  // Both point into the list that a drop empties.
  if (drop) pressed_ = hovered_ = nullptr;
  GUIAnnotationsManager::Reset(drop);
}

void GUILinkAnnotationManager::Forget() {
  GUIAnnotationsManager::Forget();
  const auto listed = [this](const GUILinkAnnotation* link) {
    for (const auto& object : GetObjects())
      if (object.get() == link) return true;
    return false;
  };
  if (pressed_ && !listed(pressed_)) pressed_ = nullptr;
  if (hovered_ && !listed(hovered_)) hovered_ = nullptr;
}

void GUILinkAnnotationManager::Draw(Graphics::RenderTarget& target) {
  GUIAnnotationsManager::Draw(target);
  if (pressed_ && pressed_->IsShown() && !pressed_->IsDeleted()) pressed_->DrawHighlight(target);
}

GUIAnnotation* GUILinkAnnotationManager::HitTest(const Math::Point& point, int page) {
  GUIAnnotation* hit = GUIAnnotationsManager::HitTest(point, page);
  if (hit) hovered_ = static_cast<GUILinkAnnotation*>(hit);
  return hit;
}

int GUILinkAnnotationManager::OnButtonDown(const Math::Point& point, int page) {
  auto* hit = static_cast<GUILinkAnnotation*>(HitTest(point, page));
  if (!hit || hit == pressed_) return -1;
  pressed_ = hit;
  return kPressedLinkCursor;
}

int GUILinkAnnotationManager::OnButtonUp(const Math::Point& point, int page) {
  GUILinkAnnotation* pressed = pressed_;
  pressed_ = nullptr;
  if (!pressed || HitTest(point, page) != pressed) return -1;
  const Core::LinkAnnotation* link = pressed->GetLink();
  View::BaseDocumentView* view = pressed->GetView();
  if (link && GetHost()) {
    if (link->GetActions() && link->GetActions()->GetRootAction())
      GetHost()->RunActions(*link->GetActions());
    else if (link->GetDestination())
      GetHost()->GoToDestination(*link->GetDestination());
  }
  if (view) view->Relayout();
  return kArrowCursor;
}

int GUILinkAnnotationManager::OnMouseMove(const Math::Point& point, int page, bool leftDown) {
  if (leftDown) return HitTest(point, page) == pressed_ && pressed_ ? kPressedLinkCursor : kLinkCursor;
  auto* hit = static_cast<GUILinkAnnotation*>(HitTest(point, page));
  if (!hit) return -1;
  auto* view = dynamic_cast<View::DocumentView*>(hit->GetView());
  const Core::LinkAnnotation* link = hit->GetLink();
  const auto root = link && link->GetActions() ? link->GetActions()->GetRootAction() : nullptr;
  if (const auto* uri = dynamic_cast<const Core::PDFActionURI*>(root.get()); uri && view && !view->IsToolTipVisible()) {
    const auto info = hit->GetPageInfo();
    const Math::Point at = info ? view->PageToView(*info, point, true) : Math::Point();
    view->ShowToolTip(GetHoveredLinkViewRect(), at, Common::AnsiToWide(uri->GetURI()), std::wstring(), kTipDelay);
  }
  return kLinkCursor;
}

Math::Rectangle GUILinkAnnotationManager::GetHoveredLinkViewRect() const {
  return hovered_ ? hovered_->GetViewRect() : Math::Rectangle();
}

}  // namespace Annots
