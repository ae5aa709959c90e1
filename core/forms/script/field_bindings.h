#pragma once
// The Field objects of the running engine and the fields they stand for (script_field.h). A Field
// object's internal field 0 holds an External of a binding that holds its ScriptField, which keeps
// the field itself only weakly: a field deleted while a script still holds its object reads as
// bound to nothing. Each context has one object per field, kept until the context is forgotten, so
// that what a script sets on it stays for the document's later scripts. A binding lives until the
// garbage collector takes its object, or at the latest until the engine is released.

#include <v8.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace JavaScript {

class ScriptField;

class FieldBindings {
 public:
  FieldBindings() = default;
  ~FieldBindings();
  FieldBindings(const FieldBindings&) = delete;
  FieldBindings& operator=(const FieldBindings&) = delete;

  // The field's object in the entered context, made on the first call; a null field gives a new
  // object bound to nothing.
  v8::Local<v8::Object> FieldObject(v8::Isolate* isolate, const std::shared_ptr<ScriptField>& field);
  // Lets go of the context's objects (its document is closing).
  void ForgetContext(v8::Isolate* isolate, v8::Local<v8::Context> context);
  // The field the object is bound to; null when bound to nothing or no Field object.
  static std::shared_ptr<ScriptField> FieldOf(v8::Local<v8::Object> object);
  std::size_t GetCount() const { return bindings_.size(); }

 private:
  struct Binding {
    std::shared_ptr<ScriptField> field;
    v8::Global<v8::Object> object;
    FieldBindings* owner = nullptr;
  };
  struct ContextObjects {
    v8::Global<v8::Context> context;
    std::unordered_map<std::uintptr_t, v8::Global<v8::Object>> objects;
  };
  static void Collected(const v8::WeakCallbackInfo<Binding>& info);
  v8::Local<v8::Object> NewFieldObject(v8::Isolate* isolate, const std::shared_ptr<ScriptField>& field);

  std::unordered_map<Binding*, std::unique_ptr<Binding>> bindings_;
  std::vector<ContextObjects> contexts_;
};

}  // namespace JavaScript
