#pragma once
// Text between the program and scripts. Script strings are UTF-16; the program's wide strings hold
// code points, so characters past U+FFFF travel as surrogate pairs and a lone surrogate from a
// script arrives as U+FFFD.

#include <v8.h>

#include <string>

namespace JavaScript {

v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const std::wstring& text);
v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const char* text);
// The value converted with the engine's ordinary string conversion; empty when that throws.
std::wstring ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value);

}  // namespace JavaScript
