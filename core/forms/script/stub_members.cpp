/*
 * Installs placeholder members on V8 templates, with callbacks that do nothing: a callback that
 * sets no return value makes V8 answer undefined.
 */
#include "core/forms/script/stub_members.h"

#include "core/forms/script/script_text.h"

namespace JavaScript {
namespace {

void ReadUndefined(v8::Local<v8::String>, const v8::PropertyCallbackInfo<v8::Value>&) {}
void IgnoreAssignment(v8::Local<v8::String>, v8::Local<v8::Value>, const v8::PropertyCallbackInfo<void>&) {}
void AnswerUndefined(const v8::FunctionCallbackInfo<v8::Value>&) {}

}  // namespace

void AddStubProperties(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, std::span<const char* const> names,
                       bool acceptAssignment) {
  for (const char* name : names)
    target->SetAccessor(ToScriptString(isolate, name), ReadUndefined, acceptAssignment ? IgnoreAssignment : nullptr);
}

void AddStubMethods(v8::Isolate* isolate, v8::Local<v8::Template> target, std::span<const char* const> names) {
  // One template serves all the names of a call, so within a context these methods are the same
  // function object.
  const auto stub = v8::FunctionTemplate::New(isolate, AnswerUndefined);
  for (const char* name : names) target->Set(ToScriptString(isolate, name), stub);
}

}  // namespace JavaScript
