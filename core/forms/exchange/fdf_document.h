#pragma once
// A form-data file: field names with their values, read from and written to the FDF syntax over the
// object layer. Fields are kept flat, in the order they were set or read, under their full names
// ("p.q"); a value is a text, a name (button states) or a list of texts (multiple selections).
//
// Reading takes the FDF dictionary of the trailer's Root (or, without a trailer, the first object
// that has one) and walks its Fields: Kids nest, their partial names joined with "."; a flat entry
// whose T holds dots is taken as it is. T and string values are text strings (UTF-16BE with its
// byte-order mark, else PDFDocEncoding); names are read as UTF-8. Writing gives "%FDF-1.2" with one
// flat entry per field. The file is never trusted: nesting, references and sizes are bounded, and
// a malformed file gives no document rather than part of one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/error_code.h"

namespace Core {

class FdfDocument {
 public:
  struct Value {
    enum Kind { kText, kName, kList };
    Kind kind = kText;
    // One item for a text or a name; any number for a list.
    std::vector<std::wstring> items;

    static Value Text(std::wstring text) { return {kText, {std::move(text)}}; }
    static Value Name(std::wstring name) { return {kName, {std::move(name)}}; }
    static Value List(std::vector<std::wstring> items) { return {kList, std::move(items)}; }
    // The first item; empty for an empty list.
    std::wstring First() const { return items.empty() ? std::wstring() : items.front(); }
    bool operator==(const Value&) const = default;
  };

  struct Field {
    std::wstring name;
    Value value;
  };

  // Files larger than this are refused unread.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
  // Levels of Kids below a top-level entry that are read; deeper entries are left out.
  static constexpr int kMaxDepth = 64;

  // An empty document.
  FdfDocument() = default;

  // The document the bytes hold; none when they are no FDF (no header, no FDF dictionary, a
  // syntax error).
  static std::optional<FdfDocument> Parse(std::string_view bytes);
  // The same for a file; none also when it cannot be read or is too large.
  static std::optional<FdfDocument> Open(const std::filesystem::path& path);

  // Sets the value of the field with that full name, adding the field at the end when it is new.
  void SetValue(const std::wstring& fullName, Value value);
  // The value of the field; none when the document has no such field.
  std::optional<Value> GetValue(const std::wstring& fullName) const;
  // The full names, in order.
  std::vector<std::wstring> GetFieldNames() const;
  const std::vector<Field>& GetFields() const { return fields_; }

  // The file's bytes.
  std::string Serialize() const;
  // Writes the file beside the target and renames it into place; `mode` as Platform::AtomicFile
  // takes it (0600 for a private file).
  Platform::ErrorCode Save(const std::filesystem::path& path, std::optional<unsigned> mode = std::nullopt) const;

 private:
  std::vector<Field> fields_;
  // Full name to place in fields_: a file of many fields is read in linear time.
  std::unordered_map<std::wstring, std::size_t> index_;
};

}  // namespace Core
