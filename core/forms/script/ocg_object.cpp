/*
 * Makes the script objects that stand for a document's layers and answers their properties through
 * the document's host. BuildOCGScriptInterface gives the template its internal fields and
 * accessors; NewOCGObject creates an instance from the engine's template and fills those fields.
 * Each accessor then recovers host and layer through LayerOf and passes the request on, so the
 * object itself stores neither name nor state.
 */
#include "core/forms/script/ocg_object.h"

#include <memory>

#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/stub_members.h"
#include "core/objects/model/pdf_object_reference.h"

namespace JavaScript {
namespace {

using Getter = v8::PropertyCallbackInfo<v8::Value>;
using Setter = v8::PropertyCallbackInfo<void>;

// Internal fields: the host, a tag that marks an OCG object, the group's number and generation.
enum LayerField : int { kHost, kTag, kNumber, kGeneration, kFieldCount };
// Only the address counts: LayerOf compares the tag field with it, and the value is not read.
const int kOCGTag = 0;

// The object's host and layer; no host when the object is not an OCG object. The layer itself is
// asked of the host at each access.
struct BoundLayer {
  ScriptDocumentHost* host = nullptr;
  ScriptDocumentHost::Layer layer;
  explicit operator bool() const { return host != nullptr; }
};

// The receiver need not be an OCG object. With Object.create(layer).name the getter gets the
// derived plain object, which has 0 internal fields, so the answer has no host and the script
// reads undefined.
BoundLayer LayerOf(v8::Local<v8::Object> object) {
  // Must come first: V8 treats reading an internal field beyond the count as a fatal error.
  if (object->InternalFieldCount() < kFieldCount) return {};
  const auto tag = object->GetInternalField(kTag);
  const auto host = object->GetInternalField(kHost);
  if (!tag->IsExternal() || tag.As<v8::External>()->Value() != &kOCGTag || !host->IsExternal()) return {};
  BoundLayer layer;
  layer.host = static_cast<ScriptDocumentHost*>(host.As<v8::External>()->Value());
  // These casts are unchecked: NewOCGObject writes the tag and both integers together, so a
  // matching tag means they are there.
  layer.layer.number = object->GetInternalField(kNumber).As<v8::Int32>()->Value();
  layer.layer.generation = static_cast<std::uint16_t>(object->GetInternalField(kGeneration).As<v8::Int32>()->Value());
  return layer;
}

void GetLayerName(v8::Local<v8::String>, const Getter& info) {
  const BoundLayer layer = LayerOf(info.This());
  const auto name = layer ? layer.host->GetLayerName(layer.layer) : std::nullopt;
  if (name) info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), *name));
}

void SetLayerName(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  const BoundLayer layer = LayerOf(info.This());
  if (!layer) return;
  layer.host->SetLayerName(layer.layer, ToWide(info.GetIsolate(), value));
}

void GetLayerState(v8::Local<v8::String>, const Getter& info) {
  const BoundLayer layer = LayerOf(info.This());
  const auto state = layer ? layer.host->GetLayerState(layer.layer) : std::nullopt;
  // Tests whether there is a state, not whether it is on: a layer that is off returns false, a
  // missing one leaves undefined.
  if (state) info.GetReturnValue().Set(*state);
}

void SetLayerState(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  // JavaScript truthiness decides, so the string "false" switches the layer on, while 0 and ""
  // switch it off.
  const bool on = value->BooleanValue(info.GetIsolate());
  const BoundLayer layer = LayerOf(info.This());
  if (layer) layer.host->SetLayerState(layer.layer, on);
}

const char* const kOCGStubProperties[] = {"initState", "locked"};
const char* const kOCGStubMethods[] = {"getIntent", "setAction", "setIntent"};

}  // namespace

v8::Local<v8::FunctionTemplate> BuildOCGScriptInterface(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  const auto ocg = v8::FunctionTemplate::New(isolate);
  ocg->SetClassName(ToScriptString(isolate, "OCG"));
  const auto instance = ocg->InstanceTemplate();
  instance->SetInternalFieldCount(kFieldCount);
  instance->SetAccessor(ToScriptString(isolate, "name"), GetLayerName, SetLayerName);
  instance->SetAccessor(ToScriptString(isolate, "state"), GetLayerState, SetLayerState);
  AddStubProperties(isolate, instance, kOCGStubProperties, true);
  AddStubMethods(isolate, instance, kOCGStubMethods);
  return scope.Escape(ocg);
}

v8::Local<v8::Object> NewOCGObject(v8::Isolate* isolate, ScriptDocumentHost* host,
                                   const Core::PDFObjectReference& group) {
  v8::EscapableHandleScope scope(isolate);
  ScriptEngine* engine = ScriptEngine::Get();
  const auto context = isolate->GetCurrentContext();
  v8::Local<v8::Function> type;
  v8::Local<v8::Object> object;
  // Either step can fail with a pending exception or termination; the caller then gets an empty
  // handle and must test it.
  if (!engine || !engine->GetOCGTemplate()->GetFunction(context).ToLocal(&type) ||
      !type->NewInstance(context).ToLocal(&object))
    return {};
  // The External holds the bare address and does not keep the host alive.
  object->SetInternalField(kHost, v8::External::New(isolate, host));
  object->SetInternalField(kTag, v8::External::New(isolate, const_cast<int*>(&kOCGTag)));
  object->SetInternalField(kNumber, v8::Integer::New(isolate, group.GetNumber()));
  object->SetInternalField(kGeneration, v8::Integer::New(isolate, group.GetGeneration()));
  return scope.Escape(object);
}

}  // namespace JavaScript
