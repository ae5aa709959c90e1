#pragma once
// Text between the program and scripts. Script strings are UTF-16; the program's wide strings hold
// code points, so characters past U+FFFF travel as surrogate pairs and a lone surrogate from a
// script arrives as U+FFFD.

#include <v8.h>

#include <cstddef>
#include <optional>
#include <string>

namespace JavaScript {

v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const std::wstring& text);
v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const char* text);
// The value converted with the engine's ordinary string conversion; none when that throws, when
// the text has more than `limit` UTF-16 units, or when the running script's budget runs out while
// it is read.
std::optional<std::wstring> ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value, std::size_t limit);
// The same within the text limit of the running engine; empty when that throws. A longer text
// stops the running script: the program takes no text that does not fit in the script's heap cap.
std::wstring ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value);

}  // namespace JavaScript
