#pragma once
// What a script's Field object (field_object.h) reaches of its form field, without V8 in sight: the
// field's data, read and written by property. A field of the program's own document answers
// through FormScriptField (form_script_field.h); in the script process a field is the program's,
// reached over the channel. Every access answers none once the field is gone.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/forms/script/field_event.h"

namespace JavaScript {

class ScriptFrameReader;
class ScriptFrameWriter;

enum class FieldProperty : std::uint8_t {
  kValue = 1,  // text; empty for fields that carry none; a write is bounded and marks the document modified
  kName,  // text; read-only
  kCharLimit,  // number; text fields only
  kFlag,  // bool: the field flag bit given
  kHidden,  // bool: the first widget's hidden flag; written to every widget
  kBorderStyle,  // number: the first widget's border style code; written to every widget
  kTextColor,  // number: the first widget's text colour, 0xAARRGGBB; written to every widget
  kCaption,  // text; written to every widget
  kChosenFile,  // text: a path the user chose, the value of a text field; not read
  kKind,  // number: the field's kind (Core::FormField); read-only
  kLast = kKind,
};

// None, a flag, a number or a text.
using FieldDatum = std::variant<std::monostate, bool, std::int64_t, std::wstring>;

// What the script process's kFindField reply carries of the field found, so that a script's first
// reads of it cross the channel with it: these properties, then the handles of the fields of its
// array with the same of each, when it holds at most kFoundFieldKids (a count of -1 otherwise).
inline constexpr FieldProperty kFoundFieldProperties[] = {FieldProperty::kName, FieldProperty::kKind,
                                                          FieldProperty::kValue};
inline constexpr std::size_t kFoundFieldKids = 64;

class ScriptField {
 public:
  ScriptField() = default;
  virtual ~ScriptField() = default;
  ScriptField(const ScriptField&) = delete;
  ScriptField& operator=(const ScriptField&) = delete;

  // `flag` is the bit of kFlag.
  virtual FieldDatum Get(FieldProperty property, std::uint32_t flag = 0) = 0;
  virtual void Set(FieldProperty property, const FieldDatum& value, std::uint32_t flag = 0) = 0;
  // The direct kids, or the field itself when it has none; none once it is gone.
  virtual std::vector<std::shared_ptr<ScriptField>> GetArray() = 0;
  // The same for every ScriptField of one field; a field made where a deleted one was may share
  // it, SameAs tells them apart.
  virtual std::uintptr_t Key() const = 0;
  virtual bool SameAs(const ScriptField& other) const = 0;
};

// A datum, an event and its answer over the script process's channel; a malformed one reads as
// none (the reader's Failed() tells).
void PutFieldDatum(ScriptFrameWriter& writer, const FieldDatum& datum);
FieldDatum ReadFieldDatum(ScriptFrameReader& reader);
void PutFieldEvent(ScriptFrameWriter& writer, const FieldEvent& event);
FieldEvent ReadFieldEvent(ScriptFrameReader& reader);
void PutFieldEventAnswer(ScriptFrameWriter& writer, const FieldEventAnswer& answer);
FieldEventAnswer ReadFieldEventAnswer(ScriptFrameReader& reader);

}  // namespace JavaScript
