#pragma once
// The process-wide store of the encoding tables (legacy code to Unicode) and the glyph list
// (glyph name to Unicode) that the font code reads from the module's "ENCODINGS" resources.
// Each table is parsed on its first request and never changes or moves afterwards, so a
// reference to it stays valid for the store's life and may be read from any thread without a
// lock; first requests from several threads are serialised here.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/resources.h"

namespace Core {

// Resource type of the tables and the glyph list.
inline constexpr std::wstring_view kEncodingsResourceType = L"ENCODINGS";
// Resource name of the glyph list.
inline constexpr std::wstring_view kGlyphListResourceName = L"AdobeSingleGlyphList";

class CharacterEncodings {
 public:
  using EncodingTable = std::map<std::uint32_t, std::uint16_t>;
  // Ordered by unsigned byte comparison, as std::string orders.
  using GlyphList = std::map<std::string, std::uint16_t>;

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
  // line feed (or, as a short form, one value byte ended by the line feed).
  static void ParseEncodingTable(std::span<const std::uint8_t> bytes, EncodingTable& table);
  static void ParseGlyphList(std::span<const std::uint8_t> bytes, GlyphList& list);

 private:
  const Platform::Resources& resources_;
  std::mutex mutex_;
  // Keyed by the requested name; the tables never move once inserted.
  std::map<std::wstring, std::unique_ptr<EncodingTable>> encodings_;
  GlyphList glyphList_;
  // Each value's first name in ascending name order, made with the list: text typed into form
  // fields asks for a name per character.
  std::unordered_map<std::uint16_t, std::string> nameOfUnicode_;
  // The list hashed by name (views of its keys), made with it: every simple font's encoding asks
  // for the value of each of its names as it loads.
  std::unordered_map<std::string_view, std::uint16_t> unicodeOfName_;
  std::atomic<bool> glyphListLoaded_{false};
};

}  // namespace Core
