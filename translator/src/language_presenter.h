#pragma once
// One translation table in memory: key to text, both wide strings, compared exactly.
//
// A stored table is UTF-8 XML after a byte-order mark: a `root` element holding one
// <string source="key" target="text"/> per entry. In a text (never a key) the two-character
// escapes \n, \r and \t stand for a line feed, a carriage return and a tab.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Translator::Detail {

class LanguagePresenter {
 public:
  // Reads the table stored in `bytes`. A table without the byte-order mark, malformed XML or a
  // document without `root` give an empty table; a repeated key ends the reading there, keeping
  // the entries before it. Never raises for the table's content.
  explicit LanguagePresenter(std::span<const std::uint8_t> bytes);
  // The table compiled into the module under the resource name `name`; empty when there is none.
  explicit LanguagePresenter(std::wstring_view name);

  // The entry's text; null when the key is not in the table.
  const std::wstring* Find(const std::wstring& key) const;
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }

 private:
  void Load(std::span<const std::uint8_t> bytes);

  std::unordered_map<std::wstring, std::wstring> entries_;
};

}  // namespace Translator::Detail
