/*
 * Draws a form widget and turns focus, mouse and typing into script events of its field. Run
 * collects a trigger's action trees through GetTriggerActions, picks the event kind and hands both
 * to the host. OnKeystroke raises the field's own keystroke action instead, and reads back an
 * answer that can refuse or rewrite the text. Focus and Blur set focused_, which decides whether
 * Draw ends with the dotted frame. The core widget and its field are looked up by cast on each
 * use, and either may be null.
 */
#include "main/annots/widgets/gui_widget_annotation.h"

#include <algorithm>
#include <vector>

#include "core/annots/annotations/annotations_manager.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/document/actions/pdf_action_tree.h"
#include "core/document/document/document.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/field_event.h"
#include "core/page/page/page.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/view/layout/page_info.h"
#include "main/view/window/document_view.h"

namespace Annots {

namespace {

// The focus frame: a black dotted hairline just inside the widget.
constexpr std::uint32_t kFocusFrameColor = 0xFF000000u;
constexpr float kFocusFrameDash = 1.0f;
// The field highlight: a translucent blue-grey over the field.
constexpr std::uint32_t kFieldHighlightColor = 0x649696C8u;

// Puts the edges in order, since a rectangle may arrive with its sides swapped: left 50, right 10,
// top 80, bottom 20 becomes 10, 20, 50, 80. The empty-frame test in DrawFocusFrame relies on this
// order.
Graphics::Rect<float> Bounds(const Math::Rectangle& r) {
  return Graphics::Rect<float>(std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                               std::max(r.top, r.bottom));
}

}  // namespace

GUIWidgetAnnotation::GUIWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                         std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                         std::shared_ptr<GUIAnnotationHost> host)
    : GUIAnnotation(std::move(annotation)) {
  Bind(page, std::move(info), view, std::move(host));
  // The triggers are read once, here. Later edits are not copied into triggers_; GetTriggerActions
  // looks for them on the core widget first. Without an annotation or a document triggers_ stays
  // as default-constructed.
  if (GetCoreAnnotation())
    if (Core::Document* document = GetDocument()) triggers_ = WidgetTriggers(*GetCoreAnnotation(), *document);
}

const Core::PDFActionTree* GUIWidgetAnnotation::GetTriggerActions(WidgetTriggers::Trigger trigger) const {
  const Core::WidgetAnnotation* widget = GetWidget();
  const std::string_view key = WidgetTriggers::KeyOf(trigger);
  // An edited trigger hides the loaded one even when it is empty, so actions that were removed do
  // not come back from triggers_. The pointer returned is borrowed, not owned.
  if (widget && !key.empty())
    if (const auto& edited = widget->GetEditedTrigger(key)) return edited->IsEmpty() ? nullptr : edited.get();
  return triggers_.Get(trigger);
}

// Holds the field by shared pointer for the whole call, so it outlives whatever the actions do.
void GUIWidgetAnnotation::Run(WidgetTriggers::Trigger trigger) {
  const auto field = GetField();
  if (!field || !GetHost()) return;
  JavaScript::FieldEvent event;
  std::vector<const Core::PDFActionTree*> trees{GetTriggerActions(trigger)};
  switch (trigger) {
    case WidgetTriggers::kMouseUp:
      // A release of the mouse runs the mouse-up actions, then the activation, in one event.
      event.kind = JavaScript::FieldEventKind::kMouseUp;
      trees = {GetTriggerActions(WidgetTriggers::kMouseUp), GetTriggerActions(WidgetTriggers::kActivate)};
      break;
    case WidgetTriggers::kActivate:
      // An activation from the keys runs the activation alone.
      event.kind = JavaScript::FieldEventKind::kMouseUp;
      break;
    case WidgetTriggers::kMouseDown: event.kind = JavaScript::FieldEventKind::kMouseDown; break;
    case WidgetTriggers::kEnter: event.kind = JavaScript::FieldEventKind::kMouseEnter; break;
    case WidgetTriggers::kExit: event.kind = JavaScript::FieldEventKind::kMouseExit; break;
    case WidgetTriggers::kFocus: event.kind = JavaScript::FieldEventKind::kFocus; break;
    case WidgetTriggers::kBlur: event.kind = JavaScript::FieldEventKind::kBlur; break;
    // kCount only marks the end of the enumeration and raises nothing.
    case WidgetTriggers::kCount: return;
  }
  // Nothing to publish for a trigger that runs nothing.
  if (std::all_of(trees.begin(), trees.end(), [](const Core::PDFActionTree* tree) { return tree == nullptr; })) return;
  // The list may still hold one null: a mouse-up with an activation but no mouse-up action passes
  // {null, tree}.
  GetHost()->RaiseFieldEvent(field, event, trees);
}

// Accepts at once, leaving `change` as it is, when there is no field, no host or no keystroke
// action. The action belongs to the field, so all its widgets share it, unlike the triggers above.
bool GUIWidgetAnnotation::OnKeystroke(std::wstring& change, bool willCommit) {
  const auto field = GetField();
  if (!field || !GetHost()) return true;
  const Core::PDFActionTree& keystroke = field->GetActions().Get(Core::FormFieldActions::kKeystroke);
  if (!keystroke.GetRootAction()) return true;
  JavaScript::FieldEvent event;
  event.kind = JavaScript::FieldEventKind::kKeystroke;
  event.change = change;
  event.willCommit = willCommit;
  // Lets the derived class add its text and selection before the event is raised.
  DescribeEdit(event);
  const JavaScript::FieldEventAnswer answer = GetHost()->RaiseFieldEvent(field, event, {&keystroke});
  // Copied back even on a refusal, so callers must look at the result before using `change`.
  change = answer.change;
  return answer.rc;
}

std::shared_ptr<Core::FormField> GUIWidgetAnnotation::GetField() const {
  const Core::WidgetAnnotation* widget = GetWidget();
  return widget ? std::dynamic_pointer_cast<Core::FormField>(widget->GetField()) : nullptr;
}

// The flag changes before the actions run, so code they reach already sees the new HasFocus().
// Blur keeps the same order.
void GUIWidgetAnnotation::Focus() {
  focused_ = true;
  Run(WidgetTriggers::kFocus);
}

void GUIWidgetAnnotation::Blur() {
  focused_ = false;
  Run(WidgetTriggers::kBlur);
}

bool GUIWidgetAnnotation::OnButtonDown(const Math::Point&) {
  Run(WidgetTriggers::kMouseDown);
  return true;
}

bool GUIWidgetAnnotation::OnButtonUp(const Math::Point&) {
  Run(WidgetTriggers::kMouseUp);
  return true;
}

// Page indexes count from 0: in a document of 3 pages 0 to 2 rebind the widget, while -1 or 3
// returns early. The index is read before `info` is moved away.
void GUIWidgetAnnotation::SetPageInfo(std::shared_ptr<View::PageInfo> info) {
  Core::Document* document = GetDocument();
  if (!document || !info) return;
  const int number = info->GetPageIndex();
  if (number < 0 || number >= document->GetPageCount()) return;
  SetPageBinding(dynamic_cast<Core::Page*>(document->GetPage(number)), std::move(info));
}

Core::WidgetAnnotation* GUIWidgetAnnotation::GetWidget() const {
  return dynamic_cast<Core::WidgetAnnotation*>(GetCoreAnnotation().get());
}

// Paints from the bottom up: appearance, highlight, design outline, focus frame. A later layer
// covers an earlier one, so the order matters.
void GUIWidgetAnnotation::Draw(Graphics::RenderTarget& target) {
  DrawAppearance(target);
  const Core::WidgetAnnotation* widget = GetWidget();
  // A field that cannot be filled in (read-only, or no field at all) is not highlighted.
  if (highlightFields_ && widget && widget->GetField() && !widget->IsReadOnly() && widget->IsVisible())
    target.FillRectangle(Bounds(GetViewRect()), std::make_shared<Graphics::SolidBrush>(kFieldHighlightColor));
  // While a form-design tool is current every field shows its outline, borderless ones too.
  const auto* shown = dynamic_cast<const View::DocumentView*>(GetView());
  // The range test depends on the order of the tool enumeration: a form-design tool gets the
  // outlines only if its value lies from kSignatureField to kTabOrder.
  if (widget && shown && shown->GetTool() >= View::DocumentView::kSignatureField &&
      shown->GetTool() <= View::DocumentView::kTabOrder) {
    const Math::MatrixElements m = GetPageToViewMatrix().GetElements();
    // The design frame is drawn in page space, so the page-to-view transform is applied for it
    // alone; without the pop it would also shift the focus frame, which uses view coordinates.
    target.PushState();
    target.MultiplyTransform(Graphics::Matrix(m.a, m.b, m.c, m.d, m.e, m.f));
    widget->DrawDesignFrame(target);
    target.PopState();
  }
  if (focused_) DrawFocusFrame(target);
}

void GUIWidgetAnnotation::DrawFocusFrame(Graphics::RenderTarget& target) {
  Graphics::Rect<float> rect = Bounds(GetViewRect());
  rect = Graphics::Rect<float>(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
  // Taking 1 off each side can leave nothing: a widget from 10 to 12 shrinks to 11 to 11 and gets
  // no frame.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  Graphics::StrokeParameters stroke;
  // Flat caps keep the dots apart; caps reaching past the dash ends would close gaps as short as
  // these.
  stroke.lineCap = Graphics::LineCap::Flat;
  stroke.dashes = {kFocusFrameDash, kFocusFrameDash};
  target.StrokeRectangle(rect, std::make_shared<Graphics::SolidBrush>(kFocusFrameColor), 1.0f, stroke);
}

// False without an annotation or a page; otherwise the answer is that of Remove.
bool GUIWidgetAnnotation::Delete() {
  if (!GetCoreAnnotation() || !GetPage()) return false;
  auto* annotations = dynamic_cast<Core::AnnotationsManager*>(&GetPage()->GetAnnotations());
  return annotations && annotations->Remove(GetCoreAnnotation());
}

// Worked out afresh on each call, so a field that turns read-only or hidden drops out of clicks
// and Tab at once. A widget without a field can pass, although Draw does not highlight it.
bool GUIWidgetAnnotation::CanTakeFocus() const {
  const Core::WidgetAnnotation* widget = GetWidget();
  return widget && IsShown() && !IsDeleted() && widget->IsVisible() && !widget->IsReadOnly();
}

void GUIWidgetAnnotation::MarkModified() {
  if (GetPage()) GetPage()->SetModified(true);
  if (Core::Document* document = GetDocument()) document->OnModified();
}

}  // namespace Annots
