#pragma once
// The Util class: the string formatters of document scripts, one object in every document context.
// printf formats numbers and texts by "%d", "%f", "%x" and "%s" conversions with widths,
// precisions and the digit-grouping styles of "%,N"; printx lays digits and text out by a mask
// (zip codes, phone numbers); printd dates by the format's codes. The other members scripts
// written for other viewers use are there and do nothing.

#include <v8.h>

namespace JavaScript {

v8::Local<v8::FunctionTemplate> CreateUtilTemplate(v8::Isolate* isolate);

}  // namespace JavaScript
