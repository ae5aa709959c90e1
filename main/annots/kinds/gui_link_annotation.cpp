#include "main/annots/kinds/gui_link_annotation.h"

#include <algorithm>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/annotations/border_style.h"
#include "core/annots/markup/link_annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/actions/pdf_action.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/command/permissions/permission.h"
#include "main/controls/properties/property.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

// Modifying the document's content: the permission the link rows depend on.
constexpr int kModifyPermission = Command::Permission::kModifyContents;

Graphics::Rect<float> Bounds(const Math::Rectangle& r) {
  return Graphics::Rect<float>(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                               std::max(r.top, r.bottom));
}

}  // namespace

GUILinkAnnotation::GUILinkAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                     std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                     std::shared_ptr<GUIAnnotationHost> host)
    : GUIAnnotation(std::move(annotation)) {
  Bind(page, std::move(info), view, std::move(host));
}

Core::LinkAnnotation* GUILinkAnnotation::GetLink() const {
  return dynamic_cast<Core::LinkAnnotation*>(GetCoreAnnotation().get());
}

void GUILinkAnnotation::SetPageInfo(std::shared_ptr<View::PageInfo> info) {
  Core::Document* document = GetDocument();
  if (!document || !info) return;
  const int number = info->GetPageIndex();
  if (number < 0 || number >= document->GetPageCount()) return;
  SetPageBinding(dynamic_cast<Core::Page*>(document->GetPage(number)), std::move(info));
}

void GUILinkAnnotation::Draw(Graphics::RenderTarget& target) {
  if (DrawAppearance(target)) return;
  const Core::LinkAnnotation* link = GetLink();
  if (!link) return;
  const float width = link->GetBorderWidth();
  if (width == 0.0f) return;
  const auto& color = link->GetColor();
  // A link without colour strokes with a transparent brush: nothing shows.
  const auto brush = std::make_shared<Graphics::SolidBrush>(color ? color->GetRGB(0) | 0xFF000000u : 0u);
  Graphics::StrokeParameters stroke;
  stroke.lineCap = Graphics::LineCap::Flat;
  stroke.lineJoin = Graphics::LineJoin::Miter;
  stroke.miterLimit = 10.0f;
  const auto& style = link->GetBorderStyle();
  const int kind = style ? style->GetStyle() : Core::BorderStyle::kSolid;
  if (kind == Core::BorderStyle::kDashed) stroke.dashes = style->GetDashArray();
  const Graphics::Rect<float> rect = Bounds(link->GetRect());
  target.PushState();
  Graphics::Matrix transform;
  target.SetTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  if (kind == Core::BorderStyle::kUnderline)
    target.StrokeLine(Graphics::Point<float>(rect.left, rect.top), Graphics::Point<float>(rect.right, rect.top), brush,
                      width, stroke);
  else
    target.StrokeRectangle(rect, brush, width, stroke);
  target.PopState();
}

void GUILinkAnnotation::DrawHighlight(Graphics::RenderTarget& target) {
  const Core::LinkAnnotation* link = GetLink();
  if (!link) return;
  const Graphics::Rect<float> rect = Bounds(GetViewRect());
  switch (link->GetHighlightMode()) {
    case Core::LinkAnnotation::kInvert:
    case Core::LinkAnnotation::kPush: target.InvertRectangle(rect); break;
    case Core::LinkAnnotation::kOutline: {
      const float d = static_cast<float>(static_cast<int>(link->GetBorderWidth()));
      target.InvertRectangle(rect);
      target.InvertRectangle(Graphics::Rect<float>(rect.left + d, rect.top + d, rect.right - d, rect.bottom - d));
      break;
    }
    default: break;
  }
}

bool GUILinkAnnotation::Delete() {
  if (!GetCoreAnnotation() || !GetPage()) return false;
  auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&GetPage()->GetAnnotations());
  return annotations && annotations->RemoveLink(GetCoreAnnotation());
}

bool GUILinkAnnotation::ReadOnlyTest() const {
  if (!GetView() || !GetHost() || !GetHost()->HasController()) return true;
  if (!GetHost()->IsAllowed(kModifyPermission)) return true;
  return !GetView()->IsEditTool();
}

int GUILinkAnnotation::GetHighlightMode() const {
  const Core::LinkAnnotation* link = GetLink();
  return link ? link->GetHighlightMode() : 0;
}

void GUILinkAnnotation::SetHighlightMode(int mode) {
  if (Core::LinkAnnotation* link = GetLink()) link->SetHighlightMode(mode);
  HighlightChanged();
}

int GUILinkAnnotation::GetBorderWidth() const {
  const Core::LinkAnnotation* link = GetLink();
  return link ? static_cast<int>(link->GetBorderWidth()) : 0;
}

void GUILinkAnnotation::SetBorderWidth(int width) {
  if (Core::LinkAnnotation* link = GetLink())
    link->SetBorderWidth(static_cast<float>(std::min(width, kMaxBorderWidth)));
  if (GetView()) GetView()->Invalidate();
  BorderWidthChanged();
}

int GUILinkAnnotation::GetBorderStyle() const {
  const Core::LinkAnnotation* link = GetLink();
  return link && link->GetBorderStyle() ? link->GetBorderStyle()->GetStyle() : -1;
}

void GUILinkAnnotation::SetBorderStyle(int style) {
  Core::LinkAnnotation* link = GetLink();
  // A link without border style record has no style to change.
  if (!link || !link->GetBorderStyle()) return;
  link->GetBorderStyle()->SetStyle(style);
  // The record is the link's own: the next save writes it.
  link->Touch();
  if (GetView()) GetView()->Invalidate();
  BorderStyleChanged();
}

std::shared_ptr<Controls::Properties> GUILinkAnnotation::GetProperties() {
  auto properties = std::make_shared<Controls::Properties>();
  auto page = std::make_shared<Controls::PropertyList>();
  page->number = Controls::PropertyList::kProperties;
  properties->lists.push_back(page);
  const auto group = [&](const std::wstring& key) {
    auto made = std::make_shared<Controls::PropertyGroup>();
    made->name = Text(key);
    page->groups.push_back(made);
    return made;
  };
  using Self = GUILinkAnnotation;
  const auto readOnly = TestWeakly<Self>(&Self::ReadOnlyTest, true);
  const std::wstring linkName = Text(L"IDS_ANNOT_PROPERTIES_LINK");
  group(L"IDS_FORM_PROPERTIES_TYPE")
      ->AddProperty(Controls::MakeReadOnlyProperty<std::wstring>(Text(L"IDS_FORM_PROPERTIES_TYPE"),
                                                                 [linkName] { return linkName; }));

  const auto appearance = group(L"IDS_FORM_PROPERTIES_APPEARANCE");
  appearance->AddProperty(Controls::MakeGuardedProperty<unsigned long>(
      Text(L"IDS_ANNOT_PROPERTIES_COLOR"), ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed),
      ReadWeakly<Self>([](Self& self) { return self.GetColor(); }),
      WriteWeakly<unsigned long, Self>([](Self& self, const unsigned long& value) { self.SetColor(value); }),
      readOnly));
  std::map<int, std::wstring> highlights{{0, Text(L"IDS_FORM_PROPERTIES_NONE")},
                                         {1, Text(L"IDS_FORM_PROPERTIES_INVERT")},
                                         {2, Text(L"IDS_FORM_PROPERTIES_OUTLINE")},
                                         {3, Text(L"IDS_FORM_PROPERTIES_INSET")}};
  appearance->AddProperty(Controls::MakeGuardedProperty<Controls::EnumList>(
      Text(L"IDS_ANNOT_PROPERTIES_HLIGHT_ST"), ConnectWeakly<Self>(&Self::HighlightChanged),
      ReadWeakly<Self>([highlights](Self& self) {
        return Controls::EnumList{self.GetHighlightMode(), highlights};
      }),
      WriteWeakly<Controls::EnumList, Self>(
          [](Self& self, const Controls::EnumList& value) { self.SetHighlightMode(value.value); }),
      readOnly));
  appearance->AddProperty(Controls::MakeGuardedProperty<int>(
      Text(L"IDS_FORM_PROPERTIES_BORDER_WIDTH"), ConnectWeakly<Self>(&Self::BorderWidthChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetBorderWidth(); }),
      WriteWeakly<int, Self>([](Self& self, const int& value) { self.SetBorderWidth(value); }), readOnly));
  std::map<int, std::wstring> styles{{0, Text(L"IDS_FORM_PROPERTIES_SOLID")},
                                     {1, Text(L"IDS_FORM_PROPERTIES_DASHED")},
                                     {4, Text(L"IDS_ANNOT_PROPERTIES_UNDERLINE")}};
  appearance->AddProperty(Controls::MakeGuardedProperty<Controls::EnumList>(
      Text(L"IDS_FORM_PROPERTIES_BORDER_STYLE"), ConnectWeakly<Self>(&Self::BorderStyleChanged),
      ReadWeakly<Self>([styles](Self& self) {
        return Controls::EnumList{self.GetBorderStyle(), styles};
      }),
      WriteWeakly<Controls::EnumList, Self>(
          [](Self& self, const Controls::EnumList& value) { self.SetBorderStyle(value.value); }),
      readOnly));

  const std::wstring actionCaption = Text(L"ID_FORM_PROPERTIES_EVENT_ACTION");
  group(L"IDS_ANNOT_PROPERTIES_LINK_EVENTS")
      ->AddProperty(Controls::MakeGuardedProperty<Controls::EventDialog>(
          actionCaption, ConnectWeakly<Self>(&Self::ActionChanged), ReadWeakly<Self>([actionCaption](Self& self) {
            Controls::EventDialog value{actionCaption, std::make_shared<std::vector<std::wstring>>(), nullptr};
            const Core::LinkAnnotation* link = self.GetLink();
            if (link && link->GetActions()) {
              value.tree = link->GetActions();
              for (const auto& action : link->GetActions()->GetActions())
                if (action) value.actions->push_back(action->GetDisplayName());
            }
            return value;
          }),
          // The dialog edits the action tree in place: the setter only tells the rows.
          WriteWeakly<Controls::EventDialog, Self>([](Self& self, const Controls::EventDialog&) {
            if (Core::LinkAnnotation* link = self.GetLink()) link->Touch();
            self.ActionChanged();
          }),
          readOnly));
  return properties;
}

}  // namespace Annots
