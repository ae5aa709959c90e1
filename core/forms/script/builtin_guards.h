#pragma once
// A few of V8's built-in methods do their whole work in one step the engine cannot interrupt:
// filling a large sparse array, splitting a very long text into more parts than any array holds,
// or taking or replacing more matches of a global expression than the heap or an array holds,
// which ends the process, or a list made of a long array-like. In a document context they are
// replaced by methods that do the same in steps (a stop then takes effect between two of them) or
// stop the script first; the text segmenter, whose iterators no stop reaches, is removed.

#include <v8.h>

namespace JavaScript {

// In the entered context, before any script of the document runs.
void GuardBuiltins(v8::Isolate* isolate, v8::Local<v8::Context> context);

}  // namespace JavaScript
