#pragma once
// The process-wide store of the encoding tables (legacy code to Unicode) and the glyph list
// (glyph name to Unicode) that the font code reads from the module's "ENCODINGS" resources.
// Each table is parsed on its first request and never changes or moves afterwards, so a
// reference to it stays valid for the store's life and may be read from any thread without a
// lock; first requests from several threads are serialised here. The glyph list's names are
// views of the resource's bytes, which outlive the store (as its resources do).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/resources.h"

namespace Core {

// Resource type of the tables and the glyph list.
inline constexpr std::wstring_view kEncodingsResourceType = L"ENCODINGS";
// Resource name of the glyph list.
inline constexpr std::wstring_view kGlyphListResourceName = L"AdobeSingleGlyphList";

class CharacterEncodings {
 public:
  using EncodingTable = std::map<std::uint32_t, std::uint16_t>;
  // Sorted by name in unsigned byte order, as std::string_view orders, each name once. Held flat:
  // the list's 4,200 names in a tree and two hash maps took 0.7 MB of every process that drew text.
  using GlyphList = std::vector<std::pair<std::string_view, std::uint16_t>>;

  // A store over the given module's resources (the tests give their own).
  explicit CharacterEncodings(const Platform::Resources& resources);
  CharacterEncodings(const CharacterEncodings&) = delete;
  CharacterEncodings& operator=(const CharacterEncodings&) = delete;

  // The store over this module's resources, made on the first call.
  static std::shared_ptr<CharacterEncodings> Instance();

  // The table of that name (exact, case-sensitive key; the resource is found without case). A name
  // without a resource gives an empty table, which stays: later calls return the same object.
  const EncodingTable& GetEncoding(const std::wstring& name);
  // The glyph list; empty while its resource is missing (each call then looks again).
  const GlyphList& GetGlyphList();

  // Exact, case-sensitive lookup of a glyph name.
  std::optional<std::uint16_t> FindUnicode(std::string_view glyphName);
  // The first name in ascending name order whose value is `unicode`; empty when none.
  std::string FindGlyphName(std::uint16_t unicode);

  // The resource formats: 6-byte records (code, 4 bytes, and value, 2 bytes, little-endian; a
  // trailing partial record is ignored), and lines of a name, "=", a big-endian 2-byte value and a
  // line feed (or, as a short form, one value byte ended by the line feed). The list's names are
  // views of `bytes`; a name given twice keeps its last value.
  static void ParseEncodingTable(std::span<const std::uint8_t> bytes, EncodingTable& table);
  static void ParseGlyphList(std::span<const std::uint8_t> bytes, GlyphList& list);

 private:
  const Platform::Resources& resources_;
  std::mutex mutex_;
  // Keyed by the requested name; the tables never move once inserted.
  std::map<std::wstring, std::unique_ptr<EncodingTable>> encodings_;
  GlyphList glyphList_;
  // The list's values with the index of each entry, sorted by value and then index, made with
  // the list: a value's first entry is its first name in ascending name order (text typed into
  // form fields asks for a name per character).
  std::vector<std::pair<std::uint16_t, std::uint16_t>> byValue_;
  std::atomic<bool> glyphListLoaded_{false};
};

}  // namespace Core
