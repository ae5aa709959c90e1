/*
 * Joins one document's script context to its form: scripts run in the context, the form asks back
 * here for the text to show, and the context asks here for a recalculation. Both callbacks capture
 * this object, so the form's is taken off on destruction, while the context is owned here and goes
 * with it. The form is looked up through the host for each use instead of being kept.
 */
#include "core/forms/script/engine_document_scripts.h"

#include <vector>

#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_level_scripts.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/script_document_host.h"

namespace JavaScript {

namespace {

// Null when the host has no document, or when its form is no Core::AcroForm; callers treat both
// alike.
Core::AcroForm* FormOf(ScriptDocumentHost& host) {
  Core::Document* document = host.GetDocument();
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

}  // namespace

EngineDocumentScripts::EngineDocumentScripts(ScriptDocumentHost& host)
    : host_(host), context_(std::make_unique<DocumentScriptContext>(host)) {
  if (Core::AcroForm* form = FormOf(host_))
    form->SetValueFormatter([this](Core::FormField& field) { return Format(field); });
  // In the script process the form is the program's, which calculates it.
  context_->SetCalculation([this] {
    if (Core::AcroForm* form = FormOf(host_))
      FormEventRaiser(*this, *form).Calculate();
    else
      host_.CalculateNow();
  });
}

EngineDocumentScripts::~EngineDocumentScripts() {
  // The formatter's lambda holds this object's address; left in place, it would have the form call
  // into a destroyed object.
  if (Core::AcroForm* form = FormOf(host_)) form->SetValueFormatter(nullptr);
}

std::optional<std::wstring> EngineDocumentScripts::Format(Core::FormField& field) {
  // When an action sets a value and the form asks for formatted text again, the inner call returns
  // nullopt here and the outer one still delivers its answer. The flag covers the whole object, so
  // another field asked for meanwhile gets nullopt too.
  if (formatting_) return std::nullopt;
  formatting_ = true;
  const auto form = FormOf(host_);
  auto formatted = form ? FormEventRaiser(*this, *form).Formatted(field) : std::nullopt;
  formatting_ = false;
  return formatted;
}

void EngineDocumentScripts::BeginChain() { context_->BeginChain(); }

void EngineDocumentScripts::EndChain() { context_->EndChain(); }

ScriptResult EngineDocumentScripts::RunScript(const std::wstring& text) { return context_->RunScript(text); }

void EngineDocumentScripts::RunDocumentLevelScripts() {
  Core::Document* document = host_.GetDocument();
  if (!document) return;
  // The result of a run is dropped, so a script that throws does not end the loop.
  for (const std::wstring& script : ReadDocumentLevelScripts(*document)) context_->RunScript(script);
}

void EngineDocumentScripts::FormatSignatureFields() {
  if (Core::AcroForm* form = FormOf(host_)) FormEventRaiser(*this, *form).FormatSignatures();
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::wstring& script) {
  return context_->RaiseFieldEvent(field, event, script);
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::function<void()>& run) {
  return context_->RaiseFieldEvent(field, event, run);
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                                        const std::wstring& script) {
  return context_->RaiseFieldEvent(target, event, script);
}

FieldEventAnswer EngineDocumentScripts::RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                                        const std::function<void()>& run) {
  return context_->RaiseFieldEvent(target, event, run);
}

}  // namespace JavaScript
