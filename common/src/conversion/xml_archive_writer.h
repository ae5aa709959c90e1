#pragma once
// Writes one record as the archive text, line by line: fields one per line, nested records on
// lines of their own, one tab per level, class attributes at each type's first appearance.

#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Common::Conversion {

class XmlArchiveWriter {
 public:
  // Writes the header and the root element "val" of type `Root`, calls `fields` to write its
  // fields, then closes the root and the archive.
  template <typename RootRecord, typename Fields>
  void Root(Fields&& fields) {
    text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>\n";
    text_ += "<!DOCTYPE boost_serialization>\n";
    text_ += "<boost_serialization signature=\"serialization::archive\" version=\"8\">\n";
    Nested<RootRecord>("val", fields);
    text_ += "</boost_serialization>\n";
  }

  template <typename Record, typename Fields>
  void Nested(std::string_view name, Fields&& fields) {
    StartRecord(name, typeid(Record));
    ++depth_;
    fields();
    --depth_;
    EndRecord(name);
  }

  void Field(std::string_view name, bool value);
  void Field(std::string_view name, std::uint32_t value);
  void Field(std::string_view name, const std::wstring& value);
  // A field added after the record's first form: written only when it holds something, so a
  // record without it reads as it always did.
  void OptionalField(std::string_view name, const std::wstring& value);

  const std::string& Text() const { return text_; }

 private:
  void StartRecord(std::string_view name, std::type_index type);
  void EndRecord(std::string_view name);
  void Line(std::string_view name, std::string_view value);
  void Indent();

  std::string text_;
  int depth_ = 0;
  // The record types in the order of their first appearance: the index is the class id.
  std::vector<std::type_index> classes_;
};

}  // namespace Common::Conversion
