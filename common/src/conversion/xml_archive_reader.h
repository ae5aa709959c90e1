#pragma once
// Reads one record from an archive text in the order the writer wrote it: each element must carry
// the name expected at its place and close with the same name. The text is bounded in size,
// depth and value length, so a hostile text ends in Conversion::ArchiveError, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Common::Conversion {

class XmlArchiveReader {
 public:
  static constexpr std::size_t MaxTextBytes = 1 << 20;
  static constexpr std::size_t MaxValueLength = 1 << 16;
  static constexpr int MaxDepth = 8;
  // The newest archive version read (Boost 1.74 writes 18).
  static constexpr unsigned MaxArchiveVersion = 18;

  // Raises ArchiveError when `text` is too long or not UTF-8.
  explicit XmlArchiveReader(std::string_view text);

  // Reads the header, the root element (any name), its fields through `fields`, and the end.
  template <typename Fields>
  void Root(Fields&& fields) {
    ReadHeader();
    const std::wstring name = StartRecord({});
    ++depth_;
    fields();
    --depth_;
    EndTag(name);
    ReadTrailer();
  }

  template <typename Record, typename Fields>
  void Nested(std::string_view name, Fields&& fields) {
    if (depth_ >= MaxDepth) Fail("records nested too deeply");
    StartRecord(name);
    ++depth_;
    fields();
    --depth_;
    EndTag(std::wstring(name.begin(), name.end()));
  }

  void Field(std::string_view name, bool& value);
  void Field(std::string_view name, std::uint32_t& value);
  void Field(std::string_view name, std::wstring& value);
  // The field when the next element is it; otherwise `value` is emptied and nothing is read.
  void OptionalField(std::string_view name, std::wstring& value);

 private:
  [[noreturn]] void Fail(const std::string& why) const;
  void ReadHeader();
  void ReadTrailer();
  // A record's start tag with its optional class attributes; `expected` empty takes any name.
  std::wstring StartRecord(std::string_view expected);
  // The text of a field between its start and end tags, entities resolved.
  std::wstring FieldText(std::string_view name);
  void EndTag(const std::wstring& name);

  void SkipSpace();
  bool Consume(std::wstring_view literal);
  void Expect(std::wstring_view literal);
  std::wstring Name();
  // Reads ` name="value"` pairs up to the closing ">"; calls `attribute` for each.
  template <typename Attribute>
  void Attributes(Attribute&& attribute);
  std::wstring Unescape(std::wstring_view raw) const;
  static std::uint64_t Decimal(std::wstring_view digits, std::uint64_t limit, bool& ok);

  std::wstring text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

}  // namespace Common::Conversion
