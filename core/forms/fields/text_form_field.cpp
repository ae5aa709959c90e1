/*
 * Holds the state of a text field and moves it between the field's PDF dictionary and its widgets.
 * LoadEntries fills the members, the setters change them and mark the field modified, and
 * WriteEntries puts them back. A new value is stored first and then pushed to the widgets in its
 * shown form; a reset takes the same path with the default value.
 */
#include "core/forms/fields/text_form_field.h"

#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/text_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

TextFormField::TextFormField(FormField* parent, AcroForm& form) : FormField(parent, form) { SetKind(kText); }

TextFormField::TextFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form)
    : FormField(parent, std::move(name), flags, form) {
  SetKind(kText);
}

// Changes the value without touching a widget; SetValue is the way to update both.
void TextFormField::StoreValue(const std::wstring& value) {
  value_ = value;
  SetModified(true);
}

void TextFormField::SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) {
  // Storing comes first because GetShownValue takes no argument and has to work from the field's
  // own state.
  StoreValue(value);
  // The stored value stays as given; the appearance shows what the format action makes of it.
  const std::wstring shown = GetShownValue();
  for (const auto& widget : GetWidgets()) {
    // With a null source, as in a reset, no widget is skipped.
    if (widget == source) continue;
    widget->ShowFieldValue(shown);
  }
}

// With a maximum of 3, "hello" gives "hel". Zero or less means no limit, and that is tested before
// the cast, which would turn a negative length into a huge one.
std::wstring TextFormField::BoundedValue(const std::wstring& value) const {
  // One wchar_t is one character here.
  if (maxLen_ <= 0 || value.size() <= static_cast<std::size_t>(maxLen_)) return value;
  return value.substr(0, static_cast<std::size_t>(maxLen_));
}

// An empty default clears the field.
void TextFormField::ResetOwnValue() { SetValue(defaultValue_, nullptr); }

void TextFormField::SetDefaultValue(const std::wstring& value) {
  defaultValue_ = value;
  SetModified(true);
}

void TextFormField::SetQuadding(std::int32_t quadding) {
  quadding_ = quadding;
  SetModified(true);
}

// A value already stored is not cut to the new length.
void TextFormField::SetMaxLen(std::int32_t length) {
  maxLen_ = length;
  SetModified(true);
}

void TextFormField::LoadEntries(const PDFObjectDictionary& dictionary) {
  PDFFile& file = GetFile();
  // The order matters: DV fills both the default and the value, then V replaces the value alone.
  // With DV "abc" and no V, the field starts out as "abc".
  if (auto value = FieldEntries::Text(dictionary, "DV", &file)) defaultValue_ = value_ = *value;
  if (auto value = FieldEntries::Text(dictionary, "V", &file)) value_ = *value;
  if (auto quadding = FieldEntries::Integer(dictionary, "Q", &file)) quadding_ = static_cast<std::int32_t>(*quadding);
  // DS and RV are kept as bytes and written back as literals, while V and DV pass through text
  // strings.
  if (auto style = FieldEntries::Bytes(dictionary, "DS", &file, true)) defaultStyle_ = std::move(*style);
  if (auto rich = FieldEntries::Bytes(dictionary, "RV", &file, true)) richValue_ = std::move(*rich);
  if (auto length = FieldEntries::Integer(dictionary, "MaxLen", &file)) maxLen_ = static_cast<std::int32_t>(*length);
}

void TextFormField::WriteEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("FT", std::make_unique<PDFObjectName>("Tx"));
  // The password flag holds back these three entries only; Q, DS and MaxLen are still written.
  if (!IsPassword()) {
    if (!value_.empty()) dictionary.Set("V", FieldEntries::TextString(value_));
    if (!defaultValue_.empty()) dictionary.Set("DV", FieldEntries::TextString(defaultValue_));
    if (!richValue_.empty()) dictionary.Set("RV", std::make_unique<PDFObjectLiteral>(richValue_));
  }
  // Zero is also what quadding_ starts with, so a field loaded without Q gets the same value back.
  if (quadding_ != 0) dictionary.Set("Q", std::make_unique<PDFObjectInt>(quadding_));
  if (!defaultStyle_.empty()) dictionary.Set("DS", std::make_unique<PDFObjectLiteral>(defaultStyle_));
  if (maxLen_ > 0) dictionary.Set("MaxLen", std::make_unique<PDFObjectInt>(maxLen_));
}

// A kid dictionary that is no field gives null. Any other becomes a text field like its parent,
// without a look at its own FT.
std::shared_ptr<FormField> TextFormField::CreateKid(const PDFObjectDictionary& dictionary) {
  if (!IsFieldDictionary(dictionary)) return nullptr;
  return std::make_shared<TextFormField>(this, GetForm());
}

std::shared_ptr<WidgetAnnotation> TextFormField::NewWidget() {
  return std::make_shared<TextWidgetAnnotation>(GetForm().GetDocument().GetRepository().get());
}

}  // namespace Core
