#pragma once
// The engine's scripts of one open document: its script context (document_script_context.h says
// what it does) and the format actions the document's form builds its text appearances from.

#include <memory>
#include <optional>
#include <string>

#include "core/forms/script/document_scripts.h"

namespace JavaScript {

class DocumentScriptContext;
class ScriptDocumentHost;

class EngineDocumentScripts final : public DocumentScripts {
 public:
  // The engine must be running; the host must outlive the object. While the object lives, the
  // document's form builds text appearances from the fields' format actions.
  explicit EngineDocumentScripts(ScriptDocumentHost& host);
  ~EngineDocumentScripts() override;

  void BeginChain() override;
  void EndChain() override;
  ScriptResult RunScript(const std::wstring& text) override;
  void RunDocumentLevelScripts() override;
  void FormatSignatureFields() override;
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::wstring& script) override;
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::function<void()>& run) override;
  // The same for a field reached only through its ScriptField (in the script process): nothing is
  // stored, the caller stores a calculated value.
  FieldEventAnswer RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event, const std::wstring& script);
  FieldEventAnswer RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                   const std::function<void()>& run);

 private:
  // The format action's answer for the field's value; none without one, or when it fails.
  std::optional<std::wstring> Format(Core::FormField& field);

  ScriptDocumentHost& host_;
  std::unique_ptr<DocumentScriptContext> context_;
  // A format action that changes a value does not format again inside itself.
  bool formatting_ = false;
};

}  // namespace JavaScript
