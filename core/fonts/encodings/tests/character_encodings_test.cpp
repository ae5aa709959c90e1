/*
 * Checks the table store in two ways. The first tests read the module's real resources through the
 * process-wide instance and pin down sizes, boundary entries and sample values. The later ones
 * build a small module in memory, or call the glyph list parser directly, to reach partial
 * records, odd line forms, missing resources and racing first calls. A store refers to the
 * resources it was given, and glyph names are views of resource bytes, so the fake module has to
 * outlive the store that reads it.
 */
#include "core/fonts/encodings/character_encodings.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace character_encodings_test {
namespace {

using Core::CharacterEncodings;
using namespace std::string_literals;

// Takes a view with a length so that zero bytes survive. Literals with embedded zeros need the `s`
// suffix at the call, since a bare literal would be cut at its first zero.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(CharacterEncodingsTest, ShippedTablesHaveTheirRecordCountsAndValues) {
  struct Case {
    const wchar_t* name;
    std::size_t records;
    std::uint32_t code;
    std::uint16_t value;
  };
  const Case cases[] = {
      {L"AdobeStandardEncoding", 148, 0xA4, 0x2044}, {L"AdobeExpertEncoding", 165, 0x21, 0xF721},
      {L"AdobeLatin1Encoding", 162, 0x9F, 0x030C},   {L"AppleRomanEncoding", 222, 0xDB, 0x00A4},
      {L"MSSymbolEncoding", 162, 0x41, 0x0391},      {L"SJISEncoding", 7915, 0x82A0, 0x3042},
      {L"GB2312Encoding", 7445, 0x212C, 0x2225},     {L"Big5Encoding", 13710, 0xA15A, 0xFFFD},
      {L"WansungEncoding", 17176, 0xB0A1, 0xAC00},   {L"JohabEncoding", 17141, 0x5C, 0x20A9},
  };
  auto store = CharacterEncodings::Instance();
  for (const Case& c : cases) {
    // Narrows the wide name character by character, which is enough because the names are plain
    // ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + std::wcslen(c.name)));
    const auto& table = store->GetEncoding(c.name);
    EXPECT_EQ(table.size(), c.records);
    // Stops the test here when the code is absent, because `at` below would throw.
    ASSERT_TRUE(table.count(c.code));
    EXPECT_EQ(table.at(c.code), c.value);
  }
  // Codes the tables leave out on purpose.
  EXPECT_FALSE(store->GetEncoding(L"AdobeStandardEncoding").count(0xA9));
  EXPECT_FALSE(store->GetEncoding(L"AppleRomanEncoding").count(0xF0));
  EXPECT_FALSE(store->GetEncoding(L"SJISEncoding").count(0xF040));
  EXPECT_EQ(store->GetEncoding(L"SJISEncoding").at(0xA1), 0xFF61);
  // The map is ordered by code, so its first and last entries are the lowest and highest codes of
  // the table.
  EXPECT_EQ(store->GetEncoding(L"Big5Encoding").begin()->first, 0xA140u);
  EXPECT_EQ(store->GetEncoding(L"Big5Encoding").rbegin()->first, 0xF9D5u);
}

TEST(CharacterEncodingsTest, ShippedGlyphList) {
  auto store = CharacterEncodings::Instance();
  const auto& list = store->GetGlyphList();
  EXPECT_EQ(list.size(), 4200u);
  EXPECT_EQ(list.begin()->first, "A");
  EXPECT_EQ(list.rbegin()->first, "zukatakana");
  EXPECT_EQ(list.rbegin()->second, 0x30BA);
  EXPECT_EQ(store->FindUnicode("afii10079"), 0x043D);
  EXPECT_EQ(store->FindUnicode("AEsmall"), 0xF7E6);
  EXPECT_EQ(store->FindUnicode("Cdotaccent"), 0x010A);
  EXPECT_EQ(store->FindUnicode("cdot"), 0x010B);  // names compare with case
  // The lookup knows listed names only and does not work out a value from the digits of a "uni"
  // name.
  EXPECT_FALSE(store->FindUnicode("uni0041"));
  // Reverse lookups take the first name in byte order.
  EXPECT_EQ(store->FindGlyphName(0x010A), "Cdot");
  EXPECT_EQ(store->FindGlyphName(0x0041), "A");
  EXPECT_EQ(store->FindGlyphName(0xE000), "");
}

// A module of resources built in the test, for the cases the shipped data cannot show.
struct FakeModule {
  // Values are little-endian: 41 00 00 00 is code 0x41 and 10 20 is value 0x2010. The lone 0x43 at
  // the end is the start of a record that never completes.
  std::vector<std::uint8_t> encoding = Bytes("\x41\0\0\0\x10\x20\x42\0\0\0\x11\x21\x43"s);
  std::vector<std::uint8_t> glyphs;
  // The entries point into the two vectors above, so a vector that is given a new buffer needs its
  // entry's pointer and size set again.
  std::vector<Platform::ResourceEntry> entries;
  Platform::Resources resources{std::span<const Platform::ResourceEntry>()};

  explicit FakeModule(std::string glyphList) : glyphs(Bytes(glyphList)) {
    // The second entry's type and name are in lower case on purpose: finding the glyph list here
    // also depends on resource lookup ignoring case.
    entries = {{L"ENCODINGS", L"Short", encoding.data(), encoding.size()},
               {L"encodings", L"adobesingleglyphlist", glyphs.data(), glyphs.size()}};
    resources = Platform::Resources(entries);
  }
};

TEST(CharacterEncodingsTest, TableResourceIsReadInWholeRecordsAndKeptByRequestedName) {
  FakeModule module("");
  CharacterEncodings store(module.resources);
  const auto& table = store.GetEncoding(L"Short");
  ASSERT_EQ(table.size(), 2u);  // 13 bytes: two records and a partial one
  EXPECT_EQ(table.at(0x41), 0x2010);
  EXPECT_EQ(table.at(0x42), 0x2111);
  // The resource is found without case, and the store keeps each requested name apart.
  EXPECT_EQ(store.GetEncoding(L"SHORT").size(), 2u);
  // The two spellings are separate keys, so the resource is parsed once for each and the tables
  // are equal but distinct objects.
  EXPECT_NE(&store.GetEncoding(L"SHORT"), &table);
  EXPECT_EQ(&store.GetEncoding(L"Short"), &table);
  // No resource: an empty table, the same object on the next call.
  const auto& missing = store.GetEncoding(L"NoSuchEncoding");
  EXPECT_TRUE(missing.empty());
  EXPECT_EQ(&store.GetEncoding(L"NoSuchEncoding"), &missing);
}

TEST(CharacterEncodingsTest, GlyphListLinesWithBinaryValues) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::pair<std::string, std::uint16_t>> expected;
  };
  // In the first case the value bytes 01 0A are followed by another line feed, so they are read as
  // 0x010A and not as the short form. In "a=A\nb=" the byte after the line feed is "b", so "A"
  // alone is the value, 0x41. In "x==" the name ends at the first "=", and the second is the high
  // byte of 0x3D01.
  const Case cases[] = {
      {"a value ending in a line feed",
       "Cdotaccent=\x01\x0A\nnext=\x00\x41\n"s,
       {{"Cdotaccent", 0x010A}, {"next", 0x0041}}},
      {"a value whose high byte is '='", "x==\x01\ny=\x00\x42\n"s, {{"x", 0x3D01}, {"y", 0x0042}}},
      {"the one-byte short form", "a=A\nb=\x00\x42\n"s, {{"a", 0x41}, {"b", 0x42}}},
      {"a repeated name keeps its last value", "a=\x00\x41\na=\x00\x42\n"s, {{"a", 0x42}}},
      {"a last line without its line feed", "a=\x00\x41"s, {{"a", 0x41}}},
      {"a name without a value", "a", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterEncodings::GlyphList list;
    // Kept in a variable because the parsed names are views of these bytes, and the comparison
    // below still reads them.
    const auto bytes = Bytes(c.bytes);
    CharacterEncodings::ParseGlyphList(bytes, list);
    EXPECT_EQ(list, CharacterEncodings::GlyphList(c.expected.begin(), c.expected.end()));
  }
}

TEST(CharacterEncodingsTest, EmptyGlyphListIsLookedForAgain) {
  FakeModule module("");
  CharacterEncodings store(module.resources);
  // The resource exists but has no bytes, so nothing is parsed and the list is not marked as
  // loaded. That is what lets the second call see the new data.
  EXPECT_TRUE(store.GetGlyphList().empty());
  module.glyphs = Bytes("A=\x00\x41\n"s);
  // The assignment gave `glyphs` another buffer. The entry is changed in place, so this test
  // relies on the resources reading the entries at lookup time.
  module.entries[1].data = module.glyphs.data();
  module.entries[1].size = module.glyphs.size();
  EXPECT_EQ(store.GetGlyphList().size(), 1u);
}

TEST(CharacterEncodingsTest, FirstUsesFromManyThreadsShareOneTable) {
  FakeModule module("A=\x00\x41\n"s);
  CharacterEncodings store(module.resources);
  // One slot per thread, so the threads write without a lock; the results are compared after the
  // joins.
  std::vector<const void*> tables(8), lists(8), instances(8);
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      tables[i] = &store.GetEncoding(L"Short");
      lists[i] = &store.GetGlyphList();
      instances[i] = CharacterEncodings::Instance().get();
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 1; i < 8; ++i) {
    EXPECT_EQ(tables[i], tables[0]);
    EXPECT_EQ(lists[i], lists[0]);
    EXPECT_EQ(instances[i], instances[0]);
  }
  EXPECT_EQ(store.GetGlyphList().size(), 1u);
}

}  // namespace
}  // namespace character_encodings_test
