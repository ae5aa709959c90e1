/*
 * Gives scripts one lasting object per field and context, and finds the field again from such an
 * object. Two sets of handles do this: contexts_ holds the objects strongly, while a binding's own
 * handle is weak. Once a context is forgotten and no script holds the object, the collector can
 * take it, and Collected then frees the binding.
 */
#include "core/forms/script/field_bindings.h"

#include <algorithm>

#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_field.h"

namespace JavaScript {

FieldBindings::~FieldBindings() {
  // The strong handles go first; resetting the weak ones then cancels their callbacks, so no later
  // collection calls Collected with a freed binding.
  contexts_.clear();
  for (auto& [key, binding] : bindings_) binding->object.Reset();
}

v8::Local<v8::Object> FieldBindings::FieldObject(v8::Isolate* isolate, const std::shared_ptr<ScriptField>& field) {
  if (!field) return NewFieldObject(isolate, field);
  v8::EscapableHandleScope scope(isolate);
  const auto context = isolate->GetCurrentContext();
  auto entry = std::find_if(contexts_.begin(), contexts_.end(),
                            [&](const ContextObjects& objects) { return objects.context.Get(isolate) == context; });
  if (entry == contexts_.end()) {
    entry = contexts_.emplace(contexts_.end());
    entry->context.Reset(isolate, context);
  }
  // A first request creates an empty handle here; it stays empty, and the next request tries
  // again, when no object can be made below.
  v8::Global<v8::Object>& kept = entry->objects[field->Key()];
  // A field made where a deleted one was gets an object of its own.
  if (!kept.IsEmpty()) {
    const auto bound = FieldOf(kept.Get(isolate));
    if (bound && bound->SameAs(*field)) return scope.Escape(kept.Get(isolate));
  }
  const auto object = NewFieldObject(isolate, field);
  if (object.IsEmpty()) return {};
  kept.Reset(isolate, object);
  return scope.Escape(object);
}

void FieldBindings::ForgetContext(v8::Isolate* isolate, v8::Local<v8::Context> context) {
  // Only the strong handles go; a script value that still refers to an object keeps it and its
  // binding alive.
  std::erase_if(contexts_, [&](const ContextObjects& objects) { return objects.context.Get(isolate) == context; });
}

v8::Local<v8::Object> FieldBindings::NewFieldObject(v8::Isolate* isolate, const std::shared_ptr<ScriptField>& field) {
  v8::EscapableHandleScope scope(isolate);
  ScriptEngine* engine = ScriptEngine::Get();
  const auto context = isolate->GetCurrentContext();
  v8::Local<v8::Function> type;
  v8::Local<v8::Object> object;
  // Both fail while a stopped script unwinds.
  if (!engine || !engine->GetFieldTemplate()->GetFunction(context).ToLocal(&type) ||
      !type->NewInstance(context).ToLocal(&object))
    return {};
  if (!field) {
    object->SetInternalField(0, v8::External::New(isolate, nullptr));
    return scope.Escape(object);
  }
  auto binding = std::make_unique<Binding>();
  // The heap address does not change when the unique_ptr moves into the map, so it can serve as
  // map key, weak-callback parameter and External value at once.
  Binding* raw = binding.get();
  raw->field = field;
  raw->owner = this;
  raw->object.Reset(isolate, object);
  raw->object.SetWeak(raw, &FieldBindings::Collected, v8::WeakCallbackType::kParameter);
  bindings_.emplace(raw, std::move(binding));
  object->SetInternalField(0, v8::External::New(isolate, raw));
  return scope.Escape(object);
}

std::shared_ptr<ScriptField> FieldBindings::FieldOf(v8::Local<v8::Object> object) {
  if (object.IsEmpty() || object->InternalFieldCount() < 1) return nullptr;
  // Another host object's External is no binding.
  ScriptEngine* engine = ScriptEngine::Get();
  if (!engine || !engine->GetFieldTemplate()->HasInstance(object)) return nullptr;
  const auto slot = object->GetInternalField(0);
  if (!slot->IsExternal()) return nullptr;
  const auto* binding = static_cast<Binding*>(slot.As<v8::External>()->Value());
  return binding ? binding->field : nullptr;
}

void FieldBindings::Collected(const v8::WeakCallbackInfo<Binding>& info) {
  Binding* binding = info.GetParameter();
  // V8 requires the handle to be reset in this callback. The erase then destroys the binding, so
  // nothing may use the pointer afterwards.
  binding->object.Reset();
  binding->owner->bindings_.erase(binding);
}

}  // namespace JavaScript
