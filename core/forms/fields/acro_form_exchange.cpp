// The form's data going out as an FDF document or a submission query, and coming in from an FDF
// document.

#include <algorithm>
#include <functional>

#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/form_messages.h"
#include "core/forms/exchange/query_encoding.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/button_form_field.h"
#include "core/forms/fields/choice_form_field.h"
#include "core/forms/fields/form_field.h"

namespace Core {

namespace {

// The value a terminal field exports: button states as names, several selections as a list.
FdfDocument::Value ExportedValue(const FormField& field) {
  if (field.GetKind() == FormField::kButton) {
    const std::wstring state = field.GetValue();
    return state.empty() ? FdfDocument::Value::Text({}) : FdfDocument::Value::Name(state);
  }
  if (field.GetKind() == FormField::kChoice) {
    const auto& values = static_cast<const ChoiceFormField&>(field).GetValues();
    if (values.size() > 1) return FdfDocument::Value::List(values);
  }
  return FdfDocument::Value::Text(field.GetValue());
}

// Calls `take` for every terminal field that is exported, in tree order; false (after the message)
// at the first required field without a value.
bool ForEachExported(const AcroForm::FieldList& topLevel, const std::vector<FieldReference>& fields, bool include,
                     IFormMessages& messages, const std::function<void(const FormField&)>& take) {
  const auto named = [&](const FormField& field) {
    return std::any_of(fields.begin(), fields.end(),
                       [&](const FieldReference& entry) { return AcroForm::Matches(field, entry); });
  };
  // `selected`: an ancestor is named by an including list.
  const std::function<bool(const FormField&, bool)> walk = [&](const FormField& field, bool selected) {
    if (field.GetFlags() & FormField::kNoExport) return true;
    if (named(field)) {
      if (!include) return true;
      selected = true;
    }
    const auto kids = field.GetKids();
    if (!kids.empty()) {
      return std::all_of(kids.begin(), kids.end(), [&](const auto& kid) { return walk(*kid, selected); });
    }
    if ((include && !selected) || field.GetKind() == FormField::kSignature) return true;
    if (field.GetValue().empty() && (field.GetFlags() & FormField::kRequired)) {
      messages.ShowRequiredFieldEmpty(field.GetFullName());
      return false;
    }
    take(field);
    return true;
  };
  return std::all_of(topLevel.begin(), topLevel.end(), [&](const auto& field) { return walk(*field, false); });
}

}  // namespace

std::unique_ptr<FdfDocument> AcroForm::ExportFDF(const std::vector<FieldReference>& fields, bool include,
                                                 IFormMessages& messages) const {
  auto document = std::make_unique<FdfDocument>();
  const bool complete = ForEachExported(fields_, fields, include, messages, [&](const FormField& field) {
    document->SetValue(field.GetFullName(), ExportedValue(field));
  });
  if (!complete) return nullptr;
  return document;
}

std::optional<std::string> AcroForm::BuildSubmitQuery(const std::vector<FieldReference>& fields, bool include,
                                                      IFormMessages& messages) const {
  std::string query;
  const bool complete = ForEachExported(fields_, fields, include, messages, [&](const FormField& field) {
    const std::string name = PercentEncode(field.GetFullName());
    // Several selections go as one pair each, as an HTML form sends them.
    for (const std::wstring& value : ExportedValue(field).items) {
      if (!query.empty()) query += '&';
      query += name + '=' + PercentEncode(value);
    }
  });
  if (!complete) return std::nullopt;
  return query;
}

std::size_t AcroForm::ImportFDF(const FdfDocument& document) {
  std::size_t count = 0;
  for (const FdfDocument::Field& entry : document.GetFields()) {
    const std::shared_ptr<FormField> field = FindField(entry.name);
    if (!field || field->GetKind() == FormField::kPlain || field->GetKind() == FormField::kSignature) continue;
    if (entry.value.kind == FdfDocument::Value::kList && field->GetKind() == FormField::kChoice) {
      static_cast<ChoiceFormField&>(*field).SetValues(entry.value.items, nullptr);
    } else {
      field->SetValue(field->BoundedValue(entry.value.First()), nullptr);
    }
    ++count;
  }
  return count;
}

}  // namespace Core
