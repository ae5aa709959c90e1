// The CID font's own pieces: W/W2 and their defaults, the CIDToGIDMap, the subset tag and the
// ToUnicode CMap text the program writes for its composite fonts.
#include "core/fonts/cid/cid_metrics.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/fonts/cid/cid_to_gid_map.h"
#include "core/fonts/cid/subset_tag.h"
#include "core/fonts/cid/to_unicode_cmap_writer.h"
#include "core/objects/model/pdf_object_dictionary.h"
#include "core/objects/model/pdf_object_name.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/syntax/memory_input_buffer.h"
#include "core/objects/syntax/object_parser.h"

namespace cid_metrics_test {
namespace {

using Core::CidMetrics;
using Core::CidVerticalMetrics;

// The cast is unchecked, so the text must parse to a dictionary. The input reads from the caller's
// string, which has to live until parsing ends.
std::unique_ptr<Core::PDFObjectDictionary> Dictionary(const std::string& text) {
  Core::MemoryInputBuffer input(text.data(), text.size());
  Core::ObjectParser parser;
  auto object = parser.Load_Object(input, 1, 0);
  return std::unique_ptr<Core::PDFObjectDictionary>(static_cast<Core::PDFObjectDictionary*>(object.release()));
}

// The error text of loading the metrics, empty when they load.
std::string Load(CidMetrics& metrics, const std::string& text) {
  try {
    // The parsed dictionary is a temporary that is gone after this statement, so the metrics must
    // hold what they need by then.
    metrics.LoadWidths(*Dictionary(text), nullptr);
    // Scales widths from thousandths to text units, so 500 is read back as 0.5. The vertical
    // metrics tests go through this step too, yet expect their values unscaled.
    metrics.TransformMetrics(Math::Matrix(0.001f, 0, 0, 0.001f, 0, 0));
    return "";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(CidMetricsTest, ReadsWidths) {
  struct Case {
    const char* dictionary;
    std::vector<std::pair<std::uint32_t, float>> widths;  // CID and width after scaling
    std::string error;
  };
  // W mixes two forms: a first CID with a list of widths, and a first and last CID with one width.
  // In the first case 1 and 2 take 0.5 and 0.6, 10 to 12 share 0.25, and 13 falls back to the
  // default of 1000, read as 1.0. A negative width loses its sign. Broken structure and a wrong
  // object type give different messages.
  const Case cases[] = {
      {"<< /W [1 [500 600] 10 12 250] >>",
       {{1, 0.5f}, {2, 0.6f}, {10, 0.25f}, {11, 0.25f}, {12, 0.25f}, {13, 1.0f}},
       ""},
      {"<< >>", {{0, 1.0f}, {65535, 1.0f}}, ""},
      {"<< /DW 0 >>", {{7, 0.0f}}, ""},
      {"<< /W [3 [-400]] >>", {{3, 0.4f}}, ""},
      {"<< /W [1 10 100 5 5 300 8 [700]] >>", {{4, 0.1f}, {5, 0.3f}, {6, 0.1f}, {8, 0.7f}, {9, 0.1f}, {11, 1.0f}}, ""},
      // Ranges beyond 16-bit CIDs are clamped, not expanded.
      {"<< /W [65530 4000000000 200] >>", {{65535, 0.2f}, {65529, 1.0f}}, ""},
      {"<< /W [-5 2 300] >>", {}, "Bad widths definition."},
      {"<< /W [5 3 100] >>", {}, "Bad widths definition."},
      {"<< /W [1 (x)] >>", {}, "Bad widths definition."},
      {"<< /W [1 2] >>", {}, "Bad widths definition."},
      {"<< /W [1] >>", {}, "Bad widths definition."},
      {"<< /W [1.5 [500]] >>", {}, "Bad object type"},
      {"<< /W [1 [/a]] >>", {}, "Bad object type"},
      {"<< /W 5 >>", {}, "Bad object type"},
      {"<< /DW /x >>", {}, "Bad object type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    CidMetrics metrics;
    // A mismatch here ends the whole test, so the remaining cases don't run. Cases that expect an
    // error list no widths, and the loop below does nothing for them.
    ASSERT_EQ(Load(metrics, c.dictionary), c.error);
    for (const auto& [cid, width] : c.widths) EXPECT_FLOAT_EQ(metrics.GetWidth(cid), width) << cid;
  }
}

TEST(CidMetricsTest, ReadsVerticalMetrics) {
  struct Case {
    const char* dictionary;
    std::vector<std::pair<std::uint32_t, CidVerticalMetrics>> metrics;
    std::string error;
  };
  // W2 values come as advance, then the origin's x and y, the order of the expected triples. DW2
  // has the origin's y first: [900 -1100] gives {-1100, 500, 900}. A list whose length isn't a
  // multiple of three, a reversed range and a range short of a value are all rejected.
  const Case cases[] = {
      {"<< >>", {{3, {-1000, 500, 880}}}, ""},
      {"<< /DW2 [900 -1100] >>", {{3, {-1100, 500, 900}}}, ""},
      {"<< /W2 [2 4 -1000 500 880] >>", {{2, {-1000, 500, 880}}, {4, {-1000, 500, 880}}}, ""},
      {"<< /W2 [7 [-900 400 800 -950 450 850]] >>",
       {{7, {-900, 400, 800}}, {8, {-950, 450, 850}}, {9, {-1000, 500, 880}}},
       ""},
      {"<< /W2 [7 [-900 400]] >>", {}, "Bad vertical metrics definition."},
      {"<< /W2 [4 2 -1000 500 880] >>", {}, "Bad vertical metrics definition."},
      {"<< /W2 [2 4 -1000 500] >>", {}, "Bad vertical metrics definition."},
      {"<< /DW2 [900] >>", {}, "Bad vertical metrics definition."},
      {"<< /DW2 [/a 1] >>", {}, "Bad object type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dictionary);
    CidMetrics metrics;
    ASSERT_EQ(Load(metrics, c.dictionary), c.error);
    for (const auto& [cid, expected] : c.metrics) EXPECT_EQ(metrics.GetVerticalMetrics(cid), expected) << cid;
  }
}

// The range 0 to 100 is set first and then partly overwritten. The CIDs checked lie on both sides
// of each border: 39 and 42 keep 0.5 around the list at 40 and 41, and 71 returns to 0.5 after the
// range that ends at 70.
TEST(CidMetricsTest, LaterEntriesOverwriteInsideRanges) {
  CidMetrics metrics;
  ASSERT_EQ(Load(metrics, "<< /W [0 100 500 40 [700 800] 60 70 900 100 [300]] >>"), "");
  const std::pair<std::uint32_t, float> expected[] = {{0, 0.5f},  {39, 0.5f}, {40, 0.7f}, {41, 0.8f}, {42, 0.5f},
                                                      {59, 0.5f}, {60, 0.9f}, {70, 0.9f}, {71, 0.5f}, {100, 0.3f}};
  for (const auto& [cid, width] : expected) EXPECT_FLOAT_EQ(metrics.GetWidth(cid), width) << cid;
}

TEST(CidMetricsTest, WritesRunsOfUsedWidths) {
  CidMetrics metrics;
  ASSERT_EQ(Load(metrics, "<< /W [3 [500.6 600 700] 9 [250.4] 12 [100]] >>"), "");
  // Each run starts with its first CID, followed by widths rounded in the original thousandths,
  // although Load has scaled the metrics: 500.6 gives 501 and 250.4 gives 250. CID 12 is left out
  // because it isn't used, and 20 because W gives it no width.
  const std::vector<std::vector<std::int64_t>> expected = {{3, 501, 600, 700}, {9, 250}};
  EXPECT_EQ(metrics.GetWidthRuns({3, 4, 5, 9, 20}), expected);
}

TEST(CidToGidMapTest, MapsCidsToGlyphs) {
  struct Case {
    const char* name;
    std::unique_ptr<Core::PDFObject> entry;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> glyphs;
    std::string error;
  };
  auto stream = [](std::string bytes) {
    auto object = std::make_unique<Core::PDFObjectStream>();
    object->SetData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    object->SetState(Core::StreamState::Decoded);
    return object;
  };
  // The stream holds two bytes per CID, high byte first, so 01 00 at CID 2 is glyph 256, and CIDs
  // past the end map to 0. The byte strings need their explicit length, since they contain zero
  // bytes that would otherwise end them at once.
  Case cases[] = {
      {"identity", std::make_unique<Core::PDFObjectName>("Identity"), {{0, 0}, {70000, 70000}}, ""},
      {"stream", stream(std::string("\0\0\0\x05\x01\0", 6)), {{0, 0}, {1, 5}, {2, 256}, {3, 0}, {9999, 0}}, ""},
      {"odd stream", stream(std::string("\0\0\0\x05\x01", 5)), {}, "Bad CIDToGIDMap data"},
      {"other name", std::make_unique<Core::PDFObjectName>("Ident"), {}, "Bad CIDToGIDMap name."},
      {"dictionary", Dictionary("<< >>"), {}, "Bad CIDToGIDMap object."},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Core::CidToGidMap map;
    try {
      map.Load(*c.entry, nullptr);
      // Reached only when loading succeeds, so it fails a case that expected an error.
      EXPECT_EQ(c.error, "");
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), c.error);
      continue;
    }
    for (const auto& [cid, glyph] : c.glyphs) EXPECT_EQ(map.ToGlyph(cid), glyph) << cid;
  }
}

TEST(SubsetTagTest, HashesTheUsedCids) {
  EXPECT_EQ(Core::MakeSubsetTag({}), "ZYHAAA");
  // The hash is 5381 * 33 + 1 = 177574. Its remainders by 26 are 20, 17, 2 and 10, or U, R, C and
  // K, and the zeros left over give A.
  EXPECT_EQ(Core::MakeSubsetTag({1}), "URCKAA");
  EXPECT_NE(Core::MakeSubsetTag({1, 2}), Core::MakeSubsetTag({1, 3}));
}

// The tests compare the whole CMap text, so any change to the writer's wording or line breaks has
// to be made here too.
const std::string kHeader =
    "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n"
    "<< /Registry (Adobe)/Ordering (UCS)/Supplement 0 >> def\n/CMapName/Adobe-Identity-UCS def\n"
    "/CMapType 2 def\n1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
const std::string kTrailer = "endcmap CMapName currentdict /CMap defineresource pop end end\n";

std::string Code(std::uint16_t glyph) { return {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)}; }

// Expects each glyph to map to its own number plus 0x100, as the test's glyph table does. A line
// takes 13 characters and the terminator, which fits the buffer.
std::string Entries(std::uint16_t first, std::uint16_t count) {
  std::string lines;
  char line[16];
  for (std::uint16_t g = first; g < first + count; ++g) {
    std::snprintf(line, sizeof line, "<%04x><%04x>\n", g, g + 0x100);
    lines += line;
  }
  return lines;
}

// A block holds at most 100 entries, so 150 glyphs split into 100 and 50. With nothing used, no
// block is written at all, not an empty one.
TEST(ToUnicodeCMapWriterTest, WritesUsedGlyphsInBlocks) {
  std::map<std::uint16_t, char32_t> glyphs;
  std::set<std::string> used;
  for (std::uint16_t g = 1; g <= 150; ++g) glyphs[g] = g + 0x100;
  struct Case {
    const char* name;
    std::uint16_t usedCount;
    std::string body;
  };
  const Case cases[] = {
      {"nothing used", 0, ""},
      {"one block", 100, "100 beginbfchar\n" + Entries(1, 100) + "endbfchar\n"},
      {"two blocks", 150,
       "100 beginbfchar\n" + Entries(1, 100) + "endbfchar\n50 beginbfchar\n" + Entries(101, 50) + "endbfchar\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set is shared between the cases, so codes left from the previous one must go first.
    used.clear();
    for (std::uint16_t g = 1; g <= c.usedCount; ++g) used.insert(Code(g));
    used.insert("\x01");  // a one-byte code contributes nothing
    used.insert(Code(999));  // nor a code whose glyph has no Unicode value
    EXPECT_EQ(Core::MakeToUnicodeCMap(glyphs, used), kHeader + c.body + kTrailer);
  }
  // Hex digits are expected in lower case. In the check after this one, U+1D538 less 0x10000 is
  // 0xD538; its upper bits 0x35 give d835 and its lower ten bits 0x138 give dd38.
  EXPECT_EQ(Core::MakeToUnicodeCMap({{0x1A2B, 0x4E2D}}, {Code(0x1A2B)}),
            kHeader + "1 beginbfchar\n<1a2b><4e2d>\nendbfchar\n" + kTrailer);
  // Beyond U+FFFF the character is written as its surrogate pair in UTF-16BE.
  EXPECT_EQ(Core::MakeToUnicodeCMap({{0x0102, U'\U0001D538'}, {0x0103, U'\U0010FFFF'}}, {Code(0x0102), Code(0x0103)}),
            kHeader + "2 beginbfchar\n<0102><d835dd38>\n<0103><dbffdfff>\nendbfchar\n" + kTrailer);
}

}  // namespace
}  // namespace cid_metrics_test
