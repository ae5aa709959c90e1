#include "core/forms/script/process_document_scripts.h"

#include "core/annots/optional_content/oc_properties.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_level_scripts.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_process.h"

namespace JavaScript {

ProcessDocumentScripts::ProcessDocumentScripts(ScriptDocumentHost& host, std::wstring name, ScriptProcess& process)
    : host_(host), name_(std::move(name)), process_(process), context_(process.NewContext()) {}

ProcessDocumentScripts::~ProcessDocumentScripts() { process_.CloseContext(context_); }

bool ProcessDocumentScripts::RunsInScriptProcess(Core::Document& document) {
  const auto* form = dynamic_cast<Core::AcroForm*>(document.GetAcroForm());
  if (form && !form->GetFields().empty()) return false;
  const auto layers = std::dynamic_pointer_cast<Core::OCProperties>(document.GetOCProperties());
  if (layers && !layers->GetGroupsInFileOrder().empty()) return false;
  return ReadDocumentLevelScripts(document).empty();
}

void ProcessDocumentScripts::BeginChain() {
  if (chainDepth_++ == 0) chainStopped_ = false;
  process_.BeginChain(context_, host_, name_);
}

void ProcessDocumentScripts::EndChain() {
  if (chainDepth_ == 0) return;
  --chainDepth_;
  process_.EndChain(context_);
}

ScriptResult ProcessDocumentScripts::RunScript(const std::wstring& text) {
  ScriptResult stopped;
  stopped.outcome = RunOutcome::kStopped;
  if (chainDepth_ > 0 && chainStopped_) return stopped;
  const int deaths = process_.Deaths();
  ScriptResult result = process_.Run(context_, host_, name_, text);
  if (chainDepth_ > 0 && process_.Deaths() != deaths) chainStopped_ = true;
  return result;
}

void ProcessDocumentScripts::RunDocumentLevelScripts() {
  Core::Document* document = host_.GetDocument();
  if (!document) return;
  for (const std::wstring& script : ReadDocumentLevelScripts(*document)) RunScript(script);
}

FieldEventAnswer ProcessDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                         const FieldEvent& event, const std::wstring&) {
  return UnansweredEvent(event, field ? field->GetValue() : std::wstring());
}

FieldEventAnswer ProcessDocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                         const FieldEvent& event, const std::function<void()>& run) {
  if (run) run();
  return UnansweredEvent(event, field ? field->GetValue() : std::wstring());
}

}  // namespace JavaScript
