#include "core/forms/script/document_scripts.h"

#include "core/forms/script/document_script_context.h"

namespace JavaScript {

DocumentScripts::DocumentScripts(ScriptDocumentHost& host) : context_(std::make_unique<DocumentScriptContext>(host)) {}

DocumentScripts::~DocumentScripts() = default;

ScriptResult DocumentScripts::RunScript(const std::wstring& text) { return context_->RunScript(text); }

FieldEventAnswer DocumentScripts::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                  const FieldEvent& event, const std::wstring& script) {
  return context_->RaiseFieldEvent(field, event, script);
}

}  // namespace JavaScript
