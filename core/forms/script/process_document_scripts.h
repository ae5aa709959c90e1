#pragma once
// The scripts of one open document run in the program's script process (script_process.h): its
// JavaScript actions and document-level scripts (sent with the context's opening), with the app
// object, the document's information, pages, layers and form fields, the view, printing, closing
// and mail reaching the program, which answers against the real document. Field events are raised
// there as requests; their answers (rc, the change, the value) come back and are applied here, and
// an event the process died under takes nothing: the field keeps its value. The program runs this
// way the scripts of a document whose first script is its open action; the others stay in its own
// engine.

#include <cstdint>
#include <optional>
#include <string>

#include "core/forms/script/document_scripts.h"

namespace Core {
class Document;
class FormField;
}  // namespace Core

namespace JavaScript {

class ScriptDocumentHost;
class ScriptProcess;

class ProcessDocumentScripts final : public DocumentScripts {
 public:
  // `name` names the document in the report of a stopped script. The host and the process must
  // outlive the object.
  ProcessDocumentScripts(ScriptDocumentHost& host, std::wstring name, ScriptProcess& process);
  ~ProcessDocumentScripts() override;

  void BeginChain() override;
  void EndChain() override;
  ScriptResult RunScript(const std::wstring& text) override;
  void RunDocumentLevelScripts() override;
  void FormatSignatureFields() override;
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::wstring& script) override;
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::function<void()>& run) override;

 private:
  // The format action's answer for the field's value; none without one, or when it fails.
  std::optional<std::wstring> Format(Core::FormField& field);
  static FieldEventAnswer Stopped(const FieldEvent& event, const std::wstring& value);

  ScriptDocumentHost& host_;
  std::wstring name_;
  ScriptProcess& process_;
  std::int64_t context_;
  int chainDepth_ = 0;
  // The process died under a script of the open chain: the rest of the chain answers as stopped.
  bool chainStopped_ = false;
  // A format action that changes a value does not format again inside itself.
  bool formatting_ = false;
};

}  // namespace JavaScript
