#include "core/forms/script/form_event_raiser.h"

#include "core/document/actions/pdf_action_java_script.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_scripts.h"

namespace JavaScript {

std::wstring FormEventRaiser::ScriptOf(Core::FormField& field, Core::FormFieldActions::Trigger trigger) {
  std::wstring script;
  for (const auto& action : field.GetActions().Get(trigger).GetActions()) {
    const auto* javaScript = dynamic_cast<const Core::PDFActionJavaScript*>(action.get());
    if (!javaScript) continue;
    if (!script.empty()) script += L"\n";
    script += javaScript->GetScript();
  }
  return script;
}

bool FormEventRaiser::Commit(const std::shared_ptr<Core::FormField>& field, const std::wstring& text) {
  if (!field) return false;
  std::wstring value = text;
  if (const std::wstring script = ScriptOf(*field, Core::FormFieldActions::kKeystroke); !script.empty()) {
    FieldEvent keystroke;
    keystroke.kind = FieldEventKind::kKeystroke;
    keystroke.value = value;
    keystroke.willCommit = true;
    const FieldEventAnswer answer = scripts_.RaiseFieldEvent(field, keystroke, script);
    if (!answer.rc) return false;
    value = answer.value;
  }
  if (const std::wstring script = ScriptOf(*field, Core::FormFieldActions::kValidate); !script.empty()) {
    FieldEvent validate;
    validate.kind = FieldEventKind::kValidate;
    validate.value = value;
    const FieldEventAnswer answer = scripts_.RaiseFieldEvent(field, validate, script);
    if (!answer.rc) return false;
    value = answer.value;
  }
  field->SetValue(field->BoundedValue(value), nullptr);
  Calculate();
  return true;
}

void FormEventRaiser::Calculate() {
  if (!scripts_.BeginCalculation()) return;
  FieldEvent calculate;
  calculate.kind = FieldEventKind::kCalculate;
  do {
    // A copy: a script may change the order.
    for (const auto& field : form_.GetCalculationOrder()) {
      if (!field) continue;
      const std::wstring script = ScriptOf(*field, Core::FormFieldActions::kCalculate);
      if (!script.empty()) scripts_.RaiseFieldEvent(field, calculate, script);
    }
  } while (scripts_.EndCalculation());
}

std::wstring FormEventRaiser::Display(const std::shared_ptr<Core::FormField>& field) {
  if (!field) return {};
  const std::wstring script = ScriptOf(*field, Core::FormFieldActions::kFormat);
  if (script.empty()) return field->GetValue();
  FieldEvent format;
  format.kind = FieldEventKind::kFormat;
  return scripts_.RaiseFieldEvent(field, format, script).value;
}

}  // namespace JavaScript
