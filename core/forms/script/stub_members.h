#pragma once
// Members that exist so that scripts written for other PDF viewers run: properties that read
// undefined (and ignore assignment, or have no setter) and methods that answer undefined.

#include <v8.h>

#include <span>

namespace JavaScript {

void AddStubProperties(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> target, std::span<const char* const> names,
                       bool acceptAssignment);
void AddStubMethods(v8::Isolate* isolate, v8::Local<v8::Template> target, std::span<const char* const> names);

}  // namespace JavaScript
