#include "core/forms/fields/button_form_field.h"

#include "common/text_conversion.h"
#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/button_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::wstring StateText(const std::string& bytes) {
  if (IsUtf8(bytes)) return Common::Utf8ToWide(bytes);
  std::wstring text;
  for (const char byte : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(byte)));
  return text;
}

// A name, or a string's text as UTF-8.
std::optional<std::string> ReadState(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  if (auto name = FieldEntries::Name(dictionary, key, file)) return name;
  if (auto text = FieldEntries::Text(dictionary, key, file)) return Common::WideToUtf8(*text);
  return std::nullopt;
}

}  // namespace

ButtonFormField::ButtonFormField(FormField* parent, AcroForm& form) : FormField(parent, form) { SetKind(kButton); }

ButtonFormField::ButtonFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form)
    : FormField(parent, std::move(name), flags, form) {
  SetKind(kButton);
}

std::wstring ButtonFormField::GetValue() const {
  if (!value_.empty() && value_ != "Off")
    for (std::size_t place = 0; place < exportValues_.size(); ++place)
      if (OnStateAt(place) == value_) return exportValues_[place];
  return StateText(value_);
}

std::string ButtonFormField::ToStateName(const std::wstring& value) {
  for (std::size_t place = 0; place < exportValues_.size(); ++place)
    if (exportValues_[place] == value)
      if (std::string on = OnStateAt(place); !on.empty()) return on;
  for (const auto& widget : GetWidgets()) {
    const std::string on = widget->GetOnStateName();
    if (!on.empty() && StateText(on) == value) return on;
  }
  return Common::WideToUtf8(value);
}

void ButtonFormField::SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) {
  SetStateName(ToStateName(value), source);
}

void ButtonFormField::StoreValue(const std::wstring& value) {
  value_ = ToStateName(value);
  SetModified(true);
}

void ButtonFormField::SetStateName(const std::string& state, const std::shared_ptr<WidgetAnnotation>& source) {
  if (IsPushButton()) return;
  value_ = state;
  SetModified(true);
  // Radio buttons that share an on-state turn on together only in unison; otherwise the source,
  // else the first of them, is the one that is on. Check boxes of one field always do.
  const bool unison = !IsRadio() || (GetFlags() & kRadiosInUnison) != 0;
  bool taken = source && !state.empty() && source->GetAppearanceStateName() == state;
  for (const auto& widget : GetWidgets()) {
    if (widget != source) {
      const std::string on = widget->GetOnStateName();
      const bool turnOn = !state.empty() && state != "Off" && on == state && (unison || !taken);
      if (turnOn) taken = true;
      const std::string shown = turnOn ? state : std::string("Off");
      if (widget->GetAppearanceStateName() != shown) {
        widget->SetAppearanceStateName(shown);
        widget->SetModified(true);
      }
    }
    // Selects the stream of the current state again.
    widget->SetAppearanceMode(widget->GetAppearanceMode());
  }
}

void ButtonFormField::Operate(const std::shared_ptr<WidgetAnnotation>& widget) {
  auto button = std::dynamic_pointer_cast<ButtonWidgetAnnotation>(widget);
  if (!button || IsPushButton()) return;
  button->Toggle();
  const std::string shown = button->GetAppearanceStateName();
  SetStateName(shown.empty() ? std::string("Off") : shown, widget);
}

void ButtonFormField::SetDefaultStateName(const std::string& state) {
  defaultValue_ = state;
  SetModified(true);
}

void ButtonFormField::ResetOwnValue() {
  if (!IsPushButton()) SetStateName(defaultValue_, nullptr);
}

void ButtonFormField::LoadEntries(const PDFObjectDictionary& dictionary) {
  PDFFile& file = GetFile();
  if (auto state = ReadState(dictionary, "DV", &file)) defaultValue_ = value_ = *state;
  if (auto state = ReadState(dictionary, "V", &file)) value_ = *state;
  exportValues_.clear();
  if (const PDFObject* options = FieldEntries::Resolved(dictionary, "Opt", &file);
      options && options->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*options);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* option = array.Get(i)->Resolve(&file);
      const bool text = option && (option->GetType() == EPOT_Literal || option->GetType() == EPOT_HexString);
      exportValues_.push_back(text ? static_cast<const PDFObjectString&>(*option).GetUnicodeText() : std::wstring());
    }
  }
  kidNumbers_.clear();
  if (const PDFObject* kids = FieldEntries::Resolved(dictionary, "Kids", &file);
      kids && kids->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*kids);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* kid = array.Get(i);
      kidNumbers_.push_back(kid->GetType() == EPOT_Reference ? static_cast<const PDFObjectReference&>(*kid).GetNumber()
                                                             : 0);
    }
  }
}

std::string ButtonFormField::OnStateAt(std::size_t place) const {
  std::int32_t number = 0;
  if (place < kidNumbers_.size()) {
    number = kidNumbers_[place];
  } else if (kidNumbers_.empty() && place == 0 && FindReference()) {
    number = FindReference()->GetNumber();
  }
  if (number == 0) return {};
  for (const auto& widget : GetWidgets()) {
    const PDFObjectReference* reference = widget->GetReference();
    if (reference && reference->GetNumber() == number) return widget->GetOnStateName();
  }
  // A widget no page has loaded: the first state name of its normal appearance other than Off.
  PDFFile& file = GetFile();
  const PDFObject* object = file.LoadObjByRef(PDFObjectReference(number, 0));
  if (!object || object->GetType() != EPOT_Dictionary) return {};
  const PDFObject* appearance = FieldEntries::Resolved(static_cast<const PDFObjectDictionary&>(*object), "AP", &file);
  if (!appearance || appearance->GetType() != EPOT_Dictionary) return {};
  const PDFObject* normal = FieldEntries::Resolved(static_cast<const PDFObjectDictionary&>(*appearance), "N", &file);
  if (!normal || normal->GetType() != EPOT_Dictionary) return {};
  std::string on;
  for (const auto& [name, value] : static_cast<const PDFObjectDictionary&>(*normal))
    if (name != "Off" && (on.empty() || name < on)) on = name;
  return on;
}

void ButtonFormField::WriteEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("FT", std::make_unique<PDFObjectName>("Btn"));
  if (!value_.empty()) dictionary.Set("V", std::make_unique<PDFObjectName>(value_));
  if (!defaultValue_.empty()) dictionary.Set("DV", std::make_unique<PDFObjectName>(defaultValue_));
  // A field merged with a widget that no page has loaded shows the value itself.
  const PDFObjectReference* own = FindReference();
  if (own && !IsBound(own->GetNumber())) {
    const std::string state = StateFor(dictionary);
    if (!state.empty()) dictionary.Set("AS", std::make_unique<PDFObjectName>(state));
  }
}

std::string ButtonFormField::StateFor(const PDFObjectDictionary& widget) const {
  if (IsPushButton()) return {};
  PDFFile& file = GetFile();
  const PDFObject* appearance = FieldEntries::Resolved(widget, "AP", &file);
  if (!appearance || appearance->GetType() != EPOT_Dictionary) return {};
  const PDFObject* normal = FieldEntries::Resolved(static_cast<const PDFObjectDictionary&>(*appearance), "N", &file);
  if (!normal || normal->GetType() != EPOT_Dictionary) return {};
  const auto& states = static_cast<const PDFObjectDictionary&>(*normal);
  // The on-state is the first name in byte order other than Off, as for a loaded widget.
  std::string on;
  bool any = false;
  for (const auto& [name, value] : states) {
    if (name == "Off") continue;
    if (!any || name < on) on = name;
    any = true;
  }
  if (!any && !states.Get("Off")) return {};
  return !value_.empty() && on == value_ ? value_ : std::string("Off");
}

bool ButtonFormField::IsBound(std::int32_t objectNumber) const {
  for (const auto& widget : GetWidgets()) {
    const PDFObjectReference* reference = widget->GetReference();
    if (reference && reference->GetNumber() == objectNumber) return true;
  }
  return false;
}

void ButtonFormField::AfterSave() {
  PDFFile& file = GetFile();
  for (const auto& kid : GetKeptKids()) {
    if (IsBound(kid->GetNumber())) continue;
    const PDFObject* object = file.LoadObjByRef(*kid);
    if (!object || object->GetType() != EPOT_Dictionary) continue;
    const auto& widget = static_cast<const PDFObjectDictionary&>(*object);
    const std::string state = StateFor(widget);
    const std::optional<std::string> shown = FieldEntries::Name(widget, "AS", &file);
    if (state.empty() || (shown && *shown == state)) continue;
    auto changed = std::make_shared<PDFObjectDictionary>(widget);
    changed->Set("AS", std::make_unique<PDFObjectName>(state));
    file.SetIndirectObject(std::move(changed), kid->GetNumber());
  }
}

std::shared_ptr<WidgetAnnotation> ButtonFormField::NewWidget() {
  return std::make_shared<ButtonWidgetAnnotation>(GetForm().GetDocument().GetRepository().get());
}

std::shared_ptr<FormField> ButtonFormField::CreateKid(const PDFObjectDictionary& dictionary) {
  if (!IsFieldDictionary(dictionary)) return nullptr;
  return std::make_shared<ButtonFormField>(this, GetForm());
}

}  // namespace Core
