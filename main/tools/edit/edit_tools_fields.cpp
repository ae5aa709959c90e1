// The form-design tools of the view: the field tools' release and the tab-order tool.

#include <algorithm>
#include <cmath>

#include "core/annots/annotations/annotation.h"
#include "core/document/document/document.h"
#include "core/fonts/system/glyph_text.h"
#include "core/fonts/system/interface_face_provider.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/command/command_ids.h"
#include "main/command/tool.h"
#include "main/dialogs/forms/email_dialog.h"
#include "main/dialogs/forms/mail_form_fields.h"
#include "main/dialogs/forms/submit_dialog.h"
#include "main/dialogs/skin/ui_font_provider.h"
#include "main/tools/annotation_services.h"
#include "main/tools/edit/edit_tools.h"
#include "main/tools/edit/render_state_guard.h"
#include "main/tools/forms/tab_order_editor.h"
#include "main/tools/widget_manager_services.h"
#include "main/view/layout/page_info.h"
#include "main/view/layout/page_manager.h"
#include "main/view/window/document_view.h"
#include "platform/ui/dialog_template.h"

namespace Tools {

namespace {

// A dragged box counts when both its sides exceed this many points.
constexpr float kLeastFieldSide = 5.0f;
// The position labels: a yellow box of 30 x 20 points around the widget's centre, black digits
// of 16 points.
constexpr std::uint32_t kLabelFill = 0xFFFFFF00u;
constexpr std::uint32_t kLabelText = 0xFF000000u;
constexpr float kLabelWidth = 30.0f;
constexpr float kLabelHeight = 20.0f;
constexpr float kLabelTextSize = 16.0f;

Math::IntegerPoint ClientPixel(const Math::Point& point) {
  return Math::IntegerPoint{static_cast<std::int32_t>(point.x), static_cast<std::int32_t>(point.y)};
}

std::int32_t KindOfTool(int tool) {
  switch (tool) {
    case Command::kSignatureField: return WidgetManagerServices::kSignatureField;
    case Command::kPushButton: return WidgetManagerServices::kPushButton;
    case Command::kEmailButton: return WidgetManagerServices::kEmailButton;
    case Command::kSubmitButton: return WidgetManagerServices::kSubmitButton;
    case Command::kPrintButton: return WidgetManagerServices::kPrintButton;
    case Command::kCheckBox: return WidgetManagerServices::kCheckBox;
    case Command::kRadioButton: return WidgetManagerServices::kRadioButton;
    case Command::kListBox: return WidgetManagerServices::kListBox;
    case Command::kComboBox: return WidgetManagerServices::kComboBox;
    default: return WidgetManagerServices::kTextField;
  }
}

// A double-quoted script literal of the address inside the submit script.
std::wstring SubmitScript(const std::wstring& address) {
  const std::wstring literal = Dialogs::MailFormFields::ScriptLiteral(address + L"#FDF");
  return L"this.submitForm(" + literal + L");";
}

}  // namespace

bool EditTools::SelectWidgetAt(const Math::Point& pagePoint, int page) {
  if (!view_ || !widgets_ || !widgets_->MakeCurrent(pagePoint, page)) return false;
  auto transformer = widgets_->BuildTransformer();
  if (!transformer) return false;
  EndTextEditing();
  SetTransformer(std::move(transformer));
  transformer_->SetActive(true);
  if (annotations_) annotations_->ShowInProperties(transformer_.get());
  view_->Invalidate();
  return true;
}

bool EditTools::CreateToolField(int tool, int page, const Math::Point& pagePoint,
                                const std::optional<Math::Point>& size) {
  if (!widgets_) return false;
  WidgetManagerServices::ToolField field;
  field.kind = KindOfTool(tool);
  field.page = page;
  field.pagePoint = pagePoint;
  field.size = size;
  if (tool == Command::kEmailButton) {
    Dialogs::EmailDialog dialog;
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
    field.script = dialog.GetMailFields().MailFormScript();
  } else if (tool == Command::kSubmitButton) {
    Dialogs::SubmitDialog dialog;
    if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return false;
    field.script = SubmitScript(dialog.GetUrl());
  }
  return widgets_->CreateToolField(field);
}

int EditTools::FormFieldUp(int tool, const Math::Point& point) {
  if (!view_) return -1;
  Capture(false);
  if (!selection_) return EditButtonUp(tool, point);
  std::unique_ptr<ViewSelection> band = std::move(selection_);
  const Math::Point client = view_->GetClientSize();
  const bool dragged = band->End(ClientPixel(point), static_cast<int>(client.x), static_cast<int>(client.y));
  const int page = band->GetPageNumber();
  // A page scrolled out of view since the press gets nothing.
  if (const auto info = view_->GetPageManager().GetVisiblePage(page)) {
    Math::Rectangle rect;
    std::optional<Math::Point> size;
    Math::Point at;
    if (dragged && band->GetPageRect(*info, rect)) {
      rect.Normalize();
      const float width = std::abs(rect.right - rect.left);
      const float height = std::abs(rect.top - rect.bottom);
      if (width > kLeastFieldSide && height > kLeastFieldSide) {
        size = Math::Point(width, height);
        at = Math::Point(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom));
      }
    }
    if (!size) at = view_->ViewToPage(*info, point, true);
    CreateToolField(tool, page, at, size);
  }
  view_->Invalidate();
  // Several radio buttons are placed one after another.
  if (tool != Command::kRadioButton) RunEditMode();
  return 0;
}

void EditTools::TabOrderClick(const Math::Point& point, int page) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  Math::Point pagePoint;
  if (!view_ || !widgets_ || !document || !ToPage(page, point, pagePoint)) return;
  const auto widget = widgets_->TabOrderTargetAt(pagePoint, page);
  if (!widget) return;
  if (!tabOrder_) tabOrder_ = std::make_unique<TabOrderEditor>();
  tabOrder_->Click(*document, widget, page);
  view_->Invalidate();
}

void EditTools::CommitTabOrder() {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!tabOrder_ || !document) return;
  if (tabOrder_->Commit(*document) && view_) view_->RefreshCommands({CommandId::kSaveFile});
  tabOrder_->Reset();
}

void EditTools::SortTabOrder() {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !document) return;
  if (!tabOrder_) tabOrder_ = std::make_unique<TabOrderEditor>();
  for (const int page : view_->GetPageManager().GetVisiblePageIndices()) tabOrder_->SortPage(*document, page);
  view_->Invalidate();
}

bool EditTools::HasTabOrderTargets() const { return widgets_ && !widgets_->TabOrderTargets().empty(); }

void EditTools::EndFieldEditing() {
  if (widgets_) widgets_->ReleaseActiveWidget();
}

void EditTools::DrawTabOrder(Graphics::RenderTarget& target) {
  Core::Document* document = annotations_ ? annotations_->GetDocument() : nullptr;
  if (!view_ || !widgets_ || !document) return;
  if (!tabOrder_) tabOrder_ = std::make_unique<TabOrderEditor>();
  const auto face =
      Core::InterfaceFaceProvider::Instance().GetFaceOrDefault(Dialogs::UIFontProvider::GetCurrentFaceName());
  const auto fill = std::make_shared<Graphics::SolidBrush>(kLabelFill);
  const auto ink = std::make_shared<Graphics::SolidBrush>(kLabelText);
  RenderStateGuard all(target);
  for (const auto& [widget, page] : widgets_->TabOrderTargets()) {
    Math::Matrix matrix;
    if (!widget || !PageMatrix(page, matrix)) continue;
    const int label = tabOrder_->GetLabel(*document, *widget, page);
    if (label <= 0) continue;
    RenderStateGuard one(target);
    Math::Rectangle rect = widget->GetRect();
    rect.Normalize();
    const Math::Point centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    const float left = centre.x - kLabelWidth / 2;
    const float top = centre.y + kLabelHeight / 2;
    const float bottom = centre.y - kLabelHeight / 2;
    const Math::MatrixElements m = matrix.GetElements();
    target.SetTransform(Graphics::Matrix(m.a, m.b, m.c, m.d, m.e, m.f));
    // A label never draws outside its widget.
    target.ClipRectangle(Graphics::Rect<float>(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                                               std::max(rect.left, rect.right), std::max(rect.top, rect.bottom)),
                         Graphics::CombineMode::Intersect);
    target.FillRectangle(Graphics::Rect<float>(left, bottom, left + kLabelWidth, top), fill);
    target.TranslateTransform(left - 4, top);
    target.ScaleTransform(1, -1);
    target.TranslateTransform(kLabelWidth / 2, (bottom - top) / 5);
    Core::DrawGlyphText(target, ink, face, kLabelTextSize, std::to_wstring(label));
  }
}

}  // namespace Tools
