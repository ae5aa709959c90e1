/*
 * Builds the object a field script sees as its event in two layers: a template whose prototype
 * holds the primitive defaults, and a fresh instance with arrays and objects of its own. The
 * second step takes the template from the running engine, so it needs both an engine and an
 * entered context.
 */
#include "core/forms/script/event_object.h"

#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"

namespace JavaScript {

v8::Local<v8::FunctionTemplate> CreateEventTemplate(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  const auto event = v8::FunctionTemplate::New(isolate);
  event->SetClassName(ToScriptString(isolate, "Event"));
  const auto prototype = event->PrototypeTemplate();
  // A read-only property on the prototype also blocks plain assignment on the instance, so an
  // event's own value has to be defined there, not assigned. The writable ones differ: event.rc =
  // false makes an own property on that event and leaves the prototype's true for the next.
  const auto readOnly = static_cast<v8::PropertyAttribute>(v8::ReadOnly | v8::DontDelete);
  const auto empty = v8::String::Empty(isolate);
  const auto no = v8::False(isolate);
  const auto zero = v8::Integer::New(isolate, 0);
  const struct {
    const char* name;
    v8::Local<v8::Data> value;
    bool readOnly;
  } defaults[] = {
      {"change", empty, false},
      {"changeEx", empty, true},
      {"commitKey", v8::Integer::New(isolate, 1), true},
      {"fieldFull", no, true},
      {"keyDown", no, true},
      {"modifier", no, true},
      {"name", empty, true},
      {"rc", v8::True(isolate), false},
      {"selEnd", zero, false},
      {"selStart", zero, false},
      {"shift", no, true},
      {"targetName", empty, true},
      {"type", empty, true},
      {"value", empty, false},
      {"willCommit", no, true},
  };
  for (const auto& entry : defaults)
    prototype->Set(ToScriptString(isolate, entry.name), entry.value, entry.readOnly ? readOnly : v8::None);
  return scope.Escape(event);
}

v8::Local<v8::Object> NewEventObject(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  ScriptEngine* engine = ScriptEngine::Get();
  const auto context = isolate->GetCurrentContext();
  v8::Local<v8::Function> constructor;
  v8::Local<v8::Object> event;
  // The engine test comes first because the rest dereferences it. On failure the handle is empty,
  // which the caller has to check.
  if (!engine || !engine->GetEventTemplate()->GetFunction(context).ToLocal(&constructor) ||
      !constructor->NewInstance(context).ToLocal(&event))
    return {};
  for (const char* name : {"richChange", "richChangeEx", "richValue"})
    event->DefineOwnProperty(context, ToScriptString(isolate, name), v8::Array::New(isolate)).Check();
  // Read-only but configurable: the raiser of an event puts its own target in place.
  for (const char* name : {"source", "target"})
    event->DefineOwnProperty(context, ToScriptString(isolate, name), v8::Object::New(isolate), v8::ReadOnly).Check();
  return scope.Escape(event);
}

}  // namespace JavaScript
