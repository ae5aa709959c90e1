#include "main/annots/kinds/gui_markup_annotation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/annots/annotation_actions/annotation_deleted_flag_action.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/markup/markup_annotation.h"
#include "core/annots/markup/open_popup_annotation_action.h"
#include "core/annots/markup/popup_annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/document/document/document.h"
#include "core/document/history/rollable_action.h"
#include "core/objects/model/pdf_date.h"
#include "core/page/page/page.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/popup_notes/popup_note_pool.h"
#include "main/controls/properties/property.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/base_document_view.h"

namespace Annots {

namespace {

constexpr std::uint32_t kDefaultCalloutColor = 0xB2FFC768;

int RoundHalfAway(float value) {
  return static_cast<int>(value >= 0 ? std::floor(value + 0.5f) : std::ceil(value - 0.5f));
}

}  // namespace

GUIMarkupAnnotation::GUIMarkupAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                         std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                         std::shared_ptr<GUIAnnotationHost> host)
    : GUIAnnotation(std::move(annotation)) {
  pool_ = host ? host->GetPopupPool() : nullptr;
  Bind(page, std::move(info), view, std::move(host));
  UpdateCalloutColor();
}

GUIMarkupAnnotation::~GUIMarkupAnnotation() { CloseWindow(); }

Core::MarkupAnnotation* GUIMarkupAnnotation::GetMarkup() const {
  return dynamic_cast<Core::MarkupAnnotation*>(GetCoreAnnotation().get());
}

std::shared_ptr<Core::PopupAnnotation> GUIMarkupAnnotation::GetPopup() const {
  const Core::MarkupAnnotation* markup = GetMarkup();
  return markup ? markup->GetPopup() : nullptr;
}

void GUIMarkupAnnotation::NotifyDocument() {
  if (Core::Document* document = GetDocument()) document->OnModified();
}

void GUIMarkupAnnotation::OpenWindow() {
  if (!pool_ || window_) return;
  window_ = pool_->Acquire();
  if (!window_) return;
  window_->Attach(*this);
  window_->RequestAutoPlacement();
  window_->UpdatePlacement();
}

void GUIMarkupAnnotation::CloseWindow() {
  if (!window_) return;
  // Placed once more, the window hides itself: its pop-up is closed or its comment deleted.
  window_->UpdatePlacement();
  window_->Detach();
  if (pool_) pool_->Release(window_);
  window_.reset();
}

void GUIMarkupAnnotation::SetPageInfo(std::shared_ptr<View::PageInfo> info) {
  SetPageBinding(GetPage(), std::move(info));
  if (window_) {
    window_->UpdatePlacement();
    return;
  }
  const auto popup = GetPopup();
  if (!popup || !popup->IsOpen() || IsDeleted()) return;
  UpdateCalloutColor();
  // An open pop-up gets its window back without an undo step, unless the thread's root shows it.
  const Core::MarkupAnnotation* markup = GetMarkup();
  const auto parent = markup ? markup->GetReplyParent() : nullptr;
  if (parent && GetHost() && GetHost()->FindGUIAnnotation(parent.get())) return;
  OpenWindow();
}

bool GUIMarkupAnnotation::DrawAppearance(Graphics::RenderTarget& target) {
  if (!IsShown() || !GetCoreAnnotation()) return false;
  target.PushState();
  Graphics::Matrix transform;
  target.MultiplyTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
  Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
  GetCoreAnnotation()->DrawIfVisible(context, GetView() && GetView()->IsEditTool());
  target.PopState();
  return true;
}

void GUIMarkupAnnotation::Draw(Graphics::RenderTarget& target) {
  DrawAppearance(target);
  DrawCallout(target);
}

bool GUIMarkupAnnotation::Delete() {
  if (!GetCoreAnnotation() || !GetPage()) return false;
  auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&GetPage()->GetAnnotations());
  if (!annotations) return false;
  const bool removed = annotations->RemoveMarkup(GetCoreAnnotation());
  CloseWindow();
  return removed;
}

void GUIMarkupAnnotation::SetColor(unsigned long color) {
  GUIAnnotation::SetColor(color);
  UpdateCalloutColor();
  if (window_) window_->SetColor(color);
  NotifyDocument();
}

void GUIMarkupAnnotation::SetOpacity(int percent) {
  Core::MarkupAnnotation* markup = GetMarkup();
  if (!markup) return;
  const float value = percent > 100 ? 1.0f : percent < 0 ? 0.0f : static_cast<float>(percent) / 100.0f;
  markup->SetOpacity(value);
  markup->UpdateAppearance();
  NotifyDocument();
  if (GetView()) GetView()->Invalidate();
  OpacityChanged();
}

int GUIMarkupAnnotation::GetOpacity() const {
  const Core::MarkupAnnotation* markup = GetMarkup();
  return markup ? RoundHalfAway(markup->GetOpacity() * 100.0f) : 0;
}

std::wstring GUIMarkupAnnotation::GetAuthor() const {
  const Core::MarkupAnnotation* markup = GetMarkup();
  return markup ? markup->GetAuthor() : std::wstring();
}

void GUIMarkupAnnotation::SetAuthor(const std::wstring& author) {
  Core::MarkupAnnotation* markup = GetMarkup();
  if (!markup) return;
  markup->SetAuthor(author);
  NotifyDocument();
  AuthorChanged();
}

std::wstring GUIMarkupAnnotation::GetSubject() const {
  const Core::MarkupAnnotation* markup = GetMarkup();
  return markup ? markup->GetSubject() : std::wstring();
}

void GUIMarkupAnnotation::SetSubject(const std::wstring& subject) {
  Core::MarkupAnnotation* markup = GetMarkup();
  if (!markup) return;
  markup->SetSubject(subject);
  NotifyDocument();
  SubjectChanged();
}

std::wstring GUIMarkupAnnotation::GetCreatedText() const {
  const Core::MarkupAnnotation* markup = GetMarkup();
  const auto date = markup ? markup->GetCreationDate() : nullptr;
  // The comment stays without a date: "now" is only shown.
  return date ? date->ToDisplayString() : Core::Annotation::CurrentDate()->ToDisplayString();
}

void GUIMarkupAnnotation::UpdateCalloutColor() {
  const Core::MarkupAnnotation* markup = GetMarkup();
  const auto color = markup ? markup->GetColor() : nullptr;
  calloutColor_ = Graphics::Color(color ? 0x7F000000u | (color->GetRGB(0) & 0xFFFFFFu) : kDefaultCalloutColor);
}

Math::IntegerPoint GUIMarkupAnnotation::GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                                         const Math::IntegerPoint& popupFrom,
                                                         const Math::IntegerPoint& popupTo) const {
  const int cx = static_cast<int>((popupTo.x - popupFrom.x) * 0.5 + popupFrom.x);
  const int cy = static_cast<int>((popupTo.y - popupFrom.y) * 0.5 + popupFrom.y);
  const int xm = static_cast<int>((to.x - from.x) * 0.5 + from.x);
  const int ym = static_cast<int>((to.y - from.y) * 0.5 + from.y);
  const Math::IntegerPoint candidates[] = {{from.x, from.y}, {to.x, to.y}, {from.x, to.y}, {to.x, from.y},
                                           {from.x, ym},     {to.x, ym},   {xm, from.y},   {xm, to.y}};
  Math::IntegerPoint best = candidates[0];
  double bestDistance = std::numeric_limits<double>::max();
  for (const auto& candidate : candidates) {
    const double distance = std::hypot(static_cast<double>(candidate.x - cx), static_cast<double>(candidate.y - cy));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

bool GUIMarkupAnnotation::IsCalloutShown() const {
  const auto popup = GetPopup();
  return window_ && popup && popup->IsOpen() && IsTransforming() && !window_->IsOffArea() && IsViewActive();
}

void GUIMarkupAnnotation::DrawCallout(Graphics::RenderTarget& target) {
  if (!IsCalloutShown()) return;
  const Math::Matrix matrix = PageToView(false);
  Math::Rectangle own = GetRect();
  Math::Rectangle box = GetPopup()->GetRect();
  matrix.TransformRectangle(own);
  matrix.TransformRectangle(box);
  const auto snap = [](const Math::Rectangle& r, Math::IntegerPoint& a, Math::IntegerPoint& b) {
    a = {RoundHalfAway(r.left), static_cast<int>(std::ceil(r.bottom))};
    b = {RoundHalfAway(r.right), static_cast<int>(std::ceil(r.top))};
  };
  Math::IntegerPoint a0, a1, p0, p1;
  snap(own, a0, a1);
  snap(box, p0, p1);
  FillCalloutTriangle(target, a0, a1, p0, p1);
}

void GUIMarkupAnnotation::DrawPageCallout(Graphics::RenderTarget& target, const Math::Rectangle& own, bool frame) {
  if (!IsCalloutShown()) return;
  const Math::Rectangle box = GetPopup()->GetRect();
  const Math::IntegerPoint a0{RoundHalfAway(own.left), RoundHalfAway(own.bottom)};
  const Math::IntegerPoint a1{RoundHalfAway(own.right), RoundHalfAway(own.top)};
  const Math::IntegerPoint p0{RoundHalfAway(box.left), RoundHalfAway(box.bottom)};
  const Math::IntegerPoint p1{RoundHalfAway(box.right), RoundHalfAway(box.top)};
  FillCalloutTriangle(target, a0, a1, p0, p1);
  if (frame) DrawCalloutFrame(target, own);
}

void GUIMarkupAnnotation::DrawCalloutFrame(Graphics::RenderTarget& target, const Math::Rectangle& own) {
  const Graphics::Rect<float> rect(static_cast<float>(RoundHalfAway(std::min(own.left, own.right))),
                                   static_cast<float>(RoundHalfAway(std::min(own.top, own.bottom))),
                                   static_cast<float>(RoundHalfAway(std::max(own.left, own.right))),
                                   static_cast<float>(RoundHalfAway(std::max(own.top, own.bottom))));
  Graphics::StrokeParameters stroke;
  stroke.miterLimit = 10.0f;
  target.StrokeRectangle(rect, std::make_shared<Graphics::SolidBrush>(calloutColor_), 1.0f, stroke);
}

void GUIMarkupAnnotation::FillCalloutTriangle(Graphics::RenderTarget& target, const Math::IntegerPoint& a0,
                                              const Math::IntegerPoint& a1, const Math::IntegerPoint& p0,
                                              const Math::IntegerPoint& p1) {
  const Math::IntegerPoint anchor = GetCalloutAnchor(a0, a1, p0, p1);
  // The side of the pop-up seen under the widest angle from the anchor closes the triangle.
  const Math::IntegerPoint c00{p0.x, p0.y}, c01{p0.x, p1.y}, c11{p1.x, p1.y}, c10{p1.x, p0.y};
  const auto angle = [&](const Math::IntegerPoint& u, const Math::IntegerPoint& v) {
    const double ux = u.x - anchor.x, uy = u.y - anchor.y, vx = v.x - anchor.x, vy = v.y - anchor.y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    return lengths > 0 ? std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0)) : -1.0;
  };
  struct Side {
    Math::IntegerPoint first, second;
    double angle;
  } sides[] = {{c01, c11, angle(c01, c11)},
               {c01, c00, angle(c01, c00)},
               {c00, c10, angle(c00, c10)},
               {c10, c11, angle(c10, c11)}};
  const int x = anchor.x, y = anchor.y;
  const int x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x), y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
  // Beyond a corner only the two sides meeting there count.
  const auto keep = [&](int a, int b) {
    for (int i = 0; i < 4; ++i)
      if (i != a && i != b) sides[i].angle = 0;
  };
  if (x > x1 && y > y1) keep(0, 3);
  if (x < x0 && y > y1) keep(0, 1);
  if (x > x1 && y < y0) keep(2, 3);
  if (x < x0 && y < y0) keep(1, 2);
  const Side* chosen = nullptr;
  for (const Side& side : sides)
    if (side.angle >= 0 && (!chosen || side.angle > chosen->angle)) chosen = &side;
  if (!chosen) return;
  auto geometry = std::make_shared<Graphics::Geometry>();
  geometry->SetFillRule(Graphics::FillRule::NonZero);
  geometry->BeginFigure(Graphics::Point<float>(static_cast<float>(x), static_cast<float>(y)));
  geometry->LineTo(Graphics::Point<float>(static_cast<float>(chosen->first.x), static_cast<float>(chosen->first.y)));
  geometry->LineTo(Graphics::Point<float>(static_cast<float>(chosen->second.x), static_cast<float>(chosen->second.y)));
  geometry->EndFigureClose();
  target.FillGeometry(geometry, std::make_shared<Graphics::SolidBrush>(calloutColor_));
}

GUIMarkupAnnotation* GUIMarkupAnnotation::WindowOwner() {
  GUIMarkupAnnotation* owner = this;
  // A visited set: a damaged file's reply chain may loop.
  std::unordered_set<const GUIMarkupAnnotation*> seen{this};
  while (GetHost()) {
    const Core::MarkupAnnotation* markup = owner->GetMarkup();
    const auto parent = markup ? markup->GetReplyParent() : nullptr;
    if (!parent || parent->IsDeleted()) break;
    const auto root = std::dynamic_pointer_cast<GUIMarkupAnnotation>(GetHost()->FindGUIAnnotation(parent.get()));
    if (!root || !seen.insert(root.get()).second) break;
    owner = root.get();
  }
  return owner;
}

void GUIMarkupAnnotation::TogglePopupWindow() {
  // The root of the thread owns the window.
  if (GetMarkup()) WindowOwner()->ToggleOwnWindow();
}

void GUIMarkupAnnotation::ToggleOwnWindow() {
  const auto popup = GetPopup();
  std::unique_ptr<Core::RollableAction> step;
  if (popup && !popup->IsOpen()) {
    UpdateCalloutColor();
    popup->SetOpen(true);
    OpenWindow();
    step = std::make_unique<Core::COpen_Popup_Annotation_Action>(1, GetPageNumber(), popup, false);
  } else {
    if (popup) popup->SetOpen(false);
    CloseWindow();
    if (popup) step = std::make_unique<Core::COpen_Popup_Annotation_Action>(1, GetPageNumber(), popup, true);
  }
  if (step) {
    if (Core::Document* document = GetDocument()) {
      GetHost()->RecordEdit(*document, std::move(step));
      if (GetPage()) GetPage()->SetModified(true);
      document->OnModified();
    }
  }
  if (GetView()) GetView()->Invalidate();
}

void GUIMarkupAnnotation::OpenPopupForTyping(bool ownStep) {
  if (GetMarkup()) WindowOwner()->OpenOwnWindowForTyping(ownStep);
}

void GUIMarkupAnnotation::OpenOwnWindowForTyping(bool ownStep) {
  const auto popup = GetPopup();
  if (!popup) return;
  if (!popup->IsOpen() && ownStep) {
    ToggleOwnWindow();
  } else if (!popup->IsOpen()) {
    UpdateCalloutColor();
    popup->SetOpen(true);
    OpenWindow();
    if (GetPage()) GetPage()->SetModified(true);
    NotifyDocument();
    if (GetView()) GetView()->Invalidate();
  } else {
    OpenWindow();
  }
  if (window_) window_->FocusText();
}

std::shared_ptr<Controls::Properties> GUIMarkupAnnotation::BuildProperties() {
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
  group(L"IDS_FORM_PROPERTIES_TYPE");
  const auto info = group(L"IDS_ANNOT_PROPERTIES_INFO");
  const auto appearance = group(L"IDS_FORM_PROPERTIES_APPEARANCE");
  const auto modify = group(L"IDS_ANNOT_PROPERTIES_MODIFY");
  using Self = GUIMarkupAnnotation;
  info->AddProperty(Controls::MakeProperty<std::wstring>(
      Text(L"IDS_ANNOT_PROPERTIES_AUTHOR"), ConnectWeakly<Self>(&Self::AuthorChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetAuthor(); }),
      WriteWeakly<std::wstring, Self>([](Self& self, const std::wstring& value) { self.SetAuthor(value); })));
  info->AddProperty(Controls::MakeProperty<std::wstring>(
      Text(L"IDS_ANNOT_PROPERTIES_SUBJECT"), ConnectWeakly<Self>(&Self::SubjectChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetSubject(); }),
      WriteWeakly<std::wstring, Self>([](Self& self, const std::wstring& value) { self.SetSubject(value); })));
  appearance->AddProperty(Controls::MakeProperty<int>(
      Text(L"IDS_ANNOT_PROPERTIES_OPACITY"), ConnectWeakly<Self>(&Self::OpacityChanged),
      ReadWeakly<Self>([](Self& self) { return self.GetOpacity(); }),
      WriteWeakly<int, Self>([](Self& self, const int& value) { self.SetOpacity(value); })));
  appearance->AddProperty(Controls::MakeProperty<unsigned long>(
      Text(L"IDS_ANNOT_PROPERTIES_COLOR"), ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed),
      ReadWeakly<Self>([](Self& self) { return self.GetColor(); }),
      WriteWeakly<unsigned long, Self>([](Self& self, const unsigned long& value) { self.SetColor(value); })));
  modify->AddProperty(Controls::MakeReadOnlyProperty<std::wstring>(
      Text(L"IDS_ANNOT_PROPERTIES_CREATED"), ReadWeakly<Self>([](Self& self) { return self.GetCreatedText(); })));
  return properties;
}

}  // namespace Annots
