#pragma once
// The script context of one open document: made from the Doc template beside the application
// context, its real global object bound to the document's host, living as long as the document's
// controller. Globals a script defines stay for the later scripts of the same document and are
// invisible to every other document. Runs JavaScript actions and raises field events by the event
// protocol: a Field object for the target, a fresh Event published as the global `event`, the
// field's script, the answer read back.
//
// GUI thread only; the engine must be running for the whole life of the context.

#include <v8.h>

#include <functional>
#include <memory>
#include <string>

#include "core/forms/script/field_event.h"
#include "core/forms/script/script_engine.h"

namespace Core {
class FormField;
}

namespace JavaScript {

class ScriptDocumentHost;

class DocumentScriptContext {
 public:
  // The host must outlive the context.
  explicit DocumentScriptContext(ScriptDocumentHost& host);
  ~DocumentScriptContext();
  DocumentScriptContext(const DocumentScriptContext&) = delete;
  DocumentScriptContext& operator=(const DocumentScriptContext&) = delete;

  // Enters the context, runs the text and leaves it again. Errors are not shown: a syntax error,
  // a throw and a stop leave the context usable for the next script.
  ScriptResult RunScript(const std::wstring& text);
  // The field event protocol. A Calculate whose rc stays true stores the event's value as the
  // field's value.
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::wstring& script);
  // The same protocol around actions the caller runs (a widget's trigger, then its activation):
  // the scripts among them run in this context, each under its own budget, and see the event.
  // Without the engine the actions still run and the event answers as accepted.
  FieldEventAnswer RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event,
                                   const std::function<void()>& run);
  // The same for a field this context reaches only through its ScriptField (the script process's):
  // nothing is stored, the caller stores a calculated value.
  FieldEventAnswer RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event, const std::wstring& script);
  FieldEventAnswer RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                   const std::function<void()>& run);

  // Between the two, the scripts run share the time budget and memory cap of one run, as the
  // actions of one trigger (an action and its Next ones) do; once one of them is stopped, the
  // later ones answer as stopped without running. A pair inside another adds to its chain.
  void BeginChain();
  void EndChain();

  // What the document's calculateNow runs: every calculate action of the calculation order.
  void SetCalculation(std::function<void()> calculation) { calculation_ = std::move(calculation); }
  void CalculateNow();

  v8::Local<v8::Context> GetContext() const;
  // Lets go of the context while the engine still runs (the engine's release calls it); from then
  // on scripts run as stopped ones and events are not raised.
  void Release();

 private:
  ScriptResult RunOne(const std::wstring& text);
  // Publishes the event as the global `event`, calls `run` and reads the answer back; `nested`:
  // raised from inside a running script, whose event is published again afterwards.
  FieldEventAnswer Raise(const FieldEventTarget& target, const FieldEvent& event, bool nested,
                         const std::function<RunOutcome()>& run);
  FieldEventTarget TargetOf(const std::shared_ptr<Core::FormField>& field, const FieldEvent& event);

  ScriptDocumentHost& host_;
  ScriptEngine* engine_ = nullptr;
  v8::Isolate* isolate_;
  v8::Global<v8::Context> context_;
  v8::Global<v8::Object> doc_;
  std::function<void()> calculation_;
  int chainDepth_ = 0;
  bool chainStopped_ = false;
};

}  // namespace JavaScript
