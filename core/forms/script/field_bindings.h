#pragma once
// The Field objects of the running engine and the fields they stand for. A Field object's internal
// field 0 holds an External of a binding that keeps the field only weakly: a field deleted while a
// script still holds its object reads as bound to nothing. A binding lives until the garbage
// collector takes its object, or at the latest until the engine is released.

#include <v8.h>

#include <memory>
#include <unordered_map>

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

  // A new Field object in the entered context; a null field gives an object bound to nothing.
  v8::Local<v8::Object> NewFieldObject(v8::Isolate* isolate, const std::shared_ptr<Core::FormField>& field);
  // The field the object is bound to; null when bound to nothing, gone, or no Field object.
  static std::shared_ptr<Core::FormField> FieldOf(v8::Local<v8::Object> object);
  std::size_t GetCount() const { return bindings_.size(); }

 private:
  struct Binding {
    std::weak_ptr<Core::FormField> field;
    v8::Global<v8::Object> object;
    FieldBindings* owner = nullptr;
  };
  static void Collected(const v8::WeakCallbackInfo<Binding>& info);

  std::unordered_map<Binding*, std::unique_ptr<Binding>> bindings_;
};

}  // namespace JavaScript
