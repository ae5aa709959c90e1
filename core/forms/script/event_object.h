#pragma once
// The Event class: what a field's script learns about the event it runs for, and answers through
// (rc, change, value). Its prototype carries the default values, the read-only ones unchangeable by
// scripts; the raiser of an event sets the event's own values on a fresh object (field_event.h).

#include <v8.h>

namespace JavaScript {

v8::Local<v8::FunctionTemplate> CreateEventTemplate(v8::Isolate* isolate);
// A fresh Event object in the entered context: the object-valued defaults (the rich-text arrays,
// source and target) are its own, since a template holds only primitives and templates.
v8::Local<v8::Object> NewEventObject(v8::Isolate* isolate);

}  // namespace JavaScript
