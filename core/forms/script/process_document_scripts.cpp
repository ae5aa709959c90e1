/*
 * Connects one document's scripts and field events to a context in the script process. The
 * constructor creates the context and hooks up formatting and calculation, which lead back here
 * through FormEventRaiser; the destructor undoes the formatter and closes the context. Events go
 * out with a target describing the field, and their answers are stored or replaced by a stopped or
 * unanswered result. The document and its form are fetched from the host at each use, since they
 * may be gone.
 */
#include "core/forms/script/process_document_scripts.h"

#include <vector>

#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_level_scripts.h"
#include "core/forms/script/form_event_raiser.h"
#include "core/forms/script/form_script_field.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_process.h"

namespace JavaScript {

namespace {

// Null when the host has no document, the document has no form, or the form is of another class;
// callers then skip their work.
Core::AcroForm* FormOfProcessHost(ScriptDocumentHost& host) {
  Core::Document* document = host.GetDocument();
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

}  // namespace

// Both callbacks capture this, so the object must stay at its address while they are registered.
ProcessDocumentScripts::ProcessDocumentScripts(ScriptDocumentHost& host, std::wstring name, ScriptProcess& process)
    : host_(host), name_(std::move(name)), process_(process), context_(process.NewContext()) {
  if (Core::AcroForm* form = FormOfProcessHost(host_))
    form->SetValueFormatter([this](Core::FormField& field) { return Format(field); });
  process_.SetCalculation(context_, [this] {
    if (Core::AcroForm* form = FormOfProcessHost(host_)) FormEventRaiser(*this, *form).Calculate();
  });
}

ProcessDocumentScripts::~ProcessDocumentScripts() {
  // The form can outlive this object, so the formatter that captures this has to go.
  if (Core::AcroForm* form = FormOfProcessHost(host_)) form->SetValueFormatter(nullptr);
  process_.CloseContext(context_);
}

std::optional<std::wstring> ProcessDocumentScripts::Format(Core::FormField& field) {
  // The flag covers the whole object, not one field: while field A is being formatted, a request
  // for field B gets no answer either.
  if (formatting_) return std::nullopt;
  formatting_ = true;
  const auto form = FormOfProcessHost(host_);
  auto formatted = form ? FormEventRaiser(*this, *form).Formatted(field) : std::nullopt;
  formatting_ = false;
  return formatted;
}

void ProcessDocumentScripts::FormatSignatureFields() {
  if (Core::AcroForm* form = FormOfProcessHost(host_)) FormEventRaiser(*this, *form).FormatSignatures();
}

FieldEventAnswer ProcessDocumentScripts::Stopped(const FieldEvent& event, const std::wstring& value) {
  // Nothing of the event is taken: the field keeps the value it had.
  FieldEventAnswer stopped;
  stopped.outcome = RunOutcome::kStopped;
  stopped.rc = false;
  stopped.value = event.kind == FieldEventKind::kFormat ? value : std::wstring();
  return stopped;
}

void ProcessDocumentScripts::BeginChain() {
  // Only the outermost chain clears the flag. A stop inside a nested chain (depth 2) still holds
  // after its EndChain, back at depth 1.
  if (chainDepth_++ == 0) chainStopped_ = false;
  process_.BeginChain(context_, host_, name_);
}

void ProcessDocumentScripts::EndChain() {
  // A surplus call is dropped before it reaches the process, so the depth cannot go negative.
  if (chainDepth_ == 0) return;
  --chainDepth_;
  process_.EndChain(context_);
}

ScriptResult ProcessDocumentScripts::RunScript(const std::wstring& text) {
  ScriptResult stopped;
  stopped.outcome = RunOutcome::kStopped;
  if (chainDepth_ > 0 && chainStopped_) return stopped;
  // A death is noticed by comparing counts: 2 before and 3 after means the process died during
  // this run. Outside a chain nothing is remembered, and the next script is sent as usual.
  const int deaths = process_.Deaths();
  ScriptResult result = process_.Run(context_, host_, name_, text);
  if (chainDepth_ > 0 && process_.Deaths() != deaths) chainStopped_ = true;
  return result;
}

void ProcessDocumentScripts::RunDocumentLevelScripts() {
  Core::Document* document = host_.GetDocument();
  if (!document) return;
  std::vector<std::wstring> scripts = ReadDocumentLevelScripts(*document);
  // They go with the context's opening, so that a context made anew after a restart has them too.
  if (!scripts.empty()) process_.SetDocumentLevelScripts(context_, std::move(scripts));
  // Opened now in any case: the context is made when a script is about to run or as a document
  // with field scripts opens, so that its first keystroke does not wait for the process to start.
  process_.Open(context_, host_, name_);
}

FieldEventAnswer ProcessDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                         const FieldEvent& event, const std::wstring& script) {
  if (!field) return Stopped(event, std::wstring());
  // A value carried by the event wins over the field's own: with "12" in the event and "7" in the
  // field, the target has "12". Even an empty text counts as carried.
  const FieldEventTarget target{FormScriptField::Make(field, &host_), field->GetName(),
                                event.value ? *event.value : field->GetValue()};
  const auto answer = process_.RaiseEvent(context_, host_, name_, target, event, script);
  if (!answer) return Stopped(event, field->GetValue());
  StoreCalculatedValue(*field, event, *answer);
  return *answer;
}

FieldEventAnswer ProcessDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                         const FieldEvent& event, const std::function<void()>& run) {
  if (!field) {
    // Without a field there is no target to send, so the function runs directly, outside any
    // event.
    if (run) run();
    return UnansweredEvent(event, std::wstring());
  }
  const FieldEventTarget target{FormScriptField::Make(field, &host_), field->GetName(),
                                event.value ? *event.value : field->GetValue()};
  const int deaths = process_.Deaths();
  const auto answer = process_.RaiseEvent(context_, host_, name_, target, event, run);
  // A missing answer has two meanings here, told apart by the death count: the process died, or
  // the event simply went unanswered. The overload taking script text treats both as stopped.
  if (!answer)
    return process_.Deaths() != deaths ? Stopped(event, field->GetValue()) : UnansweredEvent(event, field->GetValue());
  StoreCalculatedValue(*field, event, *answer);
  return *answer;
}

}  // namespace JavaScript
