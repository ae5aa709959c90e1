#include "core/fonts/base/dictionary_getters.h"

#include <stdexcept>
#include <string>

#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace {

[[noreturn]] void ThrowMissing(std::string_view key) {
  throw CFont_Exception(ObjectError::CannotLoad, "Dictionary have not entry: " + std::string(key));
}

[[noreturn]] void ThrowBadType() { throw CFont_Exception(ObjectError::WrongKind, "Bad object type"); }

const PDFObject& Resolved(const PDFObject& object, IObjectSource* file) {
  const PDFObject* resolved = object.Resolve(file);
  if (!resolved) ThrowBadType();
  return *resolved;
}

bool IsExactType(const PDFObject& object, PDFObjectType type) { return object.GetType() == type; }

template <class T>
const T* Optional(const PDFObject& holder, IObjectSource* file, std::string_view key, bool required,
                  const T& (*cast)(const PDFObject&, IObjectSource*)) {
  const PDFObject* value = DictionaryGetters::Lookup(holder, key);
  if (value) {
    const PDFObject* resolved = value->Resolve(file);
    if (resolved && resolved->GetType() != EPOT_Null) return &cast(*resolved, file);
  }
  if (required) ThrowMissing(key);
  return nullptr;
}

template <class T>
const T& Required(const PDFObject& holder, IObjectSource* file, std::string_view key,
                  const T& (*cast)(const PDFObject&, IObjectSource*)) {
  const PDFObject* value = DictionaryGetters::Lookup(holder, key);
  if (!value) ThrowMissing(key);
  return cast(*value, file);
}

const PDFObjectName& CastToName(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Name)) ThrowBadType();
  return static_cast<const PDFObjectName&>(resolved);
}

const PDFObjectNumber& CastToNumber(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Int) && !IsExactType(resolved, EPOT_Real)) ThrowBadType();
  return static_cast<const PDFObjectNumber&>(resolved);
}

}  // namespace

const PDFObject* DictionaryGetters::Lookup(const PDFObject& holder, std::string_view key) {
  if (holder.GetType() == EPOT_Dictionary) return static_cast<const PDFObjectDictionary&>(holder).Get(key);
  if (holder.GetType() == EPOT_Stream) return static_cast<const PDFObjectStream&>(holder).Get(key);
  return nullptr;
}

const PDFObjectDictionary& DictionaryGetters::CastToDictionary(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Dictionary)) ThrowBadType();
  return static_cast<const PDFObjectDictionary&>(resolved);
}

const PDFObjectString& DictionaryGetters::CastToString(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Literal) && !IsExactType(resolved, EPOT_HexString)) ThrowBadType();
  return static_cast<const PDFObjectString&>(resolved);
}

const PDFObjectInt& DictionaryGetters::CastToInt(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Int)) ThrowBadType();
  return static_cast<const PDFObjectInt&>(resolved);
}

const PDFObjectArray& DictionaryGetters::CastToArray(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Array)) ThrowBadType();
  return static_cast<const PDFObjectArray&>(resolved);
}

const PDFObjectStream& DictionaryGetters::CastToStream(const PDFObject& object, IObjectSource* file) {
  const PDFObject& resolved = Resolved(object, file);
  if (!IsExactType(resolved, EPOT_Stream)) ThrowBadType();
  return static_cast<const PDFObjectStream&>(resolved);
}

const PDFObjectName* DictionaryGetters::GetName(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                bool required) {
  return Optional<PDFObjectName>(holder, file, key, required, &CastToName);
}

const PDFObjectName& DictionaryGetters::GetName(const PDFObject& holder, IObjectSource* file, std::string_view key) {
  return Required<PDFObjectName>(holder, file, key, &CastToName);
}

const PDFObjectDictionary* DictionaryGetters::GetDictionary(const PDFObject& holder, IObjectSource* file,
                                                            std::string_view key, bool required) {
  return Optional<PDFObjectDictionary>(holder, file, key, required, &CastToDictionary);
}

const PDFObjectDictionary& DictionaryGetters::GetDictionary(const PDFObject& holder, IObjectSource* file,
                                                            std::string_view key) {
  return Required<PDFObjectDictionary>(holder, file, key, &CastToDictionary);
}

const PDFObjectString* DictionaryGetters::GetString(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                    bool required) {
  return Optional<PDFObjectString>(holder, file, key, required, &CastToString);
}

const PDFObjectInt& DictionaryGetters::GetInt(const PDFObject& holder, IObjectSource* file, std::string_view key) {
  return Required<PDFObjectInt>(holder, file, key, &CastToInt);
}

const PDFObjectArray* DictionaryGetters::GetArray(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                  bool required) {
  return Optional<PDFObjectArray>(holder, file, key, required, &CastToArray);
}

const PDFObjectArray& DictionaryGetters::GetArray(const PDFObject& holder, IObjectSource* file, std::string_view key) {
  return Required<PDFObjectArray>(holder, file, key, &CastToArray);
}

const PDFObjectNumber* DictionaryGetters::GetNumber(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                    bool required) {
  return Optional<PDFObjectNumber>(holder, file, key, required, &CastToNumber);
}

const PDFObjectStream* DictionaryGetters::GetStream(const PDFObject& holder, IObjectSource* file, std::string_view key,
                                                    bool required) {
  return Optional<PDFObjectStream>(holder, file, key, required, &CastToStream);
}

}  // namespace Core
