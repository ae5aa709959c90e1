#include "core/forms/script/document_scripts.h"

#include "core/forms/script/document_level_scripts.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/script_document_host.h"

namespace JavaScript {

DocumentScripts::DocumentScripts(ScriptDocumentHost& host)
    : host_(host), context_(std::make_unique<DocumentScriptContext>(host)) {}

DocumentScripts::~DocumentScripts() = default;

ScriptResult DocumentScripts::RunScript(const std::wstring& text) { return context_->RunScript(text); }

void DocumentScripts::RunDocumentLevelScripts() {
  Core::Document* document = host_.GetDocument();
  if (!document) return;
  for (const std::wstring& script : ReadDocumentLevelScripts(*document)) context_->RunScript(script);
}

FieldEventAnswer DocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                  const FieldEvent& event, const std::wstring& script) {
  return context_->RaiseFieldEvent(field, event, script);
}

}  // namespace JavaScript
