/*
 * Answers a script's reads and writes of one form field by locking a weak pointer for the length
 * of each call and switching on the property. Value, flags and maximum length belong to the field
 * itself, while hidden, border style and text colour are read from its first widget and written to
 * all of them. A datum of the wrong type changes nothing. Objects count as the same when their
 * fields are, so several may stand for one field. StoreCalculatedValue is the way back for a
 * calculate event's answer.
 */
#include "core/forms/script/form_script_field.h"

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/text_form_field.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/widget_text_color.h"

namespace JavaScript {
namespace {

// Used as a mask, so that a widget's other flag bits survive: setting it on 0x4 gives 0x6,
// clearing it gives 0x4 again.
constexpr std::int32_t kWidgetHiddenFlag = 0x2;

// Plain and signature fields read as empty text, and a value written to them or calculated for
// them is ignored.
bool CarriesValue(const Core::FormField& field) {
  return field.GetKind() != Core::FormField::kPlain && field.GetKind() != Core::FormField::kSignature;
}

}  // namespace

std::shared_ptr<ScriptField> FormScriptField::Make(const std::shared_ptr<Core::FormField>& field,
                                                   ScriptDocumentHost* host) {
  return field ? std::make_shared<FormScriptField>(field, host) : nullptr;
}

FieldDatum FormScriptField::Get(FieldProperty property, std::uint32_t flag) {
  // The shared pointer keeps the field alive until the call returns, even if the last other owner
  // lets go of it.
  const auto field = field_.lock();
  if (!field) return {};
  const auto widget = field->GetFirstWidget();
  switch (property) {
    case FieldProperty::kValue: return CarriesValue(*field) ? field->GetValue() : std::wstring();
    case FieldProperty::kName: return field->GetName();
    case FieldProperty::kCharLimit:
      // Only text fields have a maximum length.
      if (const auto text = std::dynamic_pointer_cast<Core::TextFormField>(field))
        return static_cast<std::int64_t>(text->GetMaxLen());
      return {};
    // With several bits in the mask, one that is set is enough for true.
    case FieldProperty::kFlag: return (field->GetFlags() & flag) != 0;
    case FieldProperty::kHidden:
      if (widget) return (widget->GetFlags() & kWidgetHiddenFlag) != 0;
      return {};
    case FieldProperty::kBorderStyle:
      if (widget) return static_cast<std::int64_t>(widget->GetBorderStyle());
      return {};
    case FieldProperty::kTextColor:
      if (widget) return static_cast<std::int64_t>(WidgetTextColor::Get(*widget));
      return {};
    case FieldProperty::kKind: return static_cast<std::int64_t>(field->GetKind());
    case FieldProperty::kCaption:
    case FieldProperty::kChosenFile: return {};
  }
  return {};
}

void FormScriptField::Set(FieldProperty property, const FieldDatum& value, std::uint32_t flag) {
  const auto field = field_.lock();
  if (!field) return;
  const std::wstring* text = std::get_if<std::wstring>(&value);
  const bool* on = std::get_if<bool>(&value);
  const std::int64_t* number = std::get_if<std::int64_t>(&value);
  switch (property) {
    case FieldProperty::kValue: {
      if (!text || !CarriesValue(*field)) return;
      // Compared below with what the field holds after SetValue, not with the text asked for: when
      // bounding turns the new text back into the old value, the document is not marked modified.
      const std::wstring before = field->GetValue();
      field->SetValue(field->BoundedValue(*text), nullptr);
      // A value a script changed is saved with the document like a typed one.
      if (field->GetValue() == before || !host_) return;
      if (Core::Document* document = host_->GetDocument()) document->OnModified();
      return;
    }
    case FieldProperty::kCharLimit:
      if (const auto textField = std::dynamic_pointer_cast<Core::TextFormField>(field); textField && number)
        textField->SetMaxLen(static_cast<int>(*number));
      return;
    case FieldProperty::kFlag:
      // Only the bits of the mask change: flags 0b0101 with mask 0b0100 become 0b0001 when
      // switched off and stay 0b0101 when switched on.
      if (on) field->SetFlags(*on ? field->GetFlags() | flag : field->GetFlags() & ~flag);
      return;
    case FieldProperty::kHidden:
      if (!on) return;
      for (const auto& widget : field->GetWidgets())
        widget->SetFlags(*on ? widget->GetFlags() | kWidgetHiddenFlag : widget->GetFlags() & ~kWidgetHiddenFlag);
      return;
    case FieldProperty::kBorderStyle:
      if (!number) return;
      for (const auto& widget : field->GetWidgets()) widget->SetBorderStyle(static_cast<std::int32_t>(*number));
      return;
    case FieldProperty::kTextColor:
      if (!number) return;
      for (const auto& widget : field->GetWidgets()) WidgetTextColor::Set(*widget, static_cast<std::uint32_t>(*number));
      return;
    case FieldProperty::kCaption:
      if (!text) return;
      for (const auto& widget : field->GetWidgets()) widget->SetCaption(*text);
      return;
    case FieldProperty::kChosenFile:
      // Fields of another kind than kText ignore a chosen file.
      if (text && field->GetKind() == Core::FormField::kText) field->SetValue(*text, nullptr);
      return;
    case FieldProperty::kName:
    // Name and kind can be read but not set through this object.
    case FieldProperty::kKind: return;
  }
}

std::vector<std::shared_ptr<ScriptField>> FormScriptField::GetArray() {
  std::vector<std::shared_ptr<ScriptField>> array;
  const auto field = field_.lock();
  if (!field) return array;
  // A kid that is missing gives an object bound to nothing.
  for (const auto& kid : field->GetKids()) array.push_back(Make(kid, host_));
  // A living field without kids answers with itself, so its array has at least one entry; only a
  // deleted field gives an empty one.
  if (field->GetKids().empty()) array.push_back(Make(field, host_));
  return array;
}

// The field's address, so two objects of one field share a key; 0 once the field is gone. An
// address identifies a field only while that field lives.
std::uintptr_t FormScriptField::Key() const {
  const auto field = field_.lock();
  return reinterpret_cast<std::uintptr_t>(field.get());
}

// An object whose field is gone equals nothing, not even itself.
bool FormScriptField::SameAs(const ScriptField& other) const {
  const auto* form = dynamic_cast<const FormScriptField*>(&other);
  const auto field = field_.lock();
  return form && field && form->field_.lock() == field;
}

void StoreCalculatedValue(Core::FormField& field, const FieldEvent& event, const FieldEventAnswer& answer) {
  // Any outcome but kStopped will do: a script that failed while rc was still true has its value
  // stored, whereas FormEventRaiser::Formatted insists on kCompleted.
  if (event.kind == FieldEventKind::kCalculate && answer.rc && answer.outcome != RunOutcome::kStopped &&
      CarriesValue(field))
    field.SetValue(field.BoundedValue(answer.value), nullptr);
}

}  // namespace JavaScript
