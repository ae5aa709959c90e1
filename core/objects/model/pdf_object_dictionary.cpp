#include "core/objects/model/pdf_object_dictionary.h"

#include <stdexcept>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/output_buffer.h"
#include "core/objects/model/pdf_object_name.h"

namespace Core {

PDFObjectDictionary::PDFObjectDictionary(const PDFObjectDictionary& other) : PDFObject(other) {
  CloneEntries(other.entries_, entries_);
}

PDFObject* PDFObjectDictionary::Get(std::string_view key) {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.get();
}

const PDFObject* PDFObjectDictionary::Get(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second.get();
}

void PDFObjectDictionary::Set(std::string_view key, const PDFObject& value) {
  // Clone before the old value goes: `value` may be the object stored under this key.
  SetEntry(entries_, key, value.Clone());
}

void PDFObjectDictionary::Set(std::string_view key, std::unique_ptr<PDFObject> value) {
  SetEntry(entries_, key, std::move(value));
}

std::unique_ptr<PDFObject> PDFObjectDictionary::Detach(std::string_view key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  std::unique_ptr<PDFObject> value = std::move(it->second);
  entries_.erase(it);
  return value;
}

std::string PDFObjectDictionary::GetSubtype(IObjectSource* file) const {
  const PDFObject* subtype = Get("Subtype");
  if (!subtype) throw CObjects_Exception(ObjectError::CannotLoad, "Dictionary have not entry: Subtype");
  return subtype->AsName(file).GetName();
}

void PDFObjectDictionary::Save(OutputBuffer& out) {
  out.Write("<<", 2);
  SaveEntries(entries_, out);
  out.Write(">>", 2);
}

bool PDFObjectDictionary::IsEqual(const PDFObject* other) const {
  if (!other) return false;
  if (other == this) return true;
  if (other->GetType() != EPOT_Dictionary) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::WrongKind, "Core::PDFObjectDictionary::IsEqual",
                    "Object type isn't Dictionary");
  }
  return EntriesEqual(entries_, static_cast<const PDFObjectDictionary*>(other)->entries_);
}

void PDFObjectDictionary::SaveEntries(const Entries& entries, OutputBuffer& out) {
  for (const auto& [key, value] : entries) {
    PDFObjectName::WriteName(out, key);
    switch (value->GetType()) {
      case EPOT_Literal:
      case EPOT_HexString:
      case EPOT_Name:
      case EPOT_Array:
      case EPOT_Dictionary: break;  // the value opens with its own delimiter
      default: out.PutChar(' ');
    }
    value->Save(out);
  }
}

bool PDFObjectDictionary::EntriesEqual(const Entries& a, const Entries& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first) return false;
    if (!i->second->IsEqual(j->second.get())) return false;
  }
  return true;
}

void PDFObjectDictionary::CloneEntries(const Entries& from, Entries& to) { to = from.Clone(); }

void PDFObjectDictionary::SetEntry(Entries& entries, std::string_view key, std::unique_ptr<PDFObject> value) {
  entries.Set(key, std::move(value));
}

}  // namespace Core
