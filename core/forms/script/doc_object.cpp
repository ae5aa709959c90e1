/*
 * Makes the global object of a document's script context, translating between script values and
 * calls on a ScriptDocumentHost. CreateDocTemplate builds the template, and BindDocObject then
 * stores the host and a tag in the internal fields of an object made from it; until that is done
 * the members find no host. The callbacks start from OpenHostOf, which goes from the receiver to
 * the host and gives null for a foreign object or a closed document, so they can end without
 * touching either. Fields, layers and pages stay on the host's side: what passes through here is
 * names, numbers and references.
 */
#include "core/forms/script/doc_object.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/pdf_date.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/document_script_context.h"
#include "core/forms/script/field_bindings.h"
#include "core/forms/script/ocg_object.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/stub_members.h"
#include "core/objects/model/pdf_object_reference.h"
#include "platform/wide_path.h"

namespace JavaScript {
namespace {

using Getter = v8::PropertyCallbackInfo<v8::Value>;
using Setter = v8::PropertyCallbackInfo<void>;
using Call = v8::FunctionCallbackInfo<v8::Value>;

// Internal field 1 marks a Doc, so that no other host object's External is taken for a host.
const int kDocTag = 0;

// Each test makes the next one legal: the field count before a field is read, IsExternal before
// Value, and the tag before field 0 is cast to a host. The tag is compared by address, so the
// number stored in kDocTag does not matter. An object with two fields but another pointer in field
// 1 gives null.
ScriptDocumentHost* HostOf(v8::Isolate* isolate, v8::Local<v8::Value> receiver) {
  const auto object = FindHostObject(isolate, receiver);
  if (object.IsEmpty() || object->InternalFieldCount() < 2) return nullptr;
  const auto tag = object->GetInternalField(1);
  if (!tag->IsExternal() || tag.As<v8::External>()->Value() != &kDocTag) return nullptr;
  return static_cast<ScriptDocumentHost*>(object->GetInternalField(0).As<v8::External>()->Value());
}

// The host of a document still open; null otherwise. In the script process the document is the
// program's: open, with no document object here, its contents reached through the host's calls.
template <typename Info>
ScriptDocumentHost* OpenHostOf(const Info& info) {
  // The receiver decides which document is meant, not the context that is running. IsOpen is asked
  // at each call because the document may be closed between two calls of one script.
  ScriptDocumentHost* host = HostOf(info.GetIsolate(), info.This());
  return host && host->IsOpen() ? host : nullptr;
}

// The information strings; the accessor's data says which.
using InfoEntry = ScriptDocumentHost::InfoEntry;

// One getter serves author, creator, subject and title: CreateDocTemplate stores the entry as an
// integer in the accessor's data, and the cast here turns it back. An entry the host does not have
// gives undefined.
void GetInfoText(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  const auto text =
      host ? host->GetInfoText(static_cast<InfoEntry>(info.Data().As<v8::Int32>()->Value())) : std::nullopt;
  if (text) info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), *text));
}

// Stored as the script's own UTF-16 text; the next save writes it.
void SetInfoText(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  // The data names the entry as in GetInfoText. creator is registered without this setter, so a
  // script cannot write it this way.
  host->SetInfoText(static_cast<InfoEntry>(info.Data().As<v8::Int32>()->Value()), ToWide(info.GetIsolate(), value));
}

// The /CreationDate of the information; undefined without one.
void GetCreationDate(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  const auto text = host ? host->GetInfoText(InfoEntry::kCreationDate) : std::nullopt;
  // A missing entry and an empty one are treated alike.
  if (!text || text->empty()) return;
  const Common::PdfDate date = Common::ParsePdfDate(Common::WideToUtf8(*text));
  if (date.year <= 0) return;
  using namespace std::chrono;
  // A month or day that is not above 0 counts as 1, so a date giving only the year 2020 becomes 1
  // January 2020. The ok() test then refuses days the calendar lacks, such as 30 February.
  const year_month_day day{year{date.year}, month{static_cast<unsigned>(date.month > 0 ? date.month : 1)},
                           std::chrono::day{static_cast<unsigned>(date.day > 0 ? date.day : 1)}};
  if (!day.ok()) return;
  // Subtracting the offset turns local time into UTC: 10:30 at an offset of 120 minutes is 10
  // hours plus (30 - 120) minutes, which is 08:30. The minutes may go negative and the sum may
  // cross midnight, since durations are simply added to the day.
  const auto moment =
      sys_days(day) + hours(date.hour) + minutes(date.minute - date.utcOffsetMinutes) + seconds(date.second);
  // A script Date counts milliseconds from 1970 in a double, hence the conversion.
  const double milliseconds =
      static_cast<double>(duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count());
  v8::Local<v8::Value> result;
  if (v8::Date::New(info.GetIsolate()->GetCurrentContext(), milliseconds).ToLocal(&result))
    info.GetReturnValue().Set(result);
}

// The file's own name, without its folder: scripts learn nothing about where the user keeps it.
void GetDocumentFileName(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  const auto name = host ? host->GetDocumentFileName() : std::nullopt;
  if (name) info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), *name));
}

// 64-bit: a number holds every file size exactly up to 8 PiB.
void GetFileSize(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  const auto size = host ? host->GetFileSize() : std::nullopt;
  if (size) info.GetReturnValue().Set(*size);
}

// Undefined for a closed document, unlike numFields, which answers 0.
void GetNumPages(v8::Local<v8::String>, const Getter& info) {
  if (ScriptDocumentHost* host = OpenHostOf(info)) info.GetReturnValue().Set(host->GetPageCount());
}

// The host's page index goes out unchanged, counted from 0 as the range test in SetPageNum shows;
// undefined when the host has no current page.
void GetPageNum(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  if (const auto page = host->GetCurrentPage()) info.GetReturnValue().Set(*page);
}

// A page outside the document is ignored, not moved to the nearest one: with 5 pages, 0 to 4 are
// taken and pageNum = 5 changes nothing. Text that is no number converts to 0 and so goes to the
// first page.
void SetPageNum(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  // Where the getter has no page to report, the setter does nothing either.
  if (!host || !host->GetCurrentPage()) return;
  const int page = value->Int32Value(info.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  if (page >= 0 && page < host->GetPageCount()) host->GoToPage(page);
}

void GetZoom(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  if (const auto zoom = host->GetZoom()) info.GetReturnValue().Set(static_cast<double>(*zoom));
}

// Follows SetPageNum: a document without a zoom to read takes none, and a value out of range is
// dropped without an error.
void SetZoom(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host || !host->GetZoom()) return;
  const double zoom = value->NumberValue(info.GetIsolate()->GetCurrentContext()).FromMaybe(0.0);
  // NaN fails the first comparison and infinity the second, so neither reaches the host. The upper
  // bound also keeps the cast to float in range. A float holds fewer digits than a script number,
  // so 33.3 may read back slightly different.
  if (zoom > 0 && zoom < 1e6) host->SetZoom(static_cast<float>(zoom));
}

// Names up to this many UTF-16 units are read without looking for the form's longest.
constexpr std::size_t kShortName = 256;

// A closed document and one without a form both answer 0, so a script's loop from 0 to numFields
// simply does not run.
void GetNumFields(v8::Local<v8::String>, const Getter& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  const auto count = host ? host->GetFieldCount() : std::nullopt;
  info.GetReturnValue().Set(static_cast<std::uint32_t>(count.value_or(0)));
}

// The full name of field n (from 0) in the form's order; undefined outside the list.
void GetNthFieldName(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  // Fractions are cut, so 1.9 asks for field 1. A missing argument or text that is no number
  // converts to 0, the first field; only a conversion that throws gives Nothing.
  const auto n = info[0]->IntegerValue(info.GetIsolate()->GetCurrentContext());
  // Negative numbers must go before the cast below: -1 would become the largest unsigned value.
  if (n.IsNothing() || n.FromJust() < 0) return;
  const auto name = host->GetFieldName(static_cast<std::uint64_t>(n.FromJust()));
  if (name) info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), *name));
}

// Reads the name under a length bound, asks the host for the field and lets the engine's field
// bindings supply the script object, so the making and keeping of Field objects is not done here.
void GetField(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  ScriptEngine* engine = ScriptEngine::Get();
  if (!host || !engine) return;
  // A name longer than every field's matches none: it is not read. A short string is read at
  // once, so that a fill of every field does not walk all the names for each one.
  std::optional<std::wstring> name;
  // Length counts UTF-16 units, as kShortName does. A string of 10 units takes the first branch
  // and spares the walk over all the names; one of 300 units, or a value that is no string, takes
  // the second. If the longest field name has 40 units, the 300-unit string leaves name empty.
  if (info[0]->IsString() && static_cast<std::size_t>(info[0].As<v8::String>()->Length()) <= kShortName)
    name = ToWide(info.GetIsolate(), info[0], kShortName);
  else
    name = ToWide(info.GetIsolate(), info[0], host->GetLongestFieldName());
  // Without a form there is no field object; without such a field, one bound to nothing.
  const auto field = host->FindField(name.value_or(std::wstring()));
  // The answer has two layers: no value at all means there is no form, a null pointer inside it
  // means no such field. When name is empty the lookup is still made to learn whether a form
  // exists, and the field it gives is set aside for null in the next call.
  if (!field) return;
  const auto object = engine->GetFieldBindings().FieldObject(info.GetIsolate(), name ? *field : nullptr);
  if (!object.IsEmpty()) info.GetReturnValue().Set(object);
}

// Runs the calculate actions of the calculation order, as a committed value does.
void CalculateNow(const Call& info) {
  ScriptEngine* engine = ScriptEngine::Get();
  if (!OpenHostOf(info) || !engine) return;
  // The context comes from the script that is running; the receiver is used only to check that its
  // document is open. A context the engine does not know is passed over.
  if (DocumentScriptContext* context = engine->FindContext(info.GetIsolate()->GetCurrentContext()))
    context->CalculateNow();
}

// Every field, or those named by argument 0 (a name or an array of names) with their kids. The
// undo history stays: a reset is one more change, not a new start.
void ResetForm(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  // No count means no form, and nothing to reset. A count of 0 is still a value, so an empty form
  // goes on to the host.
  if (!host || !host->GetFieldCount()) return;
  v8::Isolate* isolate = info.GetIsolate();
  const auto context = isolate->GetCurrentContext();
  // A name longer than every field's is not read; each name is kept once, so that the list the
  // form walks stays short.
  const std::size_t longest = host->GetLongestFieldName();
  // A set drops duplicates but keeps no order, so the host gets the names in an unspecified one.
  std::unordered_set<std::wstring> kept;
  // Tells "reset these" apart from "reset everything" when the list is empty. One name too long to
  // match leaves kept empty but named true, so no field is meant; resetForm() leaves both unset,
  // so every field is.
  bool named = false;
  const auto add = [&](v8::Local<v8::Value> value) {
    // Null and undefined do not count as naming a field: resetForm([null]) and resetForm([]) act
    // like resetForm().
    if (value->IsNullOrUndefined()) return;
    named = true;
    if (auto name = ToWide(isolate, value, longest)) kept.insert(std::move(*name));
  };
  ScriptEngine* engine = ScriptEngine::Get();
  if (info[0]->IsArray()) {
    const auto array = info[0].As<v8::Array>();
    for (std::uint32_t i = 0; i < array->Length(); ++i) {
      // A sparse array can claim over four billion elements at no cost, and this loop is native
      // code, so it has to ask for itself whether the run has used up its budget. Returning here
      // leaves the form untouched, because the host is called only after all names are gathered.
      if (engine && engine->IsOutOfBudget()) return;
      v8::Local<v8::Value> element;
      if (array->Get(context, i).ToLocal(&element)) add(element);
    }
  } else {
    add(info[0]);
  }
  host->ResetForm(std::vector<std::wstring>(kept.begin(), kept.end()), named);
}

// A blank page from the empty template after page n (from 1; at the end without a usable n).
void NewPage(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  std::optional<int> after;
  // No argument passes no page number at all, while an argument that cannot be converted passes 0.
  // The number's range is not checked here; the host receives what the script gave.
  if (info.Length() >= 1) after = info[0]->Int32Value(info.GetIsolate()->GetCurrentContext()).FromMaybe(0);
  host->NewPage(after);
}

// The script's arguments are not read, and a refusal by MayPrint is silent: the script gets
// undefined in both cases.
void Print(const Call& info) {
  ScriptDocumentHost* host = OpenHostOf(info);
  if (host && host->MayPrint()) host->Print();
}

// Arguments are ignored, so a script has no way here to ask for closing without the prompt.
void CloseDoc(const Call& info) {
  if (ScriptDocumentHost* host = OpenHostOf(info)) host->CloseWithPrompt();
}

// Addresses separated by ";"; a missing argument gives no address.
std::vector<std::string> AddressList(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  std::vector<std::string> list;
  // Tested before the conversion, which would turn a missing argument into text and so into an
  // address.
  if (value->IsNullOrUndefined()) return list;
  const std::string text = Common::WideToUtf8(ToWide(isolate, value));
  std::size_t start = 0;
  // Pieces are kept just as they stand, neither trimmed nor filtered: "A; B;" gives "A", " B" and
  // an empty third entry. A text without a separator gives one entry, the whole text.
  while (true) {
    const std::size_t end = text.find(';', start);
    list.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return list;
}

// (ui, to, cc, bcc, subject, message): the user's mail composer opens with them.
void MailDoc(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  if (!host) return;
  v8::Isolate* isolate = info.GetIsolate();
  // Argument 0, the script's wish about the user interface, is not read. mailForm is registered
  // with this same function, so both names open the composer with the same fields.
  MailRequest request;
  request.to = AddressList(isolate, info[1]);
  request.cc = AddressList(isolate, info[2]);
  request.bcc = AddressList(isolate, info[3]);
  // A missing subject or message keeps the request's default; converting it would put the word for
  // undefined into the mail.
  if (!info[4]->IsNullOrUndefined()) request.subject = ToWide(isolate, info[4]);
  if (!info[5]->IsNullOrUndefined()) request.message = ToWide(isolate, info[5]);
  host->Mail(request);
}

// The document's layers in the order its group list gives them; undefined without any.
void GetOCGs(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  ScriptDocumentHost* host = OpenHostOf(info);
  // A closed document gives an empty list, so it leaves by the same exit as a document without
  // layers.
  const auto found = host ? host->GetLayers() : std::vector<ScriptDocumentHost::Layer>();
  if (found.empty()) return;
  v8::Isolate* isolate = info.GetIsolate();
  const auto context = isolate->GetCurrentContext();
  const auto layers = v8::Array::New(isolate);
  std::uint32_t index = 0;
  for (const ScriptDocumentHost::Layer& layer : found) {
    // The layer is named by its object number and generation, so the script object carries a
    // reference and not a pointer into the document.
    const auto object = NewOCGObject(isolate, host, Core::PDFObjectReference(layer.number, layer.generation));
    // A failure at one layer ends the call before the return value is set, so a script gets the
    // whole list or undefined, but no list cut short.
    if (object.IsEmpty() || layers->Set(context, index++, object).IsNothing()) return;
  }
  info.GetReturnValue().Set(layers);
}

// Stubs land on the same instance template as the working members. A name that gains an
// implementation in CreateDocTemplate has to leave its list, or it would be registered twice.
const char* const kStubReadOnlyProperties[] = {"alternatePresentations",
                                               "bookmarkRoot",
                                               "dataObjects",
                                               "docID",
                                               "dynamicXFAForm",
                                               "external",
                                               "hidden",
                                               "icons",
                                               "innerAppWindowRect",
                                               "innerDocWindowRect",
                                               "isModal",
                                               "modDate",
                                               "mouseX",
                                               "mouseY",
                                               "numTemplates",
                                               "path",
                                               "outerAppWindowRect",
                                               "outerDocWindowRect",
                                               "pageWindowRect",
                                               "permStatusReady",
                                               "producer",
                                               "requiresFullSave",
                                               "securityHandler",
                                               "selectedAnnots",
                                               "sounds",
                                               "templates",
                                               "URL",
                                               "xfa",
                                               "XFAForeground"};
const char* const kStubProperties[] = {"baseURL",
                                       "calculate",
                                       "delay",
                                       "dirty",
                                       "disclosed",
                                       "hostContainer",
                                       "info",
                                       "keywords",
                                       "layout",
                                       "media",
                                       "metadata",
                                       "noautocomplete",
                                       "nocache",
                                       "spellDictionaryOrder",
                                       "spellLanguageOrder",
                                       "viewState",
                                       "zoomType"};
// Scripts may call these names, but none of them is connected to the host here: among them are the
// calls that would save, submit, import, export or change pages.
const char* const kStubMethods[] = {"addAnnot",
                                    "addField",
                                    "addIcon",
                                    "addLink",
                                    "addRecipientListCryptFilter",
                                    "addRequirement",
                                    "addScript",
                                    "addThumbnails",
                                    "addWatermarkFromFile",
                                    "addWatermarkFromText",
                                    "addWeblinks",
                                    "bringToFront",
                                    "colorConvertPage",
                                    "createTemplate",
                                    "deletePages",
                                    "deleteSound",
                                    "embedDocAsDataObject",
                                    "embedOutputIntent",
                                    "encryptForRecipients",
                                    "encryptUsingPolicy",
                                    "exportAsFDF",
                                    "exportAsFDFStr",
                                    "exportAsText",
                                    "exportAsXFDF",
                                    "exportAsXFDFStr",
                                    "exportDataObject",
                                    "exportXFAData",
                                    "extractPages",
                                    "flattenPages",
                                    "getAnnot",
                                    "getAnnot3D",
                                    "getAnnots",
                                    "getAnnots3D",
                                    "getColorConvertAction",
                                    "getDataObject",
                                    "getDataObjectContents",
                                    "getIcon",
                                    "getLegalWarnings",
                                    "getLinks",
                                    "getNthTemplate",
                                    "getOCGOrder",
                                    "getPageBox",
                                    "getPageLabel",
                                    "getPageNthWord",
                                    "getPageNthWordQuads",
                                    "getPageNumWords",
                                    "getPageRotation",
                                    "getPageTransition",
                                    "getPrintParams",
                                    "getSound",
                                    "getTemplate",
                                    "getURL",
                                    "gotoNameDest",
                                    "importAnFDF",
                                    "importAnXFDF",
                                    "importDataObject",
                                    "importIcon",
                                    "importSound",
                                    "importTextData",
                                    "importXFAData",
                                    "insertPages",
                                    "movePage",
                                    "openDataObject",
                                    "removeDataObject",
                                    "removeField",
                                    "removeIcon",
                                    "removeLinks",
                                    "removeRequirements",
                                    "removeScript",
                                    "removeTemplate",
                                    "removeThumbnails",
                                    "removeWeblinks",
                                    "replacePages",
                                    "saveAs",
                                    "scroll",
                                    "selectPageNthWord",
                                    "setAction",
                                    "setDataObjectContents",
                                    "setOCGOrder",
                                    "setPageAction",
                                    "setPageBoxes",
                                    "setPageLabels",
                                    "setPageRotations",
                                    "setPageTabOrder",
                                    "setPageTransitions",
                                    "spawnPageFromTemplate",
                                    "submitForm",
                                    "syncAnnotScan"};

}  // namespace

// The order of use is this template first, then an object made from it, then BindDocObject on that
// object. Inheriting from the given global template lets that object see its prototype members
// too.
v8::Local<v8::FunctionTemplate> CreateDocTemplate(v8::Isolate* isolate, v8::Local<v8::FunctionTemplate> global) {
  v8::EscapableHandleScope scope(isolate);
  const auto doc = v8::FunctionTemplate::New(isolate);
  doc->SetClassName(ToScriptString(isolate, "Doc"));
  doc->Inherit(global);
  // Members sit on the global object itself: `this.getField` and a bare `getField` are one function.
  const auto instance = doc->InstanceTemplate();
  // Field 0 is for the host and field 1 for the tag. The count is fixed when an object is made,
  // and HostOf turns away an object with fewer than two.
  instance->SetInternalFieldCount(2);
  const auto name = [&](const char* text) { return ToScriptString(isolate, text); };
  // Packs an entry into the accessor's data; GetInfoText and SetInfoText cast it back, so the
  // integer must remain a plain copy of the enumerator.
  const auto which = [&](InfoEntry entry) { return v8::Integer::New(isolate, static_cast<int>(entry)); };
  instance->SetAccessor(name("author"), GetInfoText, SetInfoText, which(InfoEntry::kAuthor));
  instance->SetAccessor(name("creator"), GetInfoText, nullptr, which(InfoEntry::kCreator));
  instance->SetAccessor(name("subject"), GetInfoText, SetInfoText, which(InfoEntry::kSubject));
  instance->SetAccessor(name("title"), GetInfoText, SetInfoText, which(InfoEntry::kTitle));
  instance->SetAccessor(name("creationDate"), GetCreationDate);
  instance->SetAccessor(name("documentFileName"), GetDocumentFileName);
  instance->SetAccessor(name("filesize"), GetFileSize);
  instance->SetAccessor(name("numPages"), GetNumPages);
  instance->SetAccessor(name("numFields"), GetNumFields);
  instance->SetAccessor(name("pageNum"), GetPageNum, SetPageNum);
  instance->SetAccessor(name("zoom"), GetZoom, SetZoom);
  AddStubProperties(isolate, instance, kStubReadOnlyProperties, false);
  AddStubProperties(isolate, instance, kStubProperties, true);
  const struct {
    const char* name;
    v8::FunctionCallback callback;
  } methods[] = {{"calculateNow", CalculateNow},
                 {"closeDoc", CloseDoc},
                 {"getField", GetField},
                 {"getNthFieldName", GetNthFieldName},
                 {"getOCGs", GetOCGs},
                 {"mailDoc", MailDoc},
                 {"mailForm", MailDoc},
                 {"newPage", NewPage},
                 {"print", Print},
                 {"resetForm", ResetForm}};
  for (const auto& method : methods)
    instance->Set(name(method.name), v8::FunctionTemplate::New(isolate, method.callback));
  AddStubMethods(isolate, instance, kStubMethods);
  return scope.Escape(doc);
}

// Finds the host from the running context instead of a receiver, for native code called by a
// script. Unlike OpenHostOf it does not ask whether the document is open, so the caller must do so
// where it matters. A global object that is not a bound Doc gives null.
ScriptDocumentHost* CurrentDocumentHost(v8::Isolate* isolate) {
  v8::HandleScope scope(isolate);
  // Outside a context the current one is an empty handle, and asking it for its global object
  // would crash.
  if (!isolate->InContext()) return nullptr;
  return HostOf(isolate, isolate->GetCurrentContext()->Global());
}

// The object must come from the template above, since both internal fields are written unchecked.
// External keeps a bare pointer and owns nothing: the host has to stay alive for as long as a
// script can reach the object.
void BindDocObject(v8::Isolate* isolate, v8::Local<v8::Object> doc, ScriptDocumentHost* host) {
  doc->SetInternalField(0, v8::External::New(isolate, host));
  // The cast only meets External's parameter type; the tag is compared by address and not written
  // through this pointer.
  doc->SetInternalField(1, v8::External::New(isolate, const_cast<int*>(&kDocTag)));
}

}  // namespace JavaScript
