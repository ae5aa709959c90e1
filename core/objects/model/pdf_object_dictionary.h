#pragma once
// A PDF dictionary: entries sorted by plain byte order of their keys, each key once.
// It owns its values; Set stores a clone of what it is given.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/objects/model/dictionary_entries.h"
#include "core/objects/model/pdf_object.h"

namespace Core {

class PDFObjectDictionary : public PDFObject {
 public:
  using Entries = DictionaryEntries;

  PDFObjectDictionary() : PDFObject(EPOT_Dictionary) {}
  // Takes the entries as they are (the parser's way of building one in a single step).
  explicit PDFObjectDictionary(Entries entries) : PDFObject(EPOT_Dictionary), entries_(std::move(entries)) {}
  PDFObjectDictionary(const PDFObjectDictionary& other);
  PDFObjectDictionary& operator=(const PDFObjectDictionary&) = delete;

  // The value stored under `key`, or null; the dictionary keeps ownership.
  PDFObject* Get(std::string_view key);
  const PDFObject* Get(std::string_view key) const;
  // Stores a clone of `value` under `key`, replacing what was there. The clone is made first,
  // so `value` may be the very object stored under the key.
  void Set(std::string_view key, const PDFObject& value);
  // Stores `value` itself; ownership passes to the dictionary. A null value is ignored.
  void Set(std::string_view key, std::unique_ptr<PDFObject> value);
  // Removes the entry and hands its value to the caller; null when absent.
  std::unique_ptr<PDFObject> Detach(std::string_view key);
  // Hands every entry to the caller, leaving the dictionary empty.
  Entries ReleaseEntries() { return std::exchange(entries_, Entries()); }

  // The bytes of the name under "Subtype", resolved through the file. Raises std::runtime_error
  // "Dictionary have not entry: Subtype" when absent and "Bad object type" when not a name.
  std::string GetSubtype(IObjectSource* file) const;

  std::size_t Size() const { return entries_.size(); }
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::const_iterator end() const { return entries_.end(); }
  const Entries& GetEntries() const { return entries_; }

  // "<<" entries ">>".
  void Save(OutputBuffer& out) override;
  std::unique_ptr<PDFObject> Clone() const override { return std::make_unique<PDFObjectDictionary>(*this); }
  bool IsEqual(const PDFObject* other) const override;

  // Writes the entries in key order: each key as a name, a space unless the value starts with
  // its own delimiter, then the value.
  static void SaveEntries(const Entries& entries, OutputBuffer& out);
  // Entry counts, then keys and values in key order; values compare with IsEqual.
  static bool EntriesEqual(const Entries& a, const Entries& b);
  // Replaces `to` with a deep copy of `from`.
  static void CloneEntries(const Entries& from, Entries& to);
  static void SetEntry(Entries& entries, std::string_view key, std::unique_ptr<PDFObject> value);

 private:
  Entries entries_;
};

}  // namespace Core
