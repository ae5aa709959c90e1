#pragma once
// The process's script engine: one V8 isolate, entered on the GUI thread from InitEngine to
// ReleaseEngine, with the class templates of the host objects and the application context the
// document contexts are made beside. Every script runs under a time budget (a watchdog terminates
// it) and a heap cap (how much a run may grow the heap, checked after each collection; near V8's
// own limit beyond it the running script is terminated instead of the process); a stopped script
// answers as one that threw.
//
// GUI thread only: no v8::Locker, no other thread enters a context.

#include <v8.h>

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/forms/script/engine_control.h"
#include "core/forms/script/script_watchdog.h"

namespace Core {
class FormField;
}

namespace JavaScript {

struct ScriptRun {
  RunOutcome outcome = RunOutcome::kThrew;
  // The completion value; undefined after a syntax error, empty after a throw or a stop.
  v8::Local<v8::Value> value;
  // After a syntax error or a throw: the engine's message and where it points (1-based; 0 when the
  // engine names no place).
  ScriptError error;
};

class DocumentScriptContext;
class FieldBindings;

class ScriptEngine {
 public:
  // Null before InitEngine and after ReleaseEngine.
  static ScriptEngine* Get();

  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;
  ~ScriptEngine();

  v8::Isolate* GetIsolate() const { return isolate_; }
  const EngineLimits& GetLimits() const { return limits_; }
  v8::Local<v8::Context> GetApplicationContext() const;
  v8::Local<v8::FunctionTemplate> GetGlobalTemplate() const;
  // The global template of every document context.
  v8::Local<v8::ObjectTemplate> GetDocInstanceTemplate() const;
  v8::Local<v8::FunctionTemplate> GetEventTemplate() const;
  v8::Local<v8::FunctionTemplate> GetFieldTemplate() const;
  v8::Local<v8::FunctionTemplate> GetOCGTemplate() const;
  v8::Local<v8::FunctionTemplate> GetAppTemplate() const;
  v8::Local<v8::FunctionTemplate> GetUtilTemplate() const;
  // The texts app.getString answers, built on its first call and kept while the engine runs.
  std::optional<std::map<std::wstring, std::wstring>>& GetStringTable() { return strings_; }
  FieldBindings& GetFieldBindings() { return *fields_; }
  // The document contexts alive; a context still alive when the engine is released is let go first.
  void AddContext(DocumentScriptContext* context);
  void RemoveContext(DocumentScriptContext* context);
  // The document context alive whose V8 context this is; null for any other.
  DocumentScriptContext* FindContext(v8::Local<v8::Context> context) const;

  // Compiles and runs the text in the entered context under the time budget. Runs nest (a host
  // callback may run a script): the budget covers the outermost run.
  ScriptRun Run(const std::wstring& text);
  // Runs the form-support script (the program's resource "JavaScript" 65000) in the entered
  // context under the time budget. The engine compiles it once and binds the compiled script to
  // each new context; a later engine of the process compiles it from V8's code cache of it.
  RunOutcome RunFormSupport();

  // The most UTF-16 units of text host code takes from a script: as many wide characters as the
  // heap cap has room for.
  std::size_t GetTextLimit() const { return limits_.heapBytes / sizeof(wchar_t); }
  // Ends the running script as one that reached its memory cap: host code handed more than it
  // takes calls it and returns. Nothing when no script runs.
  void StopRun();
  // Whether the running script has been stopped or its time is up. A termination takes effect
  // only once control is back in the script, so host code that loops ends early on it.
  bool IsRunning() const { return depth_ > 0; }
  bool IsOutOfBudget() const { return depth_ > 0 && (stoppedByHeap_ || watchdog_->Fired()); }
  // Between the two, the outermost runs share one time budget: each starts with the time the
  // ones before it left.
  void BeginSharedBudget() { sharedLeft_ = limits_.timeBudget; }
  void EndSharedBudget() { sharedLeft_.reset(); }

  // Puts script code that the host calls outside Run (conversions that may call a script's
  // toString or getters) under the budget of the outermost run.
  class Budget {
   public:
    explicit Budget(ScriptEngine& engine);
    ~Budget();
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;
    // Whether the outermost run was stopped (known once it ended: inner budgets answer false).
    bool Stopped();

   private:
    ScriptEngine& engine_;
    bool ended_ = false;
    bool stopped_ = false;
  };

  // The running script's time budget stands still while the user answers a modal dialog.
  class UserWait {
   public:
    explicit UserWait(ScriptEngine& engine);
    ~UserWait();
    UserWait(const UserWait&) = delete;
    UserWait& operator=(const UserWait&) = delete;

   private:
    ScriptEngine& engine_;
  };

 private:
  friend bool InitEngine(const EngineLimits&);
  friend void ReleaseEngine();

  explicit ScriptEngine(const EngineLimits& limits);
  void BuildTemplates();
  static std::size_t NearHeapLimit(void* data, std::size_t current, std::size_t initial);
  static void AfterCollection(v8::Isolate* isolate, v8::GCType type, v8::GCCallbackFlags flags, void* data);

  EngineLimits limits_;
  std::unique_ptr<v8::ArrayBuffer::Allocator> allocator_;
  v8::Isolate* isolate_ = nullptr;
  std::unique_ptr<ScriptWatchdog> watchdog_;
  std::optional<std::chrono::milliseconds> sharedLeft_;
  std::unique_ptr<FieldBindings> fields_;
  std::vector<DocumentScriptContext*> contexts_;
  int depth_ = 0;
  bool stoppedByHeap_ = false;
  // The least heap in use since the outermost run began.
  std::size_t heapFloor_ = 0;
  v8::Global<v8::FunctionTemplate> globalTemplate_;
  v8::Global<v8::Context> applicationContext_;
  v8::Global<v8::FunctionTemplate> docTemplate_;
  v8::Global<v8::FunctionTemplate> eventTemplate_;
  v8::Global<v8::FunctionTemplate> fieldTemplate_;
  v8::Global<v8::FunctionTemplate> appTemplate_;
  v8::Global<v8::FunctionTemplate> utilTemplate_;
  v8::Global<v8::FunctionTemplate> ocgTemplate_;
  v8::Global<v8::UnboundScript> formSupport_;
  std::optional<std::map<std::wstring, std::wstring>> strings_;
};

// RunScript in the entered context of the running engine; a stop or a throw when none runs.
ScriptRun RunScript(const std::wstring& text);
// The first object on the receiver's prototype chain whose internal field 0 holds an External:
// in a document context `this` is the global proxy, whose own internal fields are empty, and the
// document sits on the real global object behind it. Empty when there is none.
v8::Local<v8::Object> FindHostObject(v8::Isolate* isolate, v8::Local<v8::Value> receiver);

}  // namespace JavaScript
