#pragma once
// The Field objects of the running engine and the fields they stand for. A Field object's internal
// field 0 holds an External of a binding that keeps the field only weakly: a field deleted while a
// script still holds its object reads as bound to nothing. Each context has one object per field,
// kept until the context is forgotten, so that what a script sets on it stays for the document's
// later scripts. A binding lives until the garbage collector takes its object, or at the latest
// until the engine is released.

#include <v8.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace Core {
class FormField;
}

namespace JavaScript {

class FieldBindings {
 public:
  FieldBindings() = default;
  ~FieldBindings();
  FieldBindings(const FieldBindings&) = delete;
  FieldBindings& operator=(const FieldBindings&) = delete;

  // The field's object in the entered context, made on the first call; a null field gives a new
  // object bound to nothing.
  v8::Local<v8::Object> FieldObject(v8::Isolate* isolate, const std::shared_ptr<Core::FormField>& field);
  // Lets go of the context's objects (its document is closing).
  void ForgetContext(v8::Isolate* isolate, v8::Local<v8::Context> context);
  // The field the object is bound to; null when bound to nothing, gone, or no Field object.
  static std::shared_ptr<Core::FormField> FieldOf(v8::Local<v8::Object> object);
  std::size_t GetCount() const { return bindings_.size(); }

 private:
  struct Binding {
    std::weak_ptr<Core::FormField> field;
    v8::Global<v8::Object> object;
    FieldBindings* owner = nullptr;
  };
  struct ContextObjects {
    v8::Global<v8::Context> context;
    std::unordered_map<const Core::FormField*, v8::Global<v8::Object>> objects;
  };
  static void Collected(const v8::WeakCallbackInfo<Binding>& info);
  v8::Local<v8::Object> NewFieldObject(v8::Isolate* isolate, const std::shared_ptr<Core::FormField>& field);

  std::unordered_map<Binding*, std::unique_ptr<Binding>> bindings_;
  std::vector<ContextObjects> contexts_;
};

}  // namespace JavaScript
