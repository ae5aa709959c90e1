#pragma once
// The script context of one open document as the program holds it, without V8 in sight: made once
// the document is loaded, living as long as the document's controller (document_script_context.h
// says what it does). GUI thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/forms/script/engine_control.h"
#include "core/forms/script/field_event.h"

namespace Core {
class FormField;
}

namespace JavaScript {

class DocumentScriptContext;
class ScriptDocumentHost;

class DocumentScripts {
 public:
  // The engine must be running; the host must outlive the object. While the object lives, the
  // document's form builds text appearances from the fields' format actions.
  explicit DocumentScripts(ScriptDocumentHost& host);
  ~DocumentScripts();
  DocumentScripts(const DocumentScripts&) = delete;
  DocumentScripts& operator=(const DocumentScripts&) = delete;

  // Between the two, the scripts run share one time budget (a trigger's action and its Next
  // ones); after a stop the rest of them answer as stopped without running.
  void BeginChain();
  void EndChain();
  ScriptResult RunScript(const std::wstring& text);
  // Runs the host document's document-level scripts (document_level_scripts.h), each under its own
  // caps; one that fails leaves the others to run. Once, before the document's other scripts.
  void RunDocumentLevelScripts();
  // Each signature field's format action runs once, its value the field's signature (empty when
  // unsigned), so that actions that lock fields while a signature is there lock them from the
  // start. Nothing for fields without one.
  void FormatSignatureFields();
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::wstring& script);
  // One calculation of the form at a time: a calculation asked for while one runs (from a
  // script's message box, say) does not nest but is queued, and the running one goes round once
  // more when it ends. Begin answers false when one runs (this one is then queued); End answers
  // true when one was queued meanwhile (go round again; End follows that round too).
  bool BeginCalculation();
  bool EndCalculation();
  // The event published while `run` runs actions whose scripts see it (document_script_context.h).
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::function<void()>& run);

 private:
  // The format action's answer for the field's value; none without one, or when it fails.
  std::optional<std::wstring> Format(Core::FormField& field);

  ScriptDocumentHost& host_;
  std::unique_ptr<DocumentScriptContext> context_;
  // A format action that changes a value does not format again inside itself.
  bool formatting_ = false;
  bool calculating_ = false;
  bool calculationQueued_ = false;
};

}  // namespace JavaScript
