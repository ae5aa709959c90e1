#pragma once
// The Doc class: the open document as its scripts see it. Every document context's global object
// is a Doc, so its members answer both as members of `this` and as bare names; the global object
// behind the context's proxy holds the document's host (script_document_host.h) in internal field
// 0. Works: the information strings, creationDate, documentFileName, filesize, numPages, pageNum,
// zoom, getField, getOCGs (ocg_object.h), resetForm, newPage, print, closeDoc, mailDoc and
// mailForm; the other members scripts written for other viewers use are there and do nothing. Without a document every
// member answers undefined; no member throws into the script.

#include <v8.h>

namespace JavaScript {

class ScriptDocumentHost;

// Inherits the global template, so that a Doc reaches the shared global values.
v8::Local<v8::FunctionTemplate> CreateDocTemplate(v8::Isolate* isolate, v8::Local<v8::FunctionTemplate> global);
// Binds a document context's real global object to its host (null: bound to nothing).
void BindDocObject(v8::Isolate* isolate, v8::Local<v8::Object> doc, ScriptDocumentHost* host);
// The host of the document context entered now; null outside one or when bound to nothing.
ScriptDocumentHost* CurrentDocumentHost(v8::Isolate* isolate);

}  // namespace JavaScript
