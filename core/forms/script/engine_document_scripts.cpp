#include "core/forms/script/engine_document_scripts.h"

#include <vector>

#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/fields/signature_form_field.h"
#include "core/forms/script/document_level_scripts.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/script_document_host.h"

namespace JavaScript {

namespace {

Core::AcroForm* FormOf(ScriptDocumentHost& host) {
  Core::Document* document = host.GetDocument();
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

}  // namespace

EngineDocumentScripts::EngineDocumentScripts(ScriptDocumentHost& host)
    : host_(host), context_(std::make_unique<DocumentScriptContext>(host)) {
  if (Core::AcroForm* form = FormOf(host_))
    form->SetValueFormatter([this](Core::FormField& field) { return Format(field); });
  context_->SetCalculation([this] {
    if (Core::AcroForm* form = FormOf(host_)) FormEventRaiser(*this, *form).Calculate();
  });
}

EngineDocumentScripts::~EngineDocumentScripts() {
  if (Core::AcroForm* form = FormOf(host_)) form->SetValueFormatter(nullptr);
}

std::optional<std::wstring> EngineDocumentScripts::Format(Core::FormField& field) {
  if (formatting_) return std::nullopt;
  const std::wstring script = FormEventRaiser::ScriptOf(field, Core::FormFieldActions::kFormat);
  if (script.empty()) return std::nullopt;
  formatting_ = true;
  FieldEvent format;
  format.kind = FieldEventKind::kFormat;
  const FieldEventAnswer answer = context_->RaiseFieldEvent(field.shared_from_this(), format, script);
  formatting_ = false;
  if (answer.outcome != RunOutcome::kCompleted) return std::nullopt;
  return answer.value;
}

void EngineDocumentScripts::BeginChain() { context_->BeginChain(); }

void EngineDocumentScripts::EndChain() { context_->EndChain(); }

ScriptResult EngineDocumentScripts::RunScript(const std::wstring& text) { return context_->RunScript(text); }

void EngineDocumentScripts::RunDocumentLevelScripts() {
  Core::Document* document = host_.GetDocument();
  if (!document) return;
  for (const std::wstring& script : ReadDocumentLevelScripts(*document)) context_->RunScript(script);
}

void EngineDocumentScripts::FormatSignatureFields() {
  Core::AcroForm* form = FormOf(host_);
  if (!form) return;
  std::vector<std::shared_ptr<Core::FormField>> waiting(form->GetFields().rbegin(), form->GetFields().rend());
  while (!waiting.empty()) {
    const auto field = waiting.back();
    waiting.pop_back();
    if (!field) continue;
    const auto& kids = field->GetKids();
    waiting.insert(waiting.end(), kids.rbegin(), kids.rend());
    const auto signature = std::dynamic_pointer_cast<Core::SignatureFormField>(field);
    if (!signature) continue;
    const std::wstring script = FormEventRaiser::ScriptOf(*signature, Core::FormFieldActions::kFormat);
    if (script.empty()) continue;
    FieldEvent format;
    format.kind = FieldEventKind::kFormat;
    // A signed field shows its signer to its scripts; a signature without a name still counts.
    format.value = signature->IsUnsigned()               ? std::wstring()
                   : !signature->GetSignerName().empty() ? signature->GetSignerName()
                                                         : std::wstring(L"signed");
    context_->RaiseFieldEvent(signature, format, script);
  }
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::wstring& script) {
  return context_->RaiseFieldEvent(field, event, script);
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::function<void()>& run) {
  return context_->RaiseFieldEvent(field, event, run);
}

}  // namespace JavaScript
