#pragma once
// The Field class: a script's handle on one form field, bound weakly (field_bindings.h). Works:
// value, name, charLimit, the Multiline, Edit and CommitOnSelChange flags, and through the
// field's widgets hidden, borderStyle, textColor, getArray and buttonSetCaption, and
// browseForFileToSubmit through the document's host (script_document_host.h). The other members
// scripts written for other viewers use are there and do nothing. A Field bound to nothing answers
// undefined and ignores every assignment; no member throws into the script.

#include <v8.h>

namespace JavaScript {

v8::Local<v8::FunctionTemplate> CreateFieldTemplate(v8::Isolate* isolate);

}  // namespace JavaScript
