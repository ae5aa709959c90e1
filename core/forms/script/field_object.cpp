/*
 * Defines the script-side Field class: CreateFieldTemplate ties names to the getters, setters and
 * methods above it, which find their ScriptField through FieldBindings before they touch it. Data
 * crosses as FieldDatum, which getters turn into script values and setters fill from converted
 * script input. An object bound to nothing reads as undefined and ignores assignments to these
 * properties. No field state is kept here, so an answer reflects what the ScriptField says at that
 * moment.
 */
#include "core/forms/script/field_object.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "common/text_conversion.h"
#include "core/forms/fields/form_field.h"
#include "core/forms/script/doc_object.h"
#include "core/forms/script/field_bindings.h"
#include "core/forms/script/script_document_host.h"
#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_field.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/stub_members.h"

namespace JavaScript {
namespace {

using Getter = v8::PropertyCallbackInfo<v8::Value>;
using Setter = v8::PropertyCallbackInfo<void>;

// Masks of one bit each. CreateFieldTemplate attaches one to each flag property, so a single
// GetFlag and SetFlag pair serves all four.
constexpr std::uint32_t kReadOnly = 0x1;
constexpr std::uint32_t kMultiline = 0x1000;
constexpr std::uint32_t kEdit = 0x40000;
constexpr std::uint32_t kCommitOnSelChange = 0x4000000;

// The position is the style code exchanged with the field, so the order must not change: code 2
// reads as "beveled".
const char* const kBorderStyleNames[] = {"solid", "dashed", "beveled", "inset", "underline"};

// Holder is the object that carries the accessor, so a read through an object that merely inherits
// from a Field still finds the field.
std::shared_ptr<ScriptField> FieldOf(const Getter& info) { return FieldBindings::FieldOf(info.Holder()); }
std::shared_ptr<ScriptField> FieldOf(const Setter& info) { return FieldBindings::FieldOf(info.Holder()); }

// The field's datum as a script value; nothing (undefined) for none.
void Answer(const Getter& info, const FieldDatum& datum) {
  v8::Isolate* isolate = info.GetIsolate();
  if (const bool* on = std::get_if<bool>(&datum)) info.GetReturnValue().Set(*on);
  // The datum holds one alternative, so at most one branch answers. Integers become doubles, which
  // are exact up to 2^53.
  if (const std::int64_t* number = std::get_if<std::int64_t>(&datum))
    info.GetReturnValue().Set(v8::Number::New(isolate, static_cast<double>(*number)));
  if (const std::wstring* text = std::get_if<std::wstring>(&datum))
    info.GetReturnValue().Set(ToScriptString(isolate, *text));
}

void GetValue(v8::Local<v8::String>, const Getter& info) {
  if (const auto field = FieldOf(info)) Answer(info, field->Get(FieldProperty::kValue));
}

void SetValue(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  if (const auto field = FieldOf(info)) field->Set(FieldProperty::kValue, ToWide(info.GetIsolate(), value));
}

void GetName(v8::Local<v8::String>, const Getter& info) {
  if (const auto field = FieldOf(info)) Answer(info, field->Get(FieldProperty::kName));
}

// Only text fields have a maximum length; other kinds answer undefined and keep their data.
void GetCharLimit(v8::Local<v8::String>, const Getter& info) {
  if (const auto field = FieldOf(info)) Answer(info, field->Get(FieldProperty::kCharLimit));
}

void SetCharLimit(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  const auto field = FieldOf(info);
  if (!field) return;
  const auto context = info.GetIsolate()->GetCurrentContext();
  // JavaScript's ToInt32 rules apply: 12.9 gives 12, "abc" gives 0, and 4294967297 wraps to 1. A
  // conversion that throws also sets 0.
  field->Set(FieldProperty::kCharLimit, std::int64_t{value->Int32Value(context).FromMaybe(0)});
}

// The flag bit comes as the accessor's data.
std::uint32_t FlagOf(const v8::Local<v8::Value>& data) { return data.As<v8::Uint32>()->Value(); }

void GetFlag(v8::Local<v8::String>, const Getter& info) {
  if (const auto field = FieldOf(info)) Answer(info, field->Get(FieldProperty::kFlag, FlagOf(info.Data())));
}

void SetFlag(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  // Truthiness decides, not the text: the string "false" is not empty and therefore sets the bit.
  // SetHidden converts the same way.
  if (const auto field = FieldOf(info))
    field->Set(FieldProperty::kFlag, value->BooleanValue(info.GetIsolate()), FlagOf(info.Data()));
}

void GetHidden(v8::Local<v8::String>, const Getter& info) {
  if (const auto field = FieldOf(info)) Answer(info, field->Get(FieldProperty::kHidden));
}

void SetHidden(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  if (const auto field = FieldOf(info)) field->Set(FieldProperty::kHidden, value->BooleanValue(info.GetIsolate()));
}

void GetBorderStyle(v8::Local<v8::String>, const Getter& info) {
  const auto field = FieldOf(info);
  const FieldDatum style = field ? field->Get(FieldProperty::kBorderStyle) : FieldDatum();
  const std::int64_t* code = std::get_if<std::int64_t>(&style);
  // The bounds test guards the array index: a code outside 0 to 4 leaves the property undefined,
  // as does a missing field.
  if (code && *code >= 0 && *code < static_cast<std::int64_t>(std::size(kBorderStyleNames)))
    info.GetReturnValue().Set(ToScriptString(info.GetIsolate(), kBorderStyleNames[*code]));
}

// Exact, case-sensitive names; any other text, "solid" among them, gives solid.
void SetBorderStyle(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  const auto field = FieldOf(info);
  if (!field) return;
  const std::wstring name = ToWide(info.GetIsolate(), value);
  std::int64_t style = 0;
  // The search starts at 1 because 0, solid, is already the fallback: "inset" gives 3, "Inset"
  // stays 0. Building the wide string from a char range widens character by character, which is
  // enough for these ASCII names.
  for (std::int32_t code = 1; code < static_cast<std::int32_t>(std::size(kBorderStyleNames)); ++code)
    if (name == std::wstring(kBorderStyleNames[code], kBorderStyleNames[code] + std::strlen(kBorderStyleNames[code])))
      style = code;
  field->Set(FieldProperty::kBorderStyle, style);
}

// With shifts 16, 8 and 0 this takes red, green and blue from the packed colour. The division does
// not restore what a script set exactly: 0.5 is stored as 127 and reads back as about 0.498.
double Component(std::uint32_t color, int shift) { return ((color >> shift) & 0xFF) / 255.0; }

// The first widget's colour; none without a widget.
std::optional<std::uint32_t> TextColorOf(ScriptField& field) {
  const FieldDatum color = field.Get(FieldProperty::kTextColor);
  // The colour travels as a 64-bit integer with its 32 bits in the low half, so the cast back to
  // unsigned loses nothing that SetTextColor stored.
  const std::int64_t* packed = std::get_if<std::int64_t>(&color);
  return packed ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*packed)) : std::nullopt;
}

void GetTextColor(v8::Local<v8::String>, const Getter& info) {
  const auto field = FieldOf(info);
  const auto color = field ? TextColorOf(*field) : std::nullopt;
  if (!color) return;
  v8::Isolate* isolate = info.GetIsolate();
  // The answer is in RGB form even for a colour set as "G", and the top byte of the packed colour
  // is left out.
  v8::Local<v8::Value> parts[] = {ToScriptString(isolate, "RGB"), v8::Number::New(isolate, Component(*color, 16)),
                                  v8::Number::New(isolate, Component(*color, 8)),
                                  v8::Number::New(isolate, Component(*color, 0))};
  info.GetReturnValue().Set(v8::Array::New(isolate, parts, std::size(parts)));
}

// A component from 0 to 1 as a byte: truncated toward zero, kept in 8 bits.
std::uint32_t ByteOf(v8::Isolate* isolate, v8::Local<v8::Object> array, std::uint32_t index) {
  const auto context = isolate->GetCurrentContext();
  v8::Local<v8::Value> element;
  // A failed read, such as an element getter that throws, counts as 0. A missing element reads as
  // undefined, becomes NaN and ends as 0 at the range test.
  if (!array->Get(context, index).ToLocal(&element)) return 0;
  const double scaled = element->NumberValue(context).FromMaybe(0.0) * 255.0;
  // Converting a double outside the int32 range is undefined behaviour in C++, so this must
  // precede the cast; the negated form also catches NaN, for which both comparisons are false.
  // Values in range wrap instead of being clamped: 1 gives 255, but 2 gives 510 and so 254, and -1
  // gives -255 and so 1.
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFF;
}

// "RGB" with three components or "G" with one gray level; any other colour space gives every
// widget the first widget's colour.
void SetTextColor(v8::Local<v8::String>, v8::Local<v8::Value> value, const Setter& info) {
  const auto field = FieldOf(info);
  const auto first = field ? TextColorOf(*field) : std::nullopt;
  // Besides supplying the fallback colour, this ends the call for an object bound to nothing and
  // for a field without a widget.
  if (!first) return;
  v8::Isolate* isolate = info.GetIsolate();
  std::uint32_t color = *first;
  if (value->IsObject()) {
    const auto array = value.As<v8::Object>();
    v8::Local<v8::Value> space;
    const auto context = isolate->GetCurrentContext();
    // Index 0 is read as an ordinary property, so an object that is no array works too if it has
    // one. A failed read gives an empty name, which matches neither colour space.
    const std::wstring name = array->Get(context, 0).ToLocal(&space) ? ToWide(isolate, space) : std::wstring();
    if (name == L"RGB") {
      // The top byte is set to 0xFF, and shifts bind tighter than the ors. ["RGB", 1, 0.5, 0]
      // gives bytes 255, 127 and 0, packed as 0xFFFF7F00; ["G", 0.5] gives 0xFF7F7F7F.
      color =
          0xFF000000u | ByteOf(isolate, array, 1) << 16 | ByteOf(isolate, array, 2) << 8 | ByteOf(isolate, array, 3);
    } else if (name == L"G") {
      const std::uint32_t gray = ByteOf(isolate, array, 1);
      color = 0xFF000000u | gray << 16 | gray << 8 | gray;
    }
  }
  // Reached for a value that is no object as well, so assigning a plain string still writes the
  // first widget's colour to the field.
  field->Set(FieldProperty::kTextColor, static_cast<std::int64_t>(color));
}

// The direct kids, or the field itself when it has none.
void GetArray(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::HandleScope scope(info.GetIsolate());
  const auto field = FieldBindings::FieldOf(info.This());
  ScriptEngine* engine = ScriptEngine::Get();
  if (!field || !engine) return;
  v8::Isolate* isolate = info.GetIsolate();
  const auto context = isolate->GetCurrentContext();
  const auto kids = field->GetArray();
  if (kids.empty()) return;
  const auto array = v8::Array::New(isolate, static_cast<int>(kids.size()));
  for (std::uint32_t i = 0; i < kids.size(); ++i) {
    // Going through FieldBindings gives a kid the same object that other lookups in this context
    // get, so properties a script set on it are there. An empty handle means that no object could
    // be made; the call then returns undefined, not a partly filled array.
    const auto object = engine->GetFieldBindings().FieldObject(isolate, kids[i]);
    if (object.IsEmpty() || array->Set(context, i, object).IsNothing()) return;
  }
  info.GetReturnValue().Set(array);
}

void ButtonSetCaption(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::HandleScope scope(info.GetIsolate());
  // V8 gives undefined for an argument the call left out, so info[0] needs no length check. Unlike
  // BrowseForFileToSubmit, this does not look at the field's kind.
  if (const auto field = FieldBindings::FieldOf(info.This()))
    field->Set(FieldProperty::kCaption, ToWide(info.GetIsolate(), info[0]));
}

bool IsTextField(ScriptField& field) {
  // A field that answers no kind counts as not being a text field.
  const FieldDatum kind = field.Get(FieldProperty::kKind);
  const std::int64_t* code = std::get_if<std::int64_t>(&kind);
  return code && *code == Core::FormField::kText;
}

// A text field's value becomes the full path of a file the user chooses; other kinds, and a
// cancelled dialog, change nothing.
void BrowseForFileToSubmit(const v8::FunctionCallbackInfo<v8::Value>& info) {
  v8::Isolate* isolate = info.GetIsolate();
  v8::HandleScope scope(isolate);
  ScriptEngine* engine = ScriptEngine::Get();
  ScriptDocumentHost* host = CurrentDocumentHost(isolate);
  const auto field = FieldBindings::FieldOf(info.This());
  // The pointer tests stand before the calls that dereference them, and everything is checked
  // before the dialog opens, so a call that could not store a path does not bother the user.
  if (!engine || !host || !host->IsOpen() || !field || !IsTextField(*field)) return;
  std::optional<std::filesystem::path> chosen;
  {
    // The inner block ends the wait as soon as the dialog returns, before the host and the field
    // are used again.
    ScriptEngine::UserWait wait(*engine);
    chosen = host->BrowseForFile();
  }
  // The dialog ran the program's loop: the field or its document may be gone since (the field
  // then takes nothing).
  if (!chosen || !host->IsOpen()) return;
  field->Set(FieldProperty::kChosenFile, Common::Utf8ToWide(chosen->string()));
}

// None of these names has an accessor in CreateFieldTemplate. A property that gets a real one has
// to leave this list, or the same name would be registered twice.
const char* const kStubProperties[] = {"alignment",
                                       "buttonAlignX",
                                       "buttonAlignY",
                                       "buttonFitBounds",
                                       "buttonScaleHow",
                                       "buttonScaleWhen",
                                       "calcOrderIndex",
                                       "comb",
                                       "currentValueIndices",
                                       "defaultStyle",
                                       "defaultValue",
                                       "doNotScroll",
                                       "doNotSpellCheck",
                                       "delay",
                                       "display",
                                       "exportValues",
                                       "fileSelect",
                                       "fillColor",
                                       "highlight",
                                       "lineWidth",
                                       "multipleSelection",
                                       "password",
                                       "print",
                                       "radiosInUnison",
                                       "rect",
                                       "required",
                                       "richText",
                                       "richValue",
                                       "rotation",
                                       "strokeColor",
                                       "style",
                                       "submitName",
                                       "textFont",
                                       "textSize",
                                       "userName"};
// A separate list because AddStubProperties takes one flag for a whole array: false for these,
// true for the ones above.
const char* const kStubReadOnlyProperties[] = {"doc", "numItems", "page", "type", "valueAsString"};
// The methods with an implementation, such as getArray, are absent here for the same reason as
// with the properties.
const char* const kStubMethods[] = {"buttonGetCaption",
                                    "buttonGetIcon",
                                    "buttonImportIcon",
                                    "buttonSetIcon",
                                    "checkThisBox",
                                    "clearItems",
                                    "defaultIsChecked",
                                    "deleteItemAt",
                                    "getItemAt",
                                    "getLock",
                                    "insertItemAt",
                                    "isBoxChecked",
                                    "isDefaultChecked",
                                    "setAction",
                                    "setFocus",
                                    "setItems",
                                    "setLock",
                                    "signatureGetModifications",
                                    "signatureGetSeedValue",
                                    "signatureInfo",
                                    "signatureSetSeedValue",
                                    "signatureSign",
                                    "signatureValidate"};

}  // namespace

v8::Local<v8::FunctionTemplate> CreateFieldTemplate(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  const auto field = v8::FunctionTemplate::New(isolate);
  field->SetClassName(ToScriptString(isolate, "Field"));
  // Accessors go on the instance template, which makes the Field object itself their holder, the
  // one with the internal field that FieldOf reads. Methods go on the prototype and are shared, so
  // they take the field from This instead.
  const auto instance = field->InstanceTemplate();
  // FieldBindings stores its External in slot 0 of a new object; without this count the slot would
  // not exist, and FieldOf would find no field.
  instance->SetInternalFieldCount(1);
  const auto name = [&](const char* text) { return ToScriptString(isolate, text); };
  instance->SetAccessor(name("value"), GetValue, SetValue);
  instance->SetAccessor(name("name"), GetName);
  instance->SetAccessor(name("charLimit"), GetCharLimit, SetCharLimit);
  // The mask reaches GetFlag and SetFlag as the accessor's data. FlagOf casts it without
  // converting, so it has to be an unsigned integer value. A further flag property needs only a
  // mask and a line like this.
  instance->SetAccessor(name("readonly"), GetFlag, SetFlag, v8::Integer::NewFromUnsigned(isolate, kReadOnly));
  instance->SetAccessor(name("multiline"), GetFlag, SetFlag, v8::Integer::NewFromUnsigned(isolate, kMultiline));
  instance->SetAccessor(name("editable"), GetFlag, SetFlag, v8::Integer::NewFromUnsigned(isolate, kEdit));
  instance->SetAccessor(name("commitOnSelChange"), GetFlag, SetFlag,
                        v8::Integer::NewFromUnsigned(isolate, kCommitOnSelChange));
  instance->SetAccessor(name("hidden"), GetHidden, SetHidden);
  instance->SetAccessor(name("borderStyle"), GetBorderStyle, SetBorderStyle);
  instance->SetAccessor(name("textColor"), GetTextColor, SetTextColor);
  // The stubs share the instance template with the real accessors, so scripts find both kinds of
  // name on the object itself.
  AddStubProperties(isolate, instance, kStubProperties, true);
  AddStubProperties(isolate, instance, kStubReadOnlyProperties, false);
  const auto prototype = field->PrototypeTemplate();
  prototype->Set(name("getArray"), v8::FunctionTemplate::New(isolate, GetArray));
  prototype->Set(name("buttonSetCaption"), v8::FunctionTemplate::New(isolate, ButtonSetCaption));
  prototype->Set(name("browseForFileToSubmit"), v8::FunctionTemplate::New(isolate, BrowseForFileToSubmit));
  AddStubMethods(isolate, prototype, kStubMethods);
  return scope.Escape(field);
}

}  // namespace JavaScript
