#include "main/annots/widgets/gui_button_widget_annotation.h"

#include <memory>
#include <string>
#include <utility>

#include "common/text_conversion.h"
#include "core/annots/widgets/button_widget_annotation.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/forms/fields/button_form_field.h"
#include "main/annots/managers/gui_annotation_host.h"
#include "main/annots/widgets/widget_property_pages.h"
#include "main/controls/properties/property.h"
#include "main/document/edits/forms/form_edits.h"
#include "platform/ui/input_event.h"

namespace Annots {

namespace {

const std::string kOff = "Off";

bool IsPressKey(int key) {
  namespace Key = Platform::Ui::VirtualKey;
  return key == Key::Space || key == Key::Return;
}

}  // namespace

GUIButtonWidgetAnnotation::GUIButtonWidgetAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                                     std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                                     std::shared_ptr<GUIAnnotationHost> host)
    : GUIWidgetAnnotation(std::move(annotation), page, std::move(info), view, std::move(host)) {
  ShowMode(Core::Annotation::kNormal);
}

Core::ButtonWidgetAnnotation* GUIButtonWidgetAnnotation::GetButtonWidget() const {
  return dynamic_cast<Core::ButtonWidgetAnnotation*>(GetCoreAnnotation().get());
}

bool GUIButtonWidgetAnnotation::IsPushButton() const {
  const Core::ButtonWidgetAnnotation* button = GetButtonWidget();
  return button && button->IsPushButton();
}

void GUIButtonWidgetAnnotation::ShowMode(int mode) {
  if (Core::ButtonWidgetAnnotation* button = GetButtonWidget()) button->SetAppearanceMode(mode);
}

std::shared_ptr<Controls::Properties> GUIButtonWidgetAnnotation::GetProperties() {
  namespace Pages = WidgetPropertyPages;
  auto properties = Pages::Build(*this);
  using Self = GUIButtonWidgetAnnotation;
  const auto refreshed = [](Self& self) { Pages::Refresh(self); };
  if (const auto group = Pages::FindGroup(*properties, *this, Pages::kAppearanceGroup))
    group->AddProperty(Controls::MakeProperty<std::wstring>(
        Text(L"IDS_FORM_PROPERTIES_CAPTION"), ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed),
        ReadWeakly<Self>([](Self& self) { return self.GetButtonWidget()->GetCaption(); }),
        WriteWeakly<std::wstring, Self>([refreshed](Self& self, const std::wstring& caption) {
          self.GetButtonWidget()->SetCaption(caption);
          refreshed(self);
        })));
  // A push button's face: its icon, with the same picture for the normal, rollover and down looks.
  if (IsPushButton())
    if (const auto group = Pages::FindGroup(*properties, *this, Pages::kAppearanceGroup))
      group->AddProperty(Controls::MakeProperty<Controls::IconDialog>(
          Text(L"ID_FORM_PROPERTIES_ICON"), ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed),
          ReadWeakly<Self>([](Self& self) { return self.GetIcon(); }),
          WriteWeakly<Controls::IconDialog, Self>(
              [](Self& self, const Controls::IconDialog& icon) { self.SetIcon(icon); })));
  if (IsPushButton()) return properties;
  // The name of the state that is on: renamed, a box that was on stays on under the new name.
  if (const auto group = Pages::FindGroup(*properties, *this, Pages::kValueGroup))
    group->AddProperty(Controls::MakeProperty<std::wstring>(
        Text(L"IDS_VALUE"), ConnectWeakly<GUIAnnotation>(&GUIAnnotation::Changed),
        ReadWeakly<Self>([](Self& self) { return Common::Utf8ToWide(self.GetButtonWidget()->GetOnStateName()); }),
        WriteWeakly<std::wstring, Self>([refreshed](Self& self, const std::wstring& name) {
          self.GetButtonWidget()->SetOnStateName(Common::WideToUtf8(name));
          refreshed(self);
        })));
  return properties;
}

Controls::IconDialog GUIButtonWidgetAnnotation::GetIcon() const {
  Controls::IconDialog icon;
  const Core::ButtonWidgetAnnotation* button = GetButtonWidget();
  if (!button) return icon;
  icon.document = GetDocument();
  // The dialog makes and takes form XObjects.
  icon.icon = std::dynamic_pointer_cast<Core::XObjectForm>(button->GetIcon(Core::WidgetAnnotation::kNormalIcon));
  icon.scaleWhen = button->GetScaleWhen();
  icon.scaleType = button->GetScaleHow();
  icon.layout = button->GetTextPosition();
  return icon;
}

void GUIButtonWidgetAnnotation::SetIcon(const Controls::IconDialog& icon) {
  Core::ButtonWidgetAnnotation* button = GetButtonWidget();
  if (!button) return;
  const auto form = std::static_pointer_cast<Core::XObjectForm>(icon.icon);
  for (const auto kind :
       {Core::WidgetAnnotation::kNormalIcon, Core::WidgetAnnotation::kRolloverIcon, Core::WidgetAnnotation::kDownIcon})
    button->SetIcon(kind, form);
  button->SetScaleHow(static_cast<char>(icon.scaleType));
  button->SetScaleWhen(static_cast<char>(icon.scaleWhen));
  button->SetTextPosition(icon.layout);
  WidgetPropertyPages::Refresh(*this);
}

void GUIButtonWidgetAnnotation::Enter() {
  GUIWidgetAnnotation::Enter();
  ShowMode(Core::Annotation::kRollover);
}

void GUIButtonWidgetAnnotation::Exit() {
  GUIWidgetAnnotation::Exit();
  ShowMode(Core::Annotation::kNormal);
}

bool GUIButtonWidgetAnnotation::OnButtonDown(const Math::Point& point) {
  GUIWidgetAnnotation::OnButtonDown(point);
  ShowMode(Core::Annotation::kDown);
  return true;
}

bool GUIButtonWidgetAnnotation::OnButtonUp(const Math::Point& point) {
  if (GetButtonWidget()) {
    Operate();
    ShowMode(Core::Annotation::kRollover);
  }
  // The mouse-up and activation actions run in every case.
  return GUIWidgetAnnotation::OnButtonUp(point);
}

bool GUIButtonWidgetAnnotation::OnKeyDown(int key, bool) {
  if (!IsPressKey(key)) return false;
  ShowMode(Core::Annotation::kDown);
  return true;
}

bool GUIButtonWidgetAnnotation::OnKeyUp(int key) {
  if (!IsPressKey(key)) return false;
  Run(WidgetTriggers::kActivate);
  if (GetButtonWidget()) Operate();
  ShowMode(Core::Annotation::kNormal);
  return true;
}

bool GUIButtonWidgetAnnotation::OnChar(char32_t character) {
  // The characters of the press keys are the key itself: nothing else takes them.
  return character == U' ' || character == U'\r';
}

void GUIButtonWidgetAnnotation::Operate() {
  Core::ButtonWidgetAnnotation* button = GetButtonWidget();
  if (!button || button->IsPushButton()) return;
  // With nothing but "Off" there is no state to move to.
  if (button->GetOnStateName().empty()) return;
  button->Toggle();
  CommitValue();
}

bool GUIButtonWidgetAnnotation::CommitValue() {
  Core::ButtonWidgetAnnotation* button = GetButtonWidget();
  if (!button || button->IsPushButton()) return false;
  const auto field = std::dynamic_pointer_cast<Core::ButtonFormField>(button->GetField());
  Core::Document* document = GetDocument();
  if (!field || !document) return false;
  const std::wstring old = field->GetValue();
  const std::string shown = button->GetAppearanceStateName();
  // The widget that was operated keeps its state; the field's other widgets follow the value.
  field->SetStateName(shown.empty() ? kOff : shown,
                      std::static_pointer_cast<Core::WidgetAnnotation>(GetCoreAnnotation()));
  const std::wstring value = field->GetValue();
  if (value == old) return false;
  button->ClearUndo();
  button->ClearRedo();
  Documents::Edits::FormEdits(*document).RecordValue(field, old, GetPageNumber());
  if (GetHost()) GetHost()->CalculateFields();
  MarkModified();
  return true;
}

}  // namespace Annots
