#include "core/forms/fields/choice_form_field.h"

#include <algorithm>

#include "core/annots/annotations/widget_annotation.h"
#include "core/annots/widgets/choice_widget_annotation.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/field_entries.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

std::wstring TextOf(const PDFObject* value, IObjectSource* file) {
  value = value ? value->Resolve(file) : nullptr;
  if (!value || (value->GetType() != EPOT_Literal && value->GetType() != EPOT_HexString)) return {};
  return static_cast<const PDFObjectString&>(*value).GetUnicodeText();
}

// V and DV: a string, or an array of strings (a list that selects several).
std::optional<std::vector<std::wstring>> ReadValues(const PDFObjectDictionary& dictionary, std::string_view key,
                                                    IObjectSource* file) {
  const PDFObject* value = FieldEntries::Resolved(dictionary, key, file);
  if (!value) return std::nullopt;
  if (value->GetType() == EPOT_Literal || value->GetType() == EPOT_HexString)
    return std::vector<std::wstring>{static_cast<const PDFObjectString&>(*value).GetUnicodeText()};
  if (value->GetType() != EPOT_Array) return std::nullopt;
  std::vector<std::wstring> values;
  const auto& array = static_cast<const PDFObjectArray&>(*value);
  for (std::size_t i = 0; i < array.Size(); ++i) {
    const PDFObject* item = array.Get(i)->Resolve(file);
    if (item && (item->GetType() == EPOT_Literal || item->GetType() == EPOT_HexString))
      values.push_back(static_cast<const PDFObjectString&>(*item).GetUnicodeText());
  }
  return values;
}

std::unique_ptr<PDFObject> WriteValues(const std::vector<std::wstring>& values) {
  if (values.size() == 1) return FieldEntries::TextString(values.front());
  auto array = std::make_unique<PDFObjectArray>();
  for (const std::wstring& value : values) array->Add(FieldEntries::TextString(value));
  return array;
}

}  // namespace

ChoiceFormField::ChoiceFormField(FormField* parent, AcroForm& form) : FormField(parent, form) { SetKind(kChoice); }

ChoiceFormField::ChoiceFormField(FormField* parent, std::wstring name, std::uint32_t flags, AcroForm& form)
    : FormField(parent, std::move(name), flags, form) {
  SetKind(kChoice);
}

std::wstring ChoiceFormField::GetValue() const { return values_.empty() ? std::wstring() : values_.front(); }

void ChoiceFormField::StoreValues(const std::vector<std::wstring>& values) {
  values_.clear();
  for (const std::wstring& value : values)
    if (!value.empty() || values.size() > 1) values_.push_back(value);
  selected_.clear();
  // Several values keep their option indices, in ascending order as I wants them.
  if (values_.size() > 1) {
    for (std::size_t i = 0; i < options_.size(); ++i)
      if (std::find(values_.begin(), values_.end(), options_[i].exportValue) != values_.end())
        selected_.push_back(static_cast<std::int32_t>(i));
  }
  SetModified(true);
}

void ChoiceFormField::StoreValue(const std::wstring& value) { StoreValues({value}); }

std::wstring ChoiceFormField::BoundedValue(const std::wstring& value) const {
  constexpr std::uint32_t kEdit = 0x40000;
  if ((GetFlags() & kEdit) != 0 || options_.empty() || value.empty()) return value;
  for (const Option& option : options_)
    if (option.exportValue == value) return value;
  for (const Option& option : options_)
    if (option.displayText == value) return option.exportValue;
  return GetValue();
}

void ChoiceFormField::SetValue(const std::wstring& value, const std::shared_ptr<WidgetAnnotation>& source) {
  SetValues({value}, source);
}

void ChoiceFormField::SetValues(const std::vector<std::wstring>& values,
                                const std::shared_ptr<WidgetAnnotation>& source) {
  StoreValues(values);
  UpdateWidgets(source);
}

void ChoiceFormField::UpdateWidgets(const std::shared_ptr<WidgetAnnotation>& source) {
  const std::int32_t index = GetSelectedIndex();
  if (IsCombo()) {
    const Option shown = index == -1 ? GetExportValue(GetValue()) : options_[static_cast<std::size_t>(index)];
    for (const auto& widget : GetWidgets())
      if (widget != source) widget->ShowFieldValue(shown.displayText);
    return;
  }
  for (const auto& widget : GetWidgets()) {
    if (widget == source) continue;
    if (auto choice = std::dynamic_pointer_cast<ChoiceWidgetAnnotation>(widget)) {
      choice->SetSelection(index);
    } else {
      widget->SelectItem(index);
      widget->SetAppearanceOutdated(true);
    }
  }
  if (source) {
    topIndex_ = source->GetTopIndex();
    SetModified(true);
  }
}

void ChoiceFormField::ResetOwnValue() { SetValues(defaultValues_, nullptr); }

void ChoiceFormField::AddOption(const Option& option) {
  options_.push_back(option);
  SetModified(true);
}

void ChoiceFormField::RemoveOption(std::int32_t index) {
  options_.erase(options_.begin() + index);
  SetModified(true);
}

std::int32_t ChoiceFormField::GetSelectedIndex() const {
  if (!selected_.empty()) return selected_.front();
  const std::wstring value = GetValue();
  for (std::size_t i = 0; i < options_.size(); ++i)
    if (options_[i].exportValue == value) return static_cast<std::int32_t>(i);
  return -1;
}

ChoiceFormField::Option ChoiceFormField::GetExportValue(const std::wstring& text) const {
  for (const Option& option : options_)
    if (option.displayText == text) return option;
  return Option{text, text, true};
}

void ChoiceFormField::SetDefaultValue(const std::wstring& value) {
  defaultValues_.clear();
  if (!value.empty()) defaultValues_.push_back(value);
  SetModified(true);
}

void ChoiceFormField::SetQuadding(std::int32_t quadding) {
  quadding_ = quadding;
  SetModified(true);
}

std::vector<IWidgetFieldState::Option> ChoiceFormField::GetOptions() const {
  std::vector<IWidgetFieldState::Option> options;
  for (const Option& option : options_) options.push_back({option.exportValue, option.displayText});
  return options;
}

void ChoiceFormField::LoadEntries(const PDFObjectDictionary& dictionary) {
  PDFFile& file = GetFile();
  if (auto values = ReadValues(dictionary, "DV", &file)) defaultValues_ = values_ = *values;
  if (auto values = ReadValues(dictionary, "V", &file)) values_ = *values;
  if (const PDFObject* list = FieldEntries::Resolved(dictionary, "Opt", &file); list && list->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*list);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObject* item = array.Get(i)->Resolve(&file);
      Option option;
      if (item && item->GetType() == EPOT_Array) {
        const auto& pair = static_cast<const PDFObjectArray&>(*item);
        option.exportValue = TextOf(pair.Get(0), &file);
        option.displayText = pair.Size() > 1 ? TextOf(pair.Get(1), &file) : option.exportValue;
      } else {
        option.exportValue = option.displayText = TextOf(item, &file);
      }
      options_.push_back(std::move(option));
    }
  }
  if (auto top = FieldEntries::Integer(dictionary, "TI", &file)) topIndex_ = static_cast<std::int32_t>(*top);
  if (auto quadding = FieldEntries::Integer(dictionary, "Q", &file)) quadding_ = static_cast<std::int32_t>(*quadding);
  if (auto style = FieldEntries::Bytes(dictionary, "DS", &file, true)) defaultStyle_ = std::move(*style);
  if (auto rich = FieldEntries::Bytes(dictionary, "RV", &file, true)) richValue_ = std::move(*rich);
  if (const PDFObject* list = FieldEntries::Resolved(dictionary, "I", &file); list && list->GetType() == EPOT_Array) {
    const auto& array = static_cast<const PDFObjectArray&>(*list);
    for (std::size_t i = 0; i < array.Size(); ++i) {
      const PDFObjectNumber* number = array.Get(i)->ToNumber(&file);
      if (number && number->AsInteger() >= 0 && number->AsInteger() < static_cast<std::int64_t>(options_.size()))
        selected_.push_back(static_cast<std::int32_t>(number->AsInteger()));
    }
  }
}

void ChoiceFormField::WriteEntries(PDFObjectDictionary& dictionary) {
  dictionary.Set("FT", std::make_unique<PDFObjectName>("Ch"));
  if (!values_.empty()) dictionary.Set("V", WriteValues(values_));
  if (!defaultValues_.empty()) dictionary.Set("DV", WriteValues(defaultValues_));
  if (quadding_ != 0) dictionary.Set("Q", std::make_unique<PDFObjectInt>(quadding_));
  if (!defaultStyle_.empty()) dictionary.Set("DS", std::make_unique<PDFObjectLiteral>(defaultStyle_));
  if (!richValue_.empty()) dictionary.Set("RV", std::make_unique<PDFObjectLiteral>(richValue_));
  if (!options_.empty()) {
    auto list = std::make_unique<PDFObjectArray>();
    for (const Option& option : options_) {
      if (option.exportValue == option.displayText) {
        list->Add(FieldEntries::TextString(option.exportValue));
      } else {
        auto pair = std::make_unique<PDFObjectArray>();
        pair->Add(FieldEntries::TextString(option.exportValue));
        pair->Add(FieldEntries::TextString(option.displayText));
        list->Add(std::move(pair));
      }
    }
    dictionary.Set("Opt", std::move(list));
  }
  if (topIndex_ != 0) dictionary.Set("TI", std::make_unique<PDFObjectInt>(topIndex_));
  if (!selected_.empty()) {
    auto indices = std::make_unique<PDFObjectArray>();
    for (const std::int32_t index : selected_) indices->Add(std::make_unique<PDFObjectInt>(index));
    dictionary.Set("I", std::move(indices));
  }
}

std::shared_ptr<WidgetAnnotation> ChoiceFormField::NewWidget() {
  return std::make_shared<ChoiceWidgetAnnotation>(GetForm().GetDocument().GetRepository().get());
}

std::shared_ptr<FormField> ChoiceFormField::CreateKid(const PDFObjectDictionary& dictionary) {
  if (!IsFieldDictionary(dictionary)) return nullptr;
  return std::make_shared<ChoiceFormField>(this, GetForm());
}

}  // namespace Core
