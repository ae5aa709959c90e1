#pragma once
// The scripts of one open document as the program holds them, without V8 in sight: made once the
// document is loaded, living as long as the document's controller. The engine's implementation is
// EngineDocumentScripts (engine_document_scripts.h), which the program reaches only in its script
// process (ProcessDocumentScripts, process_document_scripts.h). GUI thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/forms/script/engine_control.h"
#include "core/forms/script/field_event.h"

namespace Core {
class FormField;
}

namespace JavaScript {

class DocumentScripts {
 public:
  DocumentScripts() = default;
  virtual ~DocumentScripts() = default;
  DocumentScripts(const DocumentScripts&) = delete;
  DocumentScripts& operator=(const DocumentScripts&) = delete;

  // Between the two, the scripts run share one time budget (a trigger's action and its Next
  // ones); after a stop the rest of them answer as stopped without running.
  virtual void BeginChain() = 0;
  virtual void EndChain() = 0;
  virtual ScriptResult RunScript(const std::wstring& text) = 0;
  // Runs the host document's document-level scripts (document_level_scripts.h), each under its own
  // caps; one that fails leaves the others to run. Once, before the document's other scripts.
  virtual void RunDocumentLevelScripts() = 0;
  // Each signature field's format action runs once, its value the field's signature (empty when
  // unsigned), so that actions that lock fields while a signature is there lock them from the
  // start. Nothing for fields without one.
  virtual void FormatSignatureFields() = 0;
  virtual FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                           const std::wstring& script) = 0;
  // The event published while `run` runs actions whose scripts see it (document_script_context.h).
  virtual FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                           const std::function<void()>& run) = 0;
  // One calculation of the form at a time: a calculation asked for while one runs (from a
  // script's message box, say) does not nest but is queued, and the running one goes round once
  // more when it ends. Begin answers false when one runs (this one is then queued); End answers
  // true when one was queued meanwhile (go round again; End follows that round too).
  bool BeginCalculation();
  bool EndCalculation();

 private:
  bool calculating_ = false;
  bool calculationQueued_ = false;
};

}  // namespace JavaScript
