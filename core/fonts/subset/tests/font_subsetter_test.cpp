// Subsetting TrueType programs: the kept glyphs and tables on fonts made in code, the choice of a
// collection's face by name, the bitmap tables, and real fonts read back by FreeType and fontTools.
#include "core/fonts/subset/font_subsetter.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <sstream>

#include "core/fonts/subset/glyph_locations.h"
#include "core/fonts/subset/sfnt_font.h"
#include "core/fonts/subset/tests/synthetic_font.h"
#include "platform/child_process.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace font_subsetter_test {
namespace {

using Core::SfntFont;
using Core::SfntTag;
using SubsetTest::Bytes;

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kNimbusSansCff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
const std::string kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

Bytes ReadBytes(const std::string& path) {
  std::string text = KeloTest::ReadFile(path);
  return Bytes(text.begin(), text.end());
}

// Runs CollectGlyphs on the first face of a serialised font and returns the set it fills. at(0)
// throws when no face loads, where an index would read outside the vector.
std::set<std::int32_t> Collect(const Bytes& font, std::vector<std::uint32_t> ids) {
  auto faces = SfntFont::LoadAll(font);
  auto locations = Core::GlyphLocations::Read(faces.at(0));
  std::set<std::int32_t> kept;
  EXPECT_TRUE(Core::CollectGlyphs(*locations, ids, kept));
  return kept;
}

// Glyph 5 is a composite of 7 and 9, 9 of 11; 12 and 13 use each other; 1 and 3 are empty.
Bytes CompositeFont(bool emptyNotdef = false) {
  // Ids 0 to 13, which makes 14 the first id outside the face.
  std::vector<Bytes> glyphs(14, SubsetTest::SimpleGlyph());
  if (emptyNotdef) glyphs[0].clear();
  glyphs[1].clear();
  glyphs[3].clear();
  glyphs[5] = SubsetTest::CompositeGlyph({7, 9});
  glyphs[9] = SubsetTest::CompositeGlyph({11});
  glyphs[12] = SubsetTest::CompositeGlyph({13});
  glyphs[13] = SubsetTest::CompositeGlyph({12});
  return SubsetTest::FontOf(glyphs).Serialize();
}

TEST(FontSubsetterTest, KeepsRequestedGlyphsWithTheirComponents) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> request;
    std::set<std::int32_t> kept;
    bool emptyNotdef = false;
  };
  // Request 5 brings 7 and 9, and 9 brings 11. Glyph 0 joins without being asked for, unless it is
  // empty. 0xFFFFFFFF turns into -1 in the signed ids of the kept set, so it has to be refused
  // before it gets there. For 12 and 13 the walk must stop at a glyph it already holds, or it
  // would not end.
  const Case cases[] = {
      {"composites nest", {5}, {0, 5, 7, 9, 11}},
      {"glyph count itself is outside", {14}, {0}},
      {"far outside", {1000}, {0}},
      {"negative as signed", {0xFFFFFFFFu}, {0}},
      {"notdef alone", {0}, {0}},
      {"empty glyph is not kept", {1, 3}, {0}},
      {"composites that use each other", {12}, {0, 12, 13}},
      {"empty notdef is not kept", {2}, {2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Collect(CompositeFont(c.emptyNotdef), c.request), c.kept);
  }
}

TEST(FontSubsetterTest, SubsetKeepsGlyphIdsAndTheKeptTables) {
  for (bool longLoca : {false, true}) {
    SCOPED_TRACE(longLoca ? "long offsets" : "short offsets");
    std::vector<Bytes> glyphs;
    for (std::size_t i = 0; i < 8; ++i) glyphs.push_back(SubsetTest::SimpleGlyph(14 + 2 * i));
    // Glyph 6 uses glyph 2, so the request for 6 and 4 must keep 0, 2, 4 and 6.
    glyphs[6] = SubsetTest::CompositeGlyph({2});
    Core::SfntFontBuilder source = SubsetTest::FontOf(glyphs, longLoca);
    // Each table is filled with eight bytes of its tag's first letter. They only need to be
    // recognisable: the test looks at which tables survive and whether 'cmap' comes through
    // unchanged.
    for (const char* tag : {"OS/2", "post", "cmap", "name", "hmtx", "GSUB"})
      source.AddTable(SfntTag(tag), Bytes(8, tag[0]));
    Bytes bytes = source.Serialize();

    Bytes subset;
    const std::uint32_t request[] = {6, 4};
    int size = Core::SubsetTrueTypeProgram(nullptr, bytes, request, subset);
    ASSERT_GT(size, 0);
    ASSERT_EQ(static_cast<std::size_t>(size), subset.size());

    auto faces = SfntFont::LoadAll(subset);
    ASSERT_EQ(faces.size(), 1u);
    std::vector<std::string> tags;
    for (const auto& [tag, data] : faces[0].GetTables())
      tags.push_back({char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)});
    // 'OS/2', 'post' and 'GSUB' are dropped. The order is that of the tag values, because
    // GetTables is a map keyed by tag.
    EXPECT_EQ(tags, (std::vector<std::string>{"cmap", "glyf", "head", "hmtx", "loca", "maxp", "name"}));
    auto cmap = *faces[0].GetTable(SfntTag("cmap"));
    // The temporary font is gone after this statement, but the table is a view into `bytes`, which
    // lives on.
    auto sourceCmap = *SfntFont::LoadAll(bytes)[0].GetTable(SfntTag("cmap"));
    EXPECT_TRUE(std::equal(cmap.begin(), cmap.end(), sourceCmap.begin(), sourceCmap.end()));

    auto before = Core::GlyphLocations::Read(SfntFont::LoadAll(bytes)[0]);
    auto after = Core::GlyphLocations::Read(faces[0]);
    ASSERT_TRUE(after);
    // The subset has no 'hhea', without which the metrics cannot be cut, so the count stays 8
    // instead of ending after glyph 6.
    ASSERT_EQ(after->GetGlyphCount(), 8u);
    for (std::uint32_t g = 0; g < 8; ++g) {
      SCOPED_TRACE(g);
      bool kept = g == 0 || g == 2 || g == 4 || g == 6;
      if (!kept) {
        // A dropped glyph keeps its id and takes no bytes: its offset equals the next one. For
        // glyph 7 the next one is the closing offset at index 8.
        EXPECT_EQ(after->GetOffset(g), after->GetOffset(g + 1));
        continue;
      }
      auto original = *before->GetGlyph(g);
      auto copy = *after->GetGlyph(g);
      EXPECT_TRUE(std::equal(original.begin(), original.end(), copy.begin(), copy.end()));
    }
  }
}

TEST(FontSubsetterTest, ReportsWhatCannotBeSubset) {
  // The builder writes version 0x00010000 whatever the tables are, so these bytes load as a face.
  // The expected 0 therefore comes from the missing TrueType outlines and not from a header that
  // fails to load.
  Core::SfntFontBuilder noOutlines;
  noOutlines.AddTable(SfntTag("head"), Bytes(54, 0));
  noOutlines.AddTable(SfntTag("CFF "), Bytes(20, 1));
  struct Case {
    const char* name;
    Bytes data;
    std::vector<std::uint32_t> ids;
    int result;
  };
  // -1 stands for bytes that give no face, 0 for input with nothing to subset. The collection
  // header claims 0xFFFFFFFF faces but ends at byte 12: four bytes per face do not fit, so LoadAll
  // returns an empty list before it loops or allocates.
  const Case cases[] = {
      {"no data", {}, {1}, 0},
      {"no glyph ids", CompositeFont(), {}, 0},
      {"bytes that are no font", Bytes(100, 0x41), {1}, -1},
      {"collection header with a huge face count", {'t', 't', 'c', 'f', 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {1}, -1},
      {"outlines that are not TrueType", noOutlines.Serialize(), {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand, because an output that starts empty could not show that a failing call
    // had cleared it.
    Bytes out = {1, 2, 3};
    EXPECT_EQ(Core::SubsetTrueTypeProgram(nullptr, c.data, c.ids, out), c.result);
    EXPECT_EQ(out, (Bytes{1, 2, 3})) << "a failed subset leaves the output alone";
  }
  // Without the installed font just this last check is left out; the cases above have already run,
  // so the test is not marked as skipped.
  if (std::filesystem::exists(kNimbusSansCff)) {
    Bytes out;
    const std::uint32_t ids[] = {1, 2};
    EXPECT_EQ(Core::SubsetTrueTypeProgram(nullptr, ReadBytes(kNimbusSansCff), ids, out), 0);
  }
}

TEST(FontSubsetterTest, TruncatedFontsNeverReadPastTheirBytes) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  Bytes font = ReadBytes(kDejaVuSans);
  const std::uint32_t ids[] = {36, 37, 100};
  // 11 is one byte short of the 12-byte header. The longer prefixes cut into the directory or the
  // tables, and LoadFace leaves out entries that reach past the end, so the subsetter meets faces
  // with tables missing.
  for (std::size_t length :
       {std::size_t{0}, std::size_t{11}, std::size_t{300}, font.size() / 3, font.size() / 2, font.size() - 1000}) {
    // A copy of just these bytes: a read past the end then leaves the vector, where a memory
    // checker can notice it, instead of landing in the rest of the font.
    Bytes prefix(font.begin(), font.begin() + static_cast<std::ptrdiff_t>(length));
    Bytes out;
    // Which lengths still give a subset is left open. Either way the result and the output must
    // agree: a positive result is the output's size, and a failure writes nothing.
    int result = Core::SubsetTrueTypeProgram(nullptr, prefix, ids, out);
    if (result > 0)
      EXPECT_EQ(static_cast<std::size_t>(result), out.size()) << length;
    else
      EXPECT_TRUE(out.empty()) << length;
  }
}

TEST(FontSubsetterTest, SelectsTheFaceByName) {
  using SubsetTest::NameRecord;
  // The faces share the same single glyph and differ in their naming table, so nothing but the
  // name can decide the choice.
  auto face = [](std::vector<NameRecord> names) {
    Core::SfntFontBuilder builder = SubsetTest::FontOf({SubsetTest::SimpleGlyph()});
    builder.AddTable(SfntTag("name"), SubsetTest::NameTable(names));
    return builder.Serialize();
  };
  Bytes collection = SubsetTest::Collection({
      face({{.text = u"Alpha"}}),
      face({{.text = u"Foo Bold"}}),
      face({{.text = u"Foo Regular"}}),
      face({{.nameId = 1, .text = u"Bar"}, {.nameId = 2, .text = u"Italic"}}),
      face({{.platform = 1, .encoding = 0, .language = 0, .text = u"Mac Face"}}),
      // Mac Roman 0x8E is é; another Macintosh encoding is read as Latin-1 (0xFC is ü).
      face({{.platform = 1, .encoding = 0, .language = 0, .text = u"Caf\u008E Mac"}}),
      face({{.text = u"Документы"}}),
      face({{.platform = 1, .encoding = 1, .language = 0, .text = u"Gr\u00FCn"}}),
  });
  struct Case {
    const char* name;
    std::size_t face;
  };
  // "Foo" takes face 2, "Foo Regular", although "Foo Bold" stands before it. "BarItalic" finds
  // family and subfamily joined without a space, while "Bar Italic" matches nothing and falls back
  // to face 0, as "Nothing" does. The last three show that case is ignored beyond ASCII too.
  const Case cases[] = {
      {"foo bold", 1}, {"FOO BOLD", 1}, {"Foo", 2}, {"Foo Regular", 2}, {"BarItalic", 3}, {"Bar Italic", 0},
      {"mac face", 4}, {"Nothing", 0},  {"", 0},    {"CAFÉ MAC", 5},    {"ДОКУМЕНТЫ", 6}, {"grün", 7},
  };
  auto faces = SfntFont::LoadAll(collection);
  ASSERT_EQ(faces.size(), 8u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto selected = Core::SelectFont(faces, c.name);
    ASSERT_TRUE(selected);
    // Compares addresses, not contents: tables are views into `collection`, so the same address
    // means the very same face.
    EXPECT_EQ(selected->GetTable(SfntTag("name"))->data(), faces[c.face].GetTable(SfntTag("name"))->data());
  }
}

// An EBLC with one strike whose format 1 subtable covers glyphs 100 to 200, each image `size`
// bytes of its glyph's low byte, and the matching EBDT.
Bytes BitmapFont(std::size_t size) {
  std::vector<Bytes> glyphs(201, SubsetTest::SimpleGlyph());
  Core::SfntFontBuilder builder = SubsetTest::FontOf(glyphs);
  Bytes data = {0, 2, 0, 0};
  Bytes location = {0, 2, 0, 0, 0, 0, 0, 1};
  Bytes offsets;
  for (std::uint32_t g = 100; g <= 200; ++g) {
    // Offsets count from the first image, 4 bytes into the table: glyph 100 gets 0, glyph 101 gets
    // `size`.
    Core::SfntPutU32(offsets, static_cast<std::uint32_t>(data.size() - 4));
    data.insert(data.end(), size, static_cast<std::uint8_t>(g));
  }
  // One offset more than there are glyphs, 102 for 101, since an image's length is the distance to
  // the next offset. Without it glyph 200 would have no end.
  Core::SfntPutU32(offsets, static_cast<std::uint32_t>(data.size() - 4));
  Bytes record(48, 0);
  Core::SfntSetU32(record, 0, 56);  // array after the header and the one record
  // Size of the strike's index data: 8 bytes of array entry, 8 of subtable header and 102 * 4 =
  // 408 of offsets, 424 in all.
  Core::SfntSetU32(record, 4, static_cast<std::uint32_t>(16 + offsets.size()));
  Core::SfntSetU32(record, 8, 1);
  // First and last glyph of the strike, 100 and 200, as big-endian 16-bit values; the two lines
  // after it set 12 pixels per em both ways and one bit per pixel.
  record[40] = 0, record[41] = 100, record[42] = 0, record[43] = 200;
  record[44] = record[45] = 12;
  record[46] = 1;
  location.insert(location.end(), record.begin(), record.end());
  // The array entry and the subtable header in one go: glyphs 100 to 200, with the header 8 bytes
  // from the array's start, directly behind the entry. Then index format 1, image format 1, and
  // images from offset 4 of EBDT.
  Bytes array = {0, 100, 0, 200, 0, 0, 0, 8, 0, 1, 0, 1, 0, 0, 0, 4};
  location.insert(location.end(), array.begin(), array.end());
  location.insert(location.end(), offsets.begin(), offsets.end());
  builder.AddTable(SfntTag("EBDT"), data);
  builder.AddTable(SfntTag("EBLC"), location);
  return builder.Serialize();
}

TEST(FontSubsetterTest, BitmapTablesAreSubsetFromTheThresholdOn) {
  struct Case {
    const char* name;
    std::size_t imageSize;
    bool subset;
  };
  // The image data comes to 4 + 101 * 150 = 15154 bytes in the first case and 4 + 101 * 160 =
  // 16164 in the second, so the switch must fall between them. Moving the threshold means choosing
  // these sizes anew.
  const Case cases[] = {{"below the threshold", 150, false}, {"above it", 160, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes font = BitmapFont(c.imageSize);
    const SfntFont source = SfntFont::LoadAll(font)[0];
    Bytes out;
    const std::uint32_t ids[] = {200};
    ASSERT_GT(Core::SubsetTrueTypeProgram(nullptr, font, ids, out), 0);
    const SfntFont subset = SfntFont::LoadAll(out)[0];
    auto data = *subset.GetTable(SfntTag("EBDT"));
    auto location = *subset.GetTable(SfntTag("EBLC"));
    if (!c.subset) {
      EXPECT_EQ(data.size(), source.GetTable(SfntTag("EBDT"))->size());
      continue;
    }
    // Header and glyph 200's image alone; one format 4 subtable for glyph 200 over it.
    ASSERT_EQ(data.size(), 4 + c.imageSize);
    // The images are filled with their glyph's low byte, so 200 shows that the right image was
    // copied.
    EXPECT_EQ(data[4], 200);
    EXPECT_EQ(Core::SfntU32(location, 4), 1u);
    // The strike record starts at 8, behind the table header; 40 and 42 are the fields BitmapFont
    // fills with 100 and 200.
    EXPECT_EQ(Core::SfntU16(location, 8 + 40), 200);
    EXPECT_EQ(Core::SfntU16(location, 8 + 42), 200);
    // The array's offset counts from the start of the table, but the subtable's, read further
    // down, counts from the start of the array.
    std::size_t array = Core::SfntU32(location, 8);
    EXPECT_EQ(Core::SfntU16(location, array), 200);
    EXPECT_EQ(Core::SfntU16(location, array + 2), 200);
    std::size_t header = array + Core::SfntU32(location, array + 4);
    EXPECT_EQ(Core::SfntU16(location, header), 4) << "index format";
    EXPECT_EQ(Core::SfntU32(location, header + 4), 4u) << "image data offset";
    EXPECT_EQ(Core::SfntU32(location, header + 8), 1u) << "glyph count";
    EXPECT_EQ(Core::SfntU16(location, header + 12), 200);
    // Format 4 lists pairs of glyph id and offset from byte 12 on. Glyph 200 has the pair at 12
    // and the closing pair follows at 16, so its offset is at 18; it equals the image's size
    // because the only image starts at 0.
    EXPECT_EQ(Core::SfntU16(location, header + 18), c.imageSize) << "closing offset";
  }
}

struct OracleFont {
  // Stays -1 when the script prints no count, which no expected count equals.
  long glyphs = -1;
  std::string tables;
  std::map<long, std::string> outlines;  // glyph to the digest of its bytes
  std::map<int, std::set<std::int32_t>> strikes;  // ppem to the glyphs with images
};

// Reads a font file with fontTools in a child process, as a second opinion independent of the code
// under test. The script prints one fact per line, its kind first: "strike 12 200 201" would add
// glyphs 200 and 201 to the strike of 12 pixels per em.
OracleFont ReadWithFontTools(const std::string& path, int face) {
  OracleFont font;
  auto run = Platform::RunProgram(
      KELO_FONTTOOLS_PYTHON,
      {std::string(KELO_SOURCE_DIR) + "/core/fonts/subset/tests/subset_oracle.py", path, std::to_string(face)});
  // EXPECT, because the fatal ASSERT forms need a function that returns void.
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::istringstream lines(run.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "glyphs")
      words >> font.glyphs;
    else if (key == "tables")
      std::getline(words, font.tables);
    else if (key == "glyph") {
      long index;
      words >> index;
      words >> font.outlines[index];
    } else if (key == "strike") {
      int ppem;
      words >> ppem;
      // The map entry is made with the first glyph inserted, so a strike line that lists no glyph
      // leaves no entry.
      std::int32_t glyph;
      while (words >> glyph) font.strikes[ppem].insert(glyph);
    }
  }
  return font;
}

// A macro, since GTEST_SKIP returns from the function it stands in: inside a helper it would leave
// the helper and the test would go on.
#define KELO_REQUIRE_FONTTOOLS() \
  if (std::string(KELO_FONTTOOLS_PYTHON).empty()) GTEST_SKIP() << "fontTools is not installed"

// A glyph's outline as FreeType reads it, unscaled and unhinted: its points and their tags.
std::string OutlineOf(FT_Face face, std::uint32_t glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return "unreadable";
  const FT_Outline& outline = face->glyph->outline;
  std::ostringstream text;
  // Bit 0 of a tag tells points on the curve from control points; the other bits are left out of
  // the comparison.
  for (int i = 0; i < outline.n_points; ++i)
    text << outline.points[i].x << ',' << outline.points[i].y << ':' << int(outline.tags[i] & 1) << ' ';
  // The advance is part of the text, so a glyph that gets another's metrics fails the same
  // comparison.
  return text.str() + "advance " + std::to_string(face->glyph->metrics.horiAdvance);
}

TEST(FontSubsetterOracleTest, DejaVuSubsetOpensInFreeTypeAndFontTools) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
  KELO_REQUIRE_FONTTOOLS();
  Bytes font = ReadBytes(kDejaVuSans);
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face source;
  // FreeType reads from the caller's memory without copying it, so `font`, and later `subset`,
  // must stay unchanged until their faces are done.
  ASSERT_EQ(FT_New_Memory_Face(library, font.data(), static_cast<FT_Long>(font.size()), 0, &source), 0);
  const std::u32string typed = U"A\u00C1 k";
  std::vector<std::uint32_t> ids, capitals;
  for (char32_t c : typed) ids.push_back(FT_Get_Char_Index(source, c));
  for (char32_t c : U"XQZ") capitals.push_back(FT_Get_Char_Index(source, c));
  std::set<std::int32_t> kept;
  auto locations = Core::GlyphLocations::Read(SfntFont::LoadAll(font)[0]);
  Core::CollectGlyphs(*locations, ids, kept);
  // The space has no outline and is not kept, so .notdef, A, Aacute and k make four at most. A
  // fifth glyph can only be a component.
  EXPECT_GT(kept.size(), 4u) << "Aacute brings its components";
  const long count = *kept.rbegin() + 1;

  Bytes subset;
  ASSERT_GT(Core::SubsetTrueTypeProgram("DejaVu Sans", font, ids, subset), 0);
  FT_Face face;
  ASSERT_EQ(FT_New_Memory_Face(library, subset.data(), static_cast<FT_Long>(subset.size()), 0, &face), 0);
  EXPECT_EQ(face->num_glyphs, count) << "the glyph count ends after the last kept glyph";
  for (std::int32_t g : kept) {
    SCOPED_TRACE(g);
    EXPECT_EQ(OutlineOf(face, static_cast<std::uint32_t>(g)), OutlineOf(source, static_cast<std::uint32_t>(g)));
  }
  // The slot still holds the last glyph of the loop, the highest one kept. Its points show that at
  // least this comparison was not between two empty outlines.
  EXPECT_GT(face->glyph->outline.n_points, 0);
  // The character map holds the kept glyphs' characters and no other.
  for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(FT_Get_Char_Index(face, typed[i]), ids[i]);
  EXPECT_EQ(FT_Get_Char_Index(face, U'B'), 0u);
  FT_Done_Face(face);
  FT_Done_Face(source);
  FT_Done_FreeType(library);

  // The script takes a path, so the subset has to go through a file.
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "subset.ttf", subset);
  OracleFont result = ReadWithFontTools((folder / "subset.ttf").string(), 0);
  EXPECT_EQ(result.glyphs, count);
  // The leading space is the one between the key and the list, which getline leaves in place.
  EXPECT_EQ(result.tables, " cmap glyf head hhea hmtx loca maxp name");
  std::set<std::int32_t> withOutlines;
  for (const auto& [g, digest] : result.outlines) withOutlines.insert(static_cast<std::int32_t>(g));
  // Equality works both ways: every kept glyph still has its outline, and no dropped glyph has
  // one.
  EXPECT_EQ(withOutlines, kept);

  // Three typed capitals sit low in the face: their subset is a few hundred bytes of outlines
  // and metrics (the whole face's metrics, character map and names came to 56 KB).
  Bytes small;
  ASSERT_GT(Core::SubsetTrueTypeProgram("DejaVu Sans", font, capitals, small), 0);
  EXPECT_LT(small.size(), 3000u);
}

TEST(FontSubsetterOracleTest, CollectionFaceWithStrikesShrinksAndStaysReadable) {
  if (!std::filesystem::exists(kZenHei)) GTEST_SKIP() << kZenHei << " is not installed";
  KELO_REQUIRE_FONTTOOLS();
  Bytes font = ReadBytes(kZenHei);
  auto faces = SfntFont::LoadAll(font);
  ASSERT_EQ(faces.size(), 3u);
  auto selected = Core::SelectFont(faces, "WenQuanYi Zen Hei Sharp");
  ASSERT_TRUE(selected && selected->HasTable(SfntTag("EBLC")));
  // The same address proves that the name led to the third face and not to another with equal
  // strikes.
  EXPECT_EQ(selected->GetTable(SfntTag("EBLC"))->data(), faces[2].GetTable(SfntTag("EBLC"))->data());

  std::vector<std::uint32_t> ids;
  // A hundred ids from 1000 to 1000 + 99 * 97 = 10603, far apart, so the kept images do not form
  // one run.
  for (std::uint32_t g = 0; g < 100; ++g) ids.push_back(1000 + g * 97);
  Bytes subset;
  ASSERT_GT(Core::SubsetTrueTypeProgram("WenQuanYi Zen Hei Sharp", font, ids, subset), 0);
  const SfntFont result = SfntFont::LoadAll(subset)[0];
  ASSERT_TRUE(result.HasTable(SfntTag("EBDT")));
  EXPECT_LT(result.GetTable(SfntTag("EBDT"))->size(), faces[2].GetTable(SfntTag("EBDT"))->size() / 50);
  EXPECT_LT(subset.size(), font.size() / 10);

  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "subset.ttf", subset);
  OracleFont read = ReadWithFontTools((folder / "subset.ttf").string(), 0);
  std::set<std::int32_t> kept;
  // Collected from face 2, the one the name selects. The file read back above holds a single font,
  // hence face 0 there.
  ASSERT_TRUE(Core::CollectGlyphs(*Core::GlyphLocations::Read(faces[2]), ids, kept));
  EXPECT_EQ(read.glyphs, *kept.rbegin() + 1) << "the glyph count ends after the last kept glyph";
  // Without this the loop below would pass on a subset that had lost all its strikes.
  ASSERT_FALSE(read.strikes.empty());
  for (const auto& [ppem, glyphs] : read.strikes) {
    SCOPED_TRACE(ppem);
    EXPECT_FALSE(glyphs.empty());
    // Checked one way only: a strike need not have an image for each kept glyph, but it must not
    // have one for a dropped glyph.
    for (std::int32_t g : glyphs) EXPECT_TRUE(kept.contains(g)) << g;
  }
}

}  // namespace
}  // namespace font_subsetter_test
