/*
 * Runs a document's scripts and field events in a V8 context of its own. Both kinds of field
 * event, script text and caller's actions, meet in Raise, which builds the event object, publishes
 * it, runs the work and reads the answer from that same object. The overloads taking a form field
 * first turn it into a target and afterwards pass the answer on for storing. A non-null engine_
 * means the context is live: Release clears it, possibly in the middle of a run, so code that
 * follows a run must check it again.
 */
#include "core/forms/script/document_script_context.h"

#include <algorithm>
#include <stdexcept>

#include "core/forms/fields/form_field.h"
#include "core/forms/script/builtin_guards.h"
#include "core/forms/script/doc_object.h"
#include "core/forms/script/event_object.h"
#include "core/forms/script/field_bindings.h"
#include "core/forms/script/form_script_field.h"
#include "core/forms/script/script_text.h"

namespace JavaScript {

// Scripts read these texts as event.name and may compare them, so spelling and spaces matter. A
// value outside the enumeration gives an empty name.
const wchar_t* FieldEventName(FieldEventKind kind) {
  switch (kind) {
    case FieldEventKind::kMouseEnter: return L"Mouse Enter";
    case FieldEventKind::kMouseExit: return L"Mouse Exit";
    case FieldEventKind::kMouseDown: return L"Mouse Down";
    case FieldEventKind::kMouseUp: return L"Mouse Up";
    case FieldEventKind::kFocus: return L"Focus";
    case FieldEventKind::kBlur: return L"Blur";
    case FieldEventKind::kKeystroke: return L"Keystroke";
    case FieldEventKind::kValidate: return L"Validate";
    case FieldEventKind::kFormat: return L"Format";
    case FieldEventKind::kCalculate: return L"Calculate";
  }
  return L"";
}

// Throws before anything is created or registered when no engine runs. From AddContext on the
// engine knows this object, and Release takes it off again.
DocumentScriptContext::DocumentScriptContext(ScriptDocumentHost& host) : host_(host) {
  ScriptEngine* engine = ScriptEngine::Get();
  if (!engine) throw std::logic_error("the script engine is not running");
  isolate_ = engine->GetIsolate();
  v8::HandleScope scope(isolate_);
  const auto context = v8::Context::New(isolate_, nullptr, engine->GetDocInstanceTemplate());
  context_.Reset(isolate_, context);
  // The members' internal fields sit on the real global object behind the proxy.
  v8::Local<v8::Object> doc = context->Global();
  const auto behind = doc->GetPrototype();
  // Without a prototype object that has at least two internal fields, the proxy itself is bound
  // instead.
  if (behind->IsObject() && behind.As<v8::Object>()->InternalFieldCount() >= 2) doc = behind.As<v8::Object>();
  BindDocObject(isolate_, doc, &host);
  doc_.Reset(isolate_, doc);
  engine_ = engine;
  engine_->AddContext(this);
  // The app and util objects are this document's own, so that no document changes what another
  // sees; the form-support script then runs before any script of the document.
  v8::Context::Scope entered(context);
  const auto global = context->Global();
  const struct {
    const char* name;
    v8::Local<v8::FunctionTemplate> type;
  } objects[] = {{"app", engine->GetAppTemplate()}, {"util", engine->GetUtilTemplate()}};
  for (const auto& object : objects) {
    v8::Local<v8::Function> constructor;
    v8::Local<v8::Object> instance;
    // If either step fails, the global is simply left undefined and construction goes on.
    if (object.type->GetFunction(context).ToLocal(&constructor) && constructor->NewInstance(context).ToLocal(&instance))
      global->Set(context, ToScriptString(isolate_, object.name), instance).FromMaybe(false);
  }
  GuardBuiltins(isolate_, context);
  engine->RunFormSupport();
}

DocumentScriptContext::~DocumentScriptContext() { Release(); }

void DocumentScriptContext::BeginChain() {
  // Only the outermost pair opens and closes the shared budget. Begin, Begin, End, End takes the
  // depth through 1, 2, 1, 0: the budget opens at the first call and ends at the last. After
  // Release nothing is counted.
  if (!engine_ || chainDepth_++ > 0) return;
  chainStopped_ = false;
  engine_->BeginSharedBudget();
}

void DocumentScriptContext::EndChain() {
  // A depth of zero means there is no open chain, which is also what Release leaves behind. The
  // EndChain still owed by a caller whose document closed during the chain therefore does nothing
  // and cannot end the budget twice.
  if (chainDepth_ == 0 || --chainDepth_ > 0) return;
  chainStopped_ = false;
  if (engine_) engine_->EndSharedBudget();
}

void DocumentScriptContext::Release() {
  // A second call does nothing, so the destructor may follow a release made by the engine.
  if (!engine_) return;
  if (chainDepth_ > 0) engine_->EndSharedBudget();
  chainDepth_ = 0;
  {
    // Unbinding and forgetting need the live handles, so both come before the handles are reset.
    v8::HandleScope scope(isolate_);
    // A function of this context kept anywhere finds no document from now on.
    BindDocObject(isolate_, doc_.Get(isolate_), nullptr);
    engine_->GetFieldBindings().ForgetContext(isolate_, GetContext());
  }
  calculation_ = nullptr;
  doc_.Reset();
  context_.Reset();
  // Tells V8 that a context has gone, which it takes as a hint for garbage collection; it belongs
  // after the handles are dropped.
  isolate_->ContextDisposedNotification();
  engine_->RemoveContext(this);
  engine_ = nullptr;
}

// Returns a local handle, so the caller needs an open HandleScope. After Release the handle is
// empty.
v8::Local<v8::Context> DocumentScriptContext::GetContext() const { return context_.Get(isolate_); }

void DocumentScriptContext::CalculateNow() {
  if (calculation_) calculation_();
}

ScriptResult DocumentScriptContext::RunScript(const std::wstring& text) {
  if (!engine_ || chainStopped_) return {RunOutcome::kStopped, {}, {}};
  ScriptResult result = RunOne(text);
  // A stop sticks only inside a chain. Outside one, the next script runs normally; a script that
  // merely threw does not hold up the chain either.
  if (chainDepth_ > 0 && result.outcome == RunOutcome::kStopped) chainStopped_ = true;
  return result;
}

ScriptResult DocumentScriptContext::RunOne(const std::wstring& text) {
  v8::HandleScope scope(isolate_);
  const auto context = GetContext();
  v8::Context::Scope entered(context);
  // The completion value is a local handle that dies with the scope above, so it has to become
  // text before this method returns.
  const ScriptRun run = engine_->Run(text);
  ScriptResult result;
  result.outcome = run.outcome;
  result.error = run.error;
  if (run.value.IsEmpty()) return result;
  // The completion value is read under a budget of its own: its conversion may run the script's
  // code.
  ScriptEngine::Budget budget(*engine_);
  result.text = ToWide(isolate_, run.value);
  // Text from a stopped conversion is not passed on, and the outcome turns to stopped even though
  // the script itself had finished.
  if (budget.Stopped()) {
    result.outcome = RunOutcome::kStopped;
    result.text.clear();
  }
  return result;
}

FieldEventTarget DocumentScriptContext::TargetOf(const std::shared_ptr<Core::FormField>& field,
                                                 const FieldEvent& event) {
  // A value carried by the event, even an empty one, takes precedence over the field's stored
  // value.
  return FieldEventTarget{FormScriptField::Make(field, &host_), field->GetName(),
                          event.value ? *event.value : field->GetValue()};
}

FieldEventAnswer DocumentScriptContext::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::wstring& script) {
  if (!field || !engine_) {
    FieldEventAnswer answer;
    answer.outcome = RunOutcome::kStopped;
    return answer;
  }
  const FieldEventAnswer answer = RaiseFieldEvent(TargetOf(field, event), event, script);
  StoreCalculatedValue(*field, event, answer);
  return answer;
}

FieldEventAnswer DocumentScriptContext::RaiseFieldEvent(const std::shared_ptr<Core::FormField>& field,
                                                        const FieldEvent& event, const std::function<void()>& run) {
  if (!field || !engine_) {
    // The actions are the caller's own work and must happen even when no event can be raised
    // around them.
    if (run) run();
    return UnansweredEvent(event, field ? field->GetValue() : std::wstring());
  }
  const FieldEventAnswer answer = RaiseFieldEvent(TargetOf(field, event), event, run);
  StoreCalculatedValue(*field, event, answer);
  return answer;
}

FieldEventAnswer DocumentScriptContext::RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                                        const std::wstring& script) {
  if (!target.field || !engine_) {
    FieldEventAnswer answer;
    answer.outcome = RunOutcome::kStopped;
    return answer;
  }
  // The script may close the document, and Release then clears engine_, so the pointer is kept in
  // a local for the calls after the run. Whether a script is already running must also be asked
  // before this one starts.
  ScriptEngine* engine = engine_;
  const bool nested = engine->IsRunning();
  // One budget for the script and the reading back: its conversions may run the script's code.
  ScriptEngine::Budget budget(*engine);
  FieldEventAnswer answer = Raise(target, event, nested, [&] { return engine->Run(script).outcome; });
  if (budget.Stopped()) answer.outcome = RunOutcome::kStopped;
  return answer;
}

FieldEventAnswer DocumentScriptContext::RaiseFieldEvent(const FieldEventTarget& target, const FieldEvent& event,
                                                        const std::function<void()>& run) {
  if (!target.field || !engine_) {
    if (run) run();
    return UnansweredEvent(event, target.value);
  }
  // The scripts run under budgets of their own; the answer is read back under one more, outside
  // the actions (which may wait for the user).
  return Raise(target, event, engine_->IsRunning(), [&] {
    if (run) run();
    // The actions report no outcome of their own: a script stopped among them still leaves this
    // completed, and only a stop while reading the answer changes it.
    return RunOutcome::kCompleted;
  });
}

FieldEventAnswer DocumentScriptContext::Raise(const FieldEventTarget& field, const FieldEvent& event, bool nested,
                                              const std::function<RunOutcome()>& run) {
  FieldEventAnswer answer;
  ScriptEngine* engine = engine_;
  v8::HandleScope scope(isolate_);
  const auto context = GetContext();
  v8::Context::Scope entered(context);
  const auto target = engine->GetFieldBindings().FieldObject(isolate_, field.field);
  const auto object = NewEventObject(isolate_);
  if (target.IsEmpty() || object.IsEmpty()) return answer;

  // Answerable values stay data properties (not configurable): reading them back runs no getter.
  const auto readOnly = static_cast<v8::PropertyAttribute>(v8::ReadOnly | v8::DontDelete);
  // Defining a property again works here only from writable to read-only, since none is
  // configurable. The defaults below are therefore answerable, and a later call may narrow them:
  // on Focus, value starts as a writable empty text and ends as the field's read-only value. A
  // name first set read-only could not be made answerable afterwards.
  const auto set = [&](const char* name, v8::Local<v8::Value> value, bool answerable) {
    static_cast<void>(
        object
            ->DefineOwnProperty(context, ToScriptString(isolate_, name), value, answerable ? v8::DontDelete : readOnly)
            .IsNothing());
  };
  const auto text = [&](const std::wstring& value) { return ToScriptString(isolate_, value).As<v8::Value>(); };
  const std::wstring& value = field.value;
  set("rc", v8::True(isolate_), true);
  set("change", text(L""), true);
  set("value", text(L""), true);
  set("type", text(L"Field"), false);
  set("name", text(FieldEventName(event.kind)), false);
  set("target", target, false);
  switch (event.kind) {
    case FieldEventKind::kMouseEnter:
    case FieldEventKind::kMouseExit:
    case FieldEventKind::kMouseDown:
    case FieldEventKind::kMouseUp:
    case FieldEventKind::kFocus:
    case FieldEventKind::kBlur:
      set("targetName", text(field.name), false);
      set("modifier", v8::Boolean::New(isolate_, event.modifier), false);
      set("shift", v8::Boolean::New(isolate_, event.shift), false);
      if (event.kind == FieldEventKind::kFocus || event.kind == FieldEventKind::kBlur) set("value", text(value), false);
      break;
    case FieldEventKind::kKeystroke:
      set("targetName", text(field.name), false);
      // At commit the script may put the value to store in place of the one typed.
      set("value", text(value), event.willCommit);
      set("change", text(event.change), true);
      set("willCommit", v8::Boolean::New(isolate_, event.willCommit), false);
      if (event.selection) {
        // The ends may come in either order: a selection of 7 to 3 gives selStart 3 and selEnd 7.
        const auto [from, to] = *event.selection;
        set("selStart", v8::Integer::New(isolate_, std::min(from, to)), true);
        set("selEnd", v8::Integer::New(isolate_, std::max(from, to)), true);
      }
      set("rc", v8::True(isolate_), true);
      break;
    case FieldEventKind::kValidate:
      set("targetName", text(field.name), false);
      set("value", text(value), true);
      set("rc", v8::True(isolate_), true);
      break;
    case FieldEventKind::kFormat:
      set("targetName", text(field.name), false);
      set("value", text(value), true);
      break;
    case FieldEventKind::kCalculate: set("rc", v8::True(isolate_), true); break;
  }
  // An event raised from inside a running script (a calculation it asks for) gives that script
  // its own event back.
  const auto eventName = ToScriptString(isolate_, "event");
  v8::Local<v8::Value> outer;
  // An empty handle means there is nothing to restore: an event raised outside any script stays
  // published as the global after its run, until another replaces it.
  if (!nested || !context->Global()->Get(context, eventName).ToLocal(&outer)) outer.Clear();
  static_cast<void>(context->Global()->Set(context, eventName, object).IsNothing());

  answer.outcome = run();
  // Release has dropped the context's handles by now, so the answer keeps its default fields and
  // carries only the outcome.
  if (!engine_) return answer;  // an action closed the document
  if (!outer.IsEmpty()) static_cast<void>(context->Global()->Set(context, eventName, outer).IsNothing());
  ScriptEngine::Budget budget(*engine);
  // A script that threw or was stopped is read back all the same.
  const auto read = [&](const char* name) {
    v8::Local<v8::Value> result;
    // Reading goes through the object made above, not the global name, so a script that assigns
    // something else to event does not change where the answer comes from. A failed read counts as
    // undefined.
    return object->Get(context, ToScriptString(isolate_, name)).ToLocal(&result)
               ? result
               : v8::Undefined(isolate_).As<v8::Value>();
  };
  // JavaScript truthiness decides: 0, null, undefined and an empty text refuse, while the text
  // "false" accepts.
  answer.rc = read("rc")->BooleanValue(isolate_);
  answer.change = ToWide(isolate_, read("change"));
  answer.value = ToWide(isolate_, read("value"));
  // The fields read so far are kept, so callers have to look at the outcome as well.
  if (budget.Stopped()) answer.outcome = RunOutcome::kStopped;
  return answer;
}

}  // namespace JavaScript
