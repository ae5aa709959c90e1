#pragma once
// The OCG class: a script's handle on one layer (optional-content group) of its document. It
// holds the document's host and the group's object reference, never the group itself: a layer
// is looked up anew on each access, so a document closed meanwhile reads as no layer. Works:
// "name" (the layer's name as the script's UTF-16 text, both ways) and "state" (on or off in the
// default configuration; an assignment takes the value's boolean conversion). initState, locked,
// getIntent, setAction and setIntent are there and do nothing. Changes are told to the host
// (ScriptDocumentHost::LayersChanged).

#include <v8.h>

namespace Core {
class PDFObjectReference;
}

namespace JavaScript {

class ScriptDocumentHost;

v8::Local<v8::FunctionTemplate> BuildOCGScriptInterface(v8::Isolate* isolate);

// A new OCG object in the entered context for the group; empty while a stopped script unwinds.
v8::Local<v8::Object> NewOCGObject(v8::Isolate* isolate, ScriptDocumentHost* host,
                                   const Core::PDFObjectReference& group);

}  // namespace JavaScript
