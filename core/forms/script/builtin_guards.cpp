/*
 * Runs a strict-mode script once in a new context to wrap selected built-ins, handing it a native
 * stop function, a list limit and a step size. A wrapper keeps the original built-in in its
 * closure and passes on calls that need no guarding. For the others it works in pieces between
 * which V8 can act on a stop, or counts the results first and calls stop when they would pass the
 * limit. Because the originals are captured at installation, a document script that ran earlier
 * could change what the wrappers call.
 */
#include "core/forms/script/builtin_guards.h"

#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"

namespace JavaScript {
namespace {

// The most elements an array holds (V8's FixedArray::kMaxLength): 128 Mi slots less the header.
constexpr double kLongestArray =
    (128 << 20) - v8::internal::Internals::kFixedArrayHeaderSize / v8::internal::kApiTaggedSize;

// Takes the native stop, the longest list a guarded built-in may make and the size of a fill step.
// A global expression's matches are counted by a copy of it, so its own lastIndex is left as the
// built-in leaves it.
constexpr const char* kGuards = R"js((function (stop, longest, step) {
  'use strict';
  const apply = Reflect.apply;
  const isArray = Array.isArray;
  const define = (owner, method) =>
    Object.defineProperty(owner, method.name, { value: method, writable: true, enumerable: false, configurable: true });
  const defineSymbol = (owner, symbol, methods) =>
    Object.defineProperty(owner, symbol, { value: methods[symbol], writable: true, enumerable: false, configurable: true });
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

  // A list made of an array-like by its length is filled by V8 alone, in a dictionary past a few
  // million elements: long ones are made here, in steps the engine can stop.
  const builtinFrom = Array.from;
  define(Array, function from(items) {
    const mapping = arguments[1];
    if (this !== Array || items === null || items === undefined || items[Symbol.iterator] != null ||
        (mapping !== undefined && typeof mapping !== 'function'))
      return apply(builtinFrom, this, arguments);
    const length = Math.min(Math.max(Math.trunc(+items.length) || 0, 0), Number.MAX_SAFE_INTEGER);
    if (length <= step) return apply(builtinFrom, this, arguments);
    const made = [];
    for (let at = 0; at < length; ++at)
      made.push(mapping === undefined ? items[at] : apply(mapping, arguments[2], [items[at], at]));
    return made;
  });

  // The segments of a text are walked by native iterators that no stop reaches while a spread or
  // Array.from takes them all: documents get no Segmenter.
  if (typeof Intl === 'object' && Intl !== null) delete Intl.Segmenter;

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

  // A text replaced everywhere by a text is built in one loop of V8's that nothing interrupts: past
  // the longest list its replacement is given as a function, which runs as a script each time.
  const builtinReplaceAll = String.prototype.replaceAll;
  const substitute = (text, found, at, replacement) =>
    replacement.replace(/\$([$&`']|<)/g, (pattern, kind) =>
      kind === '$' ? '$' : kind === '&' ? found : kind === '`' ? text.slice(0, at) :
      kind === "'" ? text.slice(at + found.length) : pattern);
  define(String.prototype, function replaceAll(searchValue, replaceValue) {
    const text = this;
    if (typeof text !== 'string' || text.length <= longest || typeof searchValue === 'object' ||
        typeof searchValue === 'function' || typeof replaceValue === 'function' || searchValue === undefined)
      return apply(builtinReplaceAll, this, arguments);
    const replacement = String(replaceValue);
    const each = replacement.includes('$') ? (found, at) => substitute(text, found, at, replacement) : () => replacement;
    return apply(builtinReplaceAll, text, [searchValue, each]);
  });

  const regExpPrototype = RegExp.prototype;
  const getter = (name) => Object.getOwnPropertyDescriptor(regExpPrototype, name).get;
  const sourceOf = getter('source');
  const globalOf = getter('global');
  const unicodeOf = getter('unicode');
  const execute = regExpPrototype.exec;
  // Only an expression with the built-in exec is counted here; any other is run by its own exec,
  // a script the engine can stop.
  const plain = (value) => {
    if (value === regExpPrototype || typeof value !== 'object' || value === null) return false;
    try {
      apply(sourceOf, value, []);
    } catch (e) {
      return false;
    }
    return value.exec === execute;
  };
  const advance = (text, at, unicode) =>
    at + (unicode && at + 1 < text.length && (text.charCodeAt(at) & 0xfc00) === 0xd800 &&
          (text.charCodeAt(at + 1) & 0xfc00) === 0xdc00 ? 2 : 1);
  // Whether a global expression would find more than `most` matches (with their captures) in the
  // text; an expression that is not global finds one.
  const moreMatches = (regexp, text, most) => {
    if (text.length <= longest || !apply(globalOf, regexp, [])) return false;
    const copy = new RegExp(regexp);
    const unicode = apply(unicodeOf, regexp, []);
    copy.lastIndex = 0;
    let found = 0;
    for (let match; found <= most && (match = apply(execute, copy, [text])) !== null;) {
      found += match.length;
      if (match[0] === '') copy.lastIndex = advance(text, copy.lastIndex, unicode);
    }
    return found > most;
  };

  const builtinMatch = regExpPrototype[Symbol.match];
  const builtinMatchAll = regExpPrototype[Symbol.matchAll];
  const builtinReplace = regExpPrototype[Symbol.replace];
  const builtinRegExpSplit = regExpPrototype[Symbol.split];
  // The string methods call these, so a guard here covers both ways in.
  const guarded = {
    [Symbol.match](string) {
      if (!plain(this)) return apply(builtinMatch, this, arguments);
      const text = String(string);
      return moreMatches(this, text, longest) ? stop() : apply(builtinMatch, this, [text]);
    },
    // The matches are made one at a time, but taking them all into a list runs in V8 alone.
    [Symbol.matchAll](string) {
      if (!plain(this)) return apply(builtinMatchAll, this, arguments);
      const text = String(string);
      return moreMatches(this, text, longest) ? stop() : apply(builtinMatchAll, this, [text]);
    },
    // V8 keeps the pieces of the result (up to three for each match) in the heap at once, past
    // the room the heap has beyond its cap.
    [Symbol.replace](string, replaceValue) {
      if (!plain(this)) return apply(builtinReplace, this, arguments);
      const text = String(string);
      return moreMatches(this, text, longest / 4) ? stop() : apply(builtinReplace, this, [text, replaceValue]);
    },
    // Once this prototype is changed, V8 splits by trying the expression at every place of the
    // text: a long text is split here by searching a global copy, which finds the same places.
    [Symbol.split](string, limit) {
      if (!plain(this)) return apply(builtinRegExpSplit, this, arguments);
      const text = String(string);
      const most = limit === undefined ? 2 ** 32 - 1 : limit >>> 0;
      if (text.length <= longest || most === 0) return apply(builtinRegExpSplit, this, [text, most]);
      const copy = new RegExp(this, 'g' + this.flags.replace(/[gy]/g, ''));
      const unicode = apply(unicodeOf, this, []);
      const parts = [];
      const add = (part) => {
        if (parts.length >= longest) stop();
        parts.push(part);
        return parts.length === most;
      };
      let from = 0;
      for (let at = 0; at < text.length;) {
        copy.lastIndex = at;
        const match = apply(execute, copy, [text]);
        if (match === null || match.index >= text.length) break;
        const end = Math.min(match.index + match[0].length, text.length);
        if (end === from) {
          at = advance(text, match.index, unicode);
          continue;
        }
        if (add(text.slice(from, match.index))) return parts;
        for (let group = 1; group < match.length; ++group)
          if (add(match[group])) return parts;
        from = at = end;
      }
      add(text.slice(from));
      return parts;
    },
  };
  for (const symbol of [Symbol.match, Symbol.matchAll, Symbol.replace, Symbol.split])
    defineSymbol(regExpPrototype, symbol, guarded);
}))js";

// At most 65,536 elements are filled in one call of the built-in: fill on an array of 200,000
// makes four calls, starting at 0, 65,536, 131,072 and 196,608, the last ending at 200,000. The
// same number is the threshold in Array.from, where an array-like of 65,536 goes to the built-in
// and one of 65,537 is made element by element. A larger value lengthens the stretch no stop can
// break. It must stay above zero, or the fill loop would not advance.
constexpr int kFillStep = 1 << 16;

// The native side of the script's stop(). It sets no return value, and the long-text split calls
// it as a bare statement before pushing on, so the wrappers count on the run being ended, not on a
// result they could test.
void Stop(const v8::FunctionCallbackInfo<v8::Value>&) {
  // The engine is looked up at the moment of the call instead of being bound into the function, so
  // nothing here holds a pointer that could outlive it. Without an engine the call does nothing.
  if (ScriptEngine* engine = ScriptEngine::Get()) engine->StopRun();
}

}  // namespace

// Compiling and running the text only yields the outer function; the built-ins are replaced by the
// final Call. A failure before that point therefore leaves the context exactly as V8 made it, and
// the caller is not told.
void GuardBuiltins(v8::Isolate* isolate, v8::Local<v8::Context> context) {
  v8::HandleScope scope(isolate);
  const ScriptEngine* engine = ScriptEngine::Get();
  // Zero means no limit was given, whether the engine is absent or its setting is 0. Suppose it is
  // 1,000: splitting a text of 3,000 units with 1,500 commas at "," counts up to 1,001 parts and
  // stops, while the same split with a limit argument of 10 takes min(1,001, 10) and goes on to
  // the built-in. Replacing has a quarter of that, 250, and captures count too: /(a)/g adds two
  // for each match, so match 126 passes it.
  const std::size_t longest = engine ? engine->GetLimits().longestList : 0;
  // Holds a script exception thrown while compiling or installing and drops it at return, so that
  // the caller does not find one pending from code the document never wrote.
  v8::TryCatch tryCatch(isolate);
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> made;
  v8::Local<v8::Function> stop;
  // The order carries the checks: each handle is filled by ToLocal before the next step uses it,
  // and the first failure skips the rest. IsFunction has to come before the cast below, because As
  // changes the handle's type without converting the value.
  if (!v8::Script::Compile(context, ToScriptString(isolate, kGuards)).ToLocal(&script) ||
      !script->Run(context).ToLocal(&made) || !made->IsFunction() || !v8::Function::New(context, Stop).ToLocal(&stop))
    return;
  // In the order of the script's parameters: stop, longest, step. The limit travels as a double
  // because a size_t may exceed 32 bits; without one it is slightly under 134,217,728, the slots
  // of V8's largest array less its header. Text lengths are compared with it as well, so a lower
  // limit makes more calls count before they run.
  v8::Local<v8::Value> arguments[] = {stop,
                                      v8::Number::New(isolate, longest ? static_cast<double>(longest) : kLongestArray),
                                      v8::Integer::New(isolate, kFillStep)};
  // The outer function returns nothing of use; its effect is the redefined properties. They are
  // defined one after another, so a throw midway keeps the wrappers already in place. IsEmpty and
  // the cast to void consume the result that V8 wants looked at.
  static_cast<void>(made.As<v8::Function>()->Call(context, v8::Undefined(isolate), 3, arguments).IsEmpty());
}

}  // namespace JavaScript
