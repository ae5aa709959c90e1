#include "core/forms/script/builtin_guards.h"

#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"

namespace JavaScript {
namespace {

// The most elements an array holds (V8's FixedArray::kMaxLength): 128 Mi slots less the header.
constexpr double kLongestArray =
    (128 << 20) - v8::internal::Internals::kFixedArrayHeaderSize / v8::internal::kApiTaggedSize;

// Takes the native stop, the longest array and the size of a fill step.
constexpr const char* kGuards = R"js((function (stop, longest, step) {
  'use strict';
  const apply = Reflect.apply;
  const isArray = Array.isArray;
  const define = (owner, method) =>
    Object.defineProperty(owner, method.name, { value: method, writable: true, enumerable: false, configurable: true });
  const position = (value, length, otherwise) => {
    if (value === undefined) return otherwise;
    const number = Math.trunc(+value) || 0;
    return number < 0 ? Math.max(length + number, 0) : Math.min(number, length);
  };

  const builtinFill = Array.prototype.fill;
  define(Array.prototype, function fill(value) {
    if (!isArray(this)) return apply(builtinFill, this, arguments);
    const length = this.length;
    const from = position(arguments[1], length, 0);
    const to = position(arguments[2], length, length);
    for (let at = from; at < to; at += step) apply(builtinFill, this, [value, at, Math.min(at + step, to)]);
    return this;
  });

  const builtinSplit = String.prototype.split;
  define(String.prototype, function split(separator, limit) {
    const text = this;
    if (typeof text !== 'string' || text.length <= longest || separator === undefined || separator === null)
      return apply(builtinSplit, this, arguments);
    const most = limit === undefined ? 2 ** 32 - 1 : limit >>> 0;
    // An object separator splits by its own method, in steps the engine can stop.
    let parts = 0;
    if (typeof separator !== 'object' && typeof separator !== 'function') {
      const between = String(separator);
      if (between === '') {
        parts = text.length;
      } else {
        parts = 1;
        for (let at = text.indexOf(between); at !== -1 && parts <= longest; at = text.indexOf(between, at + between.length))
          ++parts;
      }
    }
    if (Math.min(parts, most) > longest) return stop();
    return apply(builtinSplit, this, arguments);
  });
}))js";

constexpr int kFillStep = 1 << 16;

void Stop(const v8::FunctionCallbackInfo<v8::Value>&) {
  if (ScriptEngine* engine = ScriptEngine::Get()) engine->StopRun();
}

}  // namespace

void GuardBuiltins(v8::Isolate* isolate, v8::Local<v8::Context> context) {
  v8::HandleScope scope(isolate);
  v8::TryCatch tryCatch(isolate);
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> made;
  v8::Local<v8::Function> stop;
  if (!v8::Script::Compile(context, ToScriptString(isolate, kGuards)).ToLocal(&script) ||
      !script->Run(context).ToLocal(&made) || !made->IsFunction() || !v8::Function::New(context, Stop).ToLocal(&stop))
    return;
  v8::Local<v8::Value> arguments[] = {stop, v8::Number::New(isolate, kLongestArray),
                                      v8::Integer::New(isolate, kFillStep)};
  static_cast<void>(made.As<v8::Function>()->Call(context, v8::Undefined(isolate), 3, arguments).IsEmpty());
}

}  // namespace JavaScript
