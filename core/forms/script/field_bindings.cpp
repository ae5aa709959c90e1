#include "core/forms/script/field_bindings.h"

#include "core/forms/script/script_engine.h"

namespace JavaScript {

FieldBindings::~FieldBindings() {
  for (auto& [key, binding] : bindings_) binding->object.Reset();
}

v8::Local<v8::Object> FieldBindings::NewFieldObject(v8::Isolate* isolate,
                                                    const std::shared_ptr<Core::FormField>& field) {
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
  Binding* raw = binding.get();
  raw->field = field;
  raw->owner = this;
  raw->object.Reset(isolate, object);
  raw->object.SetWeak(raw, &FieldBindings::Collected, v8::WeakCallbackType::kParameter);
  bindings_.emplace(raw, std::move(binding));
  object->SetInternalField(0, v8::External::New(isolate, raw));
  return scope.Escape(object);
}

std::shared_ptr<Core::FormField> FieldBindings::FieldOf(v8::Local<v8::Object> object) {
  if (object.IsEmpty() || object->InternalFieldCount() < 1) return nullptr;
  // Another host object's External is no binding.
  ScriptEngine* engine = ScriptEngine::Get();
  if (!engine || !engine->GetFieldTemplate()->HasInstance(object)) return nullptr;
  const auto slot = object->GetInternalField(0);
  if (!slot->IsExternal()) return nullptr;
  const auto* binding = static_cast<Binding*>(slot.As<v8::External>()->Value());
  return binding ? binding->field.lock() : nullptr;
}

void FieldBindings::Collected(const v8::WeakCallbackInfo<Binding>& info) {
  Binding* binding = info.GetParameter();
  binding->object.Reset();
  binding->owner->bindings_.erase(binding);
}

}  // namespace JavaScript
