#include "main/annots/kinds/gui_text_annotation.h"

#include "core/annots/annotations/annotation.h"
#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/view/layout/page_info.h"

namespace Annots {

namespace {

[[noreturn]] void Refuse(const char* message) {
  KELO_CORE_THROW(Core::CAnnotations_Exception, Core::AnnotationError::MissingPageView,
                  "GUITextAnnotation::GUITextAnnotation", message);
}

}  // namespace

GUITextAnnotation::GUITextAnnotation(std::shared_ptr<Core::Annotation> annotation, std::shared_ptr<View::PageInfo> info,
                                     View::BaseDocumentView* view, std::shared_ptr<GUIAnnotationHost> host)
    : GUIMarkupAnnotation(std::move(annotation), nullptr, info, view, host) {
  if (!info) Refuse("Page view is missing");
  Core::Document* document = host ? host->GetDocument() : nullptr;
  if (!document) Refuse("Doc is missing");
  const int number = info->GetPageIndex();
  auto* page =
      number >= 0 && number < document->GetPageCount() ? dynamic_cast<Core::Page*>(document->GetPage(number)) : nullptr;
  if (!page) Refuse("Page is missing");
  SetPageBinding(page, std::move(info));
}

void GUITextAnnotation::Draw(Graphics::RenderTarget& target) {
  if (!GetPage()) return;
  GetCoreAnnotation()->SetAppearanceMode(IsTransforming() ? Core::Annotation::kDown : Core::Annotation::kNormal);
  DrawAppearance(target);
  DrawCallout(target);
}

Math::IntegerPoint GUITextAnnotation::GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                                       const Math::IntegerPoint&, const Math::IntegerPoint&) const {
  return {static_cast<int>((to.x - from.x) * 0.5 + from.x), static_cast<int>((to.y - from.y) * 0.5 + from.y)};
}

}  // namespace Annots
