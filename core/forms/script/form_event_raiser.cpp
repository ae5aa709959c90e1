/*
 * Runs the JavaScript attached to a form field's triggers by joining the actions of one trigger
 * into a single script and handing it, with a FieldEvent, to the shared DocumentScripts. A
 * committed text passes through keystroke and then validate, and either can refuse or replace it
 * before it is stored and the calculation starts. Display and Formatted run the same format script
 * but differ when there is none or it fails. FormatSignatures walks the whole field tree instead
 * of taking one field. An empty joined script raises no event.
 */
#include "core/forms/script/form_event_raiser.h"

#include <vector>

#include "core/document/actions/pdf_action_java_script.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/script/document_scripts.h"

namespace JavaScript {

std::wstring FormEventRaiser::ScriptOf(Core::FormField& field, Core::FormFieldActions::Trigger trigger) {
  std::wstring script;
  for (const auto& action : field.GetActions().Get(trigger).GetActions()) {
    const auto* javaScript = dynamic_cast<const Core::PDFActionJavaScript*>(action.get());
    if (!javaScript) continue;
    // The line break keeps the chained scripts apart: without it a first script ending in a //
    // comment would swallow the start of the second.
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
    // Validate sees the keystroke's answer, not the typed text: if "12" is answered as "12.00",
    // validate gets "12.00". A refusal by either script returns before SetValue, so the field
    // keeps its old value.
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
  // Bounded last, because either script may have replaced the text.
  field->SetValue(field->BoundedValue(value), nullptr);
  Calculate();
  return true;
}

void FormEventRaiser::Calculate() {
  // False means that a calculation is already running; the loop of that outer call makes another
  // pass when EndCalculation answers true.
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

std::optional<std::wstring> FormEventRaiser::Formatted(Core::FormField& field) {
  const std::wstring script = ScriptOf(field, Core::FormFieldActions::kFormat);
  if (script.empty()) return std::nullopt;
  FieldEvent format;
  format.kind = FieldEventKind::kFormat;
  // shared_from_this needs a field already owned by a shared_ptr; otherwise it throws
  // std::bad_weak_ptr.
  const FieldEventAnswer answer = scripts_.RaiseFieldEvent(field.shared_from_this(), format, script);
  // Stricter than Display, which returns the answer's value whatever the outcome was.
  if (answer.outcome != RunOutcome::kCompleted) return std::nullopt;
  return answer.value;
}

void FormEventRaiser::FormatSignatures() {
  // A stack filled in reverse, so that fields come off in document order: A with kids A1 and A2,
  // followed by B, is visited as A, A1, A2, B.
  std::vector<std::shared_ptr<Core::FormField>> waiting(form_.GetFields().rbegin(), form_.GetFields().rend());
  while (!waiting.empty()) {
    const auto field = waiting.back();
    waiting.pop_back();
    if (!field) continue;
    const auto& kids = field->GetKids();
    waiting.insert(waiting.end(), kids.rbegin(), kids.rend());
    const auto signature = std::dynamic_pointer_cast<Core::SignatureFormField>(field);
    if (!signature) continue;
    const std::wstring script = ScriptOf(*signature, Core::FormFieldActions::kFormat);
    if (script.empty()) continue;
    FieldEvent format;
    format.kind = FieldEventKind::kFormat;
    // A signed field shows its signer to its scripts; a signature without a name still counts.
    format.value = signature->IsUnsigned()               ? std::wstring()
                   : !signature->GetSignerName().empty() ? signature->GetSignerName()
                                                         : std::wstring(L"signed");
    scripts_.RaiseFieldEvent(signature, format, script);
  }
}

}  // namespace JavaScript
