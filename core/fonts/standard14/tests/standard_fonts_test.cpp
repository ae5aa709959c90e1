/*
 * Checks the font records, the name lookups and the substitute programs against literal rows, the
 * AFM files and FreeType. Tests that need the installed programs skip themselves through
 * SubstitutesInstalled, while those of metrics and names run without them. Tests of how records
 * are built make a StandardFonts table of their own, because the process-wide one may already hold
 * records that an earlier test asked for.
 */
#include "core/fonts/standard14/standard_fonts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/standard14/substitute_program.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace standard_fonts_test {
namespace {

using Core::FontProgramBytes;
using Core::StandardFonts;

// Looks for the file of index 0 alone and takes it as a sign that the whole set is there; a
// partial installation makes the program tests fail rather than skip.
bool SubstitutesInstalled() {
  return std::filesystem::exists(std::filesystem::path(Core::kSubstituteProgramFolder) /
                                 std::string(Core::SubstituteProgramFile(0)));
}

// Glyph name and WX of every character-metrics line of a vendored AFM file, read independently of
// the generator.
std::vector<std::pair<std::string, float>> ReadAfmWidths(const std::string& fontName) {
  std::ifstream in(std::filesystem::path(KELO_SOURCE_DIR) / "core/fonts/standard14/data/afm" / (fontName + ".afm"));
  std::vector<std::pair<std::string, float>> widths;
  std::string line;
  while (std::getline(in, line)) {
    // The space after the C matters: header lines such as "Comment" or "CapHeight" start with the
    // same letter.
    if (line.rfind("C ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string word, name;
    float width = -1;
    // From "C 32 ; WX 250 ; N space ; B ..." this takes 250 and "space" and passes over the other
    // words. The value is read at once after its key, so the glyph named N, written "N N", is not
    // taken for a second key.
    while (fields >> word) {
      if (word == "WX") fields >> width;
      if (word == "N") fields >> name;
    }
    widths.emplace_back(name, width);
  }
  return widths;
}

// One segment of a program as its header gives it; the end marker, which has no length, is entered
// as type 3 with length 0.
struct Segment {
  int type;
  std::uint32_t length;
};

// Lists the segments in file order by jumping from header to header. The program must be non-null
// and well formed, as a record's program is once IsSegmentedType1 has accepted it.
std::vector<Segment> Segments(const FontProgramBytes& program) {
  std::vector<Segment> segments;
  const auto& b = *program;
  std::size_t at = 0;
  while (at + 2 <= b.size() && b[at] == 0x80) {
    if (b[at + 1] == 3) {
      segments.push_back({3, 0});
      break;
    }
    // Little-endian. The top byte is widened to unsigned first, since as a plain int a value of
    // 0x80 or more would be shifted into the sign bit.
    const std::uint32_t length = b[at + 2] | (b[at + 3] << 8) | (b[at + 4] << 16) | (std::uint32_t(b[at + 5]) << 24);
    segments.push_back({b[at + 1], length});
    // Six header bytes and then the data: a segment at 0 with length 300 puts the next header at
    // 306.
    at += 6 + length;
  }
  return segments;
}

// The rows stand in table order, so a row's position is also the index its font must have.
TEST(StandardFontRecordsTest, DescriptionsOfAllFourteen) {
  struct Row {
    const char* name;
    const char* family;
    bool serif, symbolic, italic;
    float left, bottom, right, top;
    float ascent, descent, missingWidth;
    std::size_t entries;
  };
  const Row rows[] = {
      {"Times-Roman", "Times", true, false, false, -168, -218, 1000, 898, 683, -217, 0, 315},
      {"Times-Bold", "Times", true, false, false, -168, -218, 1000, 935, 683, -217, 0, 315},
      {"Times-Italic", "Times", true, false, true, -169, -217, 1010, 883, 683, -217, 0, 315},
      {"Times-BoldItalic", "Times", true, false, true, -200, -218, 996, 921, 683, -217, 0, 315},
      {"Helvetica", "Helvetica", false, false, false, -166, -225, 1000, 931, 718, -207, 0, 315},
      {"Helvetica-Bold", "Helvetica", false, false, false, -170, -228, 1003, 962, 718, -207, 0, 315},
      {"Helvetica-Oblique", "Helvetica", false, false, true, -170, -225, 1116, 931, 718, -207, 0, 315},
      {"Helvetica-BoldOblique", "Helvetica", false, false, true, -174, -228, 1114, 962, 718, -207, 0, 315},
      {"Courier", "Courier", true, false, false, -23, -250, 715, 805, 629, -157, 600, 315},
      {"Courier-Bold", "Courier", true, false, false, -113, -250, 749, 801, 629, -157, 600, 315},
      {"Courier-Oblique", "Courier", true, false, true, -27, -250, 849, 805, 629, -157, 600, 315},
      {"Courier-BoldOblique", "Courier", true, false, true, -57, -250, 869, 801, 629, -157, 600, 315},
      {"Symbol", "Symbol", false, true, false, -180, -293, 1090, 1010, 0, 0, 0, 190},
      {"ZapfDingbats", "ZapfDingbats", false, true, false, -1, -143, 981, 820, 0, 0, 0, 202},
  };
  // Keeps the loop below inside the rows and makes sure that no font goes unchecked.
  static_assert(std::size(rows) == StandardFonts::kCount);
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.name);
    const auto& record = StandardFonts::Record(i);
    const auto& d = record.Description;
    EXPECT_EQ(d.FontName, row.name);
    EXPECT_EQ(d.FontFamily, row.family);
    EXPECT_EQ(d.Serif, row.serif);
    EXPECT_EQ(d.Symbolic, row.symbolic);
    EXPECT_EQ(d.Italic, row.italic);
    // The sides are compared one by one because MakeRecord reorders them: a swapped top and bottom
    // would show here.
    EXPECT_EQ(d.FontBBox.left, row.left);
    EXPECT_EQ(d.FontBBox.bottom, row.bottom);
    EXPECT_EQ(d.FontBBox.right, row.right);
    EXPECT_EQ(d.FontBBox.top, row.top);
    EXPECT_EQ(d.Ascent, row.ascent);
    EXPECT_EQ(d.Descent, row.descent);
    EXPECT_EQ(d.MissingWidth, row.missingWidth);
    EXPECT_EQ(record.Widths.size(), row.entries);
    // Closes the circle: the record at i carries this name, and the name leads back to i.
    EXPECT_EQ(StandardFonts::IndexOf(row.name), i);
  }
  // kNone is 14, the first index past the table, so a failed lookup passed straight to Record
  // throws instead of reading beyond the end.
  EXPECT_THROW(StandardFonts::Record(StandardFonts::kNone), std::out_of_range);
  EXPECT_THROW(StandardFonts::Record(-1), std::out_of_range);
}

// Compares the tables compiled into the program with a second reading of the AFM files, so a slip
// in generating them cannot confirm itself.
TEST(StandardFontRecordsTest, EveryWidthIsTheAfmWidth) {
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const auto& record = StandardFonts::Record(i);
    SCOPED_TRACE(record.Description.FontName);
    const auto afm = ReadAfmWidths(record.Description.FontName);
    // The loop below walks the AFM names only; a glyph that the record has in excess would show up
    // in this count alone.
    ASSERT_EQ(afm.size(), record.Widths.size());
    for (const auto& [name, width] : afm) {
      const auto found = record.FindWidth(name);
      ASSERT_TRUE(found) << name;
      EXPECT_EQ(*found, width) << name;
    }
    // The family name covers the four Courier styles, and as fixed-pitch fonts they must give 600
    // for every glyph, the same value as their missing width.
    if (record.Description.FontFamily == "Courier") {
      for (const auto& [name, width] : record.Widths) EXPECT_EQ(width, 600) << name;
    }
  }
}

// Samples widths by hand, including names that one font has and another lacks: "a1" is 974 in
// ZapfDingbats and absent from Courier-Oblique.
TEST(StandardFontRecordsTest, GlyphLookups) {
  struct Row {
    const char* font;
    const char* glyph;
    // Empty means that FindWidth must return nothing, which is not the same as a width of 0.
    // "Space" with a capital S is such a case, as names match byte for byte.
    std::optional<float> width;
  };
  const Row rows[] = {
      {"Times-Bold", "space", 250},     {"Times-Bold", "quotedbl", 555}, {"Times-Bold", "percent", 1000},
      {"Times-Bold", "ampersand", 833}, {"Times-Bold", "Euro", 500},     {"Times-Bold", ".notdef", {}},
      {"Times-Italic", "fi", 500},      {"Times-Roman", "at", 921},      {"Times-Roman", "dcaron", 588},
      {"Helvetica", "i", 222},          {"Helvetica", "W", 944},         {"Helvetica-Bold", "fi", 611},
      {"Helvetica-Oblique", "i", 222},  {"Helvetica", "A", 667},         {"Helvetica", "a", 556},
      {"Helvetica", "Space", {}},       {"Courier-Oblique", "a1", {}},   {"Symbol", "universal", 713},
      {"Symbol", "Euro", 750},          {"Symbol", "apple", 790},        {"Symbol", "A", {}},
      {"ZapfDingbats", "a1", 974},      {"ZapfDingbats", "a82", 138},    {"ZapfDingbats", "a163", 1016},
      {"ZapfDingbats", "a80", {}},      {"ZapfDingbats", "space", 278},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.font) + " " + row.glyph);
    // A font name mistyped in a row would give index 14, and Record would throw rather than
    // compare the wrong font.
    EXPECT_EQ(StandardFonts::Record(StandardFonts::IndexOf(row.font)).FindWidth(row.glyph), row.width);
  }
}

// Runs both lookups over the same names to pin down where they differ: "Arial" is 14 for the exact
// one and 4 for the alias one, while "ZapfDingbats" is 13 and 14.
TEST(StandardFontNamesTest, Lookups) {
  struct Row {
    const char* name;
    int exact;
    int alias;
  };
  const Row rows[] = {
      {"Times-Roman", 0, 0},
      {"ZapfDingbats", 13, 14},
      {"Symbol", 12, 12},
      {"Times", 14, 0},
      {"TimesNewRoman", 14, 0},
      {"TimesNewRoman,BoldItalic", 14, 3},
      {"Arial", 14, 4},
      {"Arial,Bold", 5, 5},
      {"Arial,Italic", 14, 6},
      {"Arial,BoldItalic", 14, 7},
      {"Helvetica-BoldOblique", 7, 7},
      {"CourierNew", 14, 8},
      {"CourierNew,BoldItalic", 14, 11},
      {"Courier-BoldOblique", 11, 11},
      // Case and decoration count.
      {"times-roman", 14, 14},
      {"Helvetica ", 14, 14},
      {"ABCDEF+Helvetica", 14, 14},
      {"Arial-Bold", 14, 14},
      {"CourierNew-BoldItalic", 14, 14},
      {"", 14, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(StandardFonts::IndexOf(row.name), row.exact);
    // The yes-or-no answer must follow from the index: any result below 14 is a standard font, so
    // "Arial,Bold" counts as one and "Arial" does not.
    EXPECT_EQ(StandardFonts::IsStandardFont(row.name), row.exact < StandardFonts::kNone);
    EXPECT_EQ(StandardFonts::AliasIndexOf(row.name), row.alias);
  }
  // Names are compared with their length: an embedded zero byte is part of the name.
  EXPECT_EQ(StandardFonts::IndexOf(std::string_view("Symbol\0", 7)), StandardFonts::kNone);
  for (const auto& name : {"ZapfDingbats", "ZapfDingbats,Bold", "Dingbats"})
    EXPECT_EQ(StandardFonts::AliasIndexOf(name), StandardFonts::kNone) << name;
}

// Checks each program twice, first by its bytes and then by what FreeType makes of it, since a
// well-segmented file could still hold a font that does not open.
TEST(StandardFontProgramsTest, SegmentedType1ThatFreeTypeOpens) {
  if (!SubstitutesInstalled()) GTEST_SKIP() << "fonts-urw-base35 is not installed";
  Core::CFree_Type freeType;
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const auto& d = StandardFonts::Record(i).Description;
    SCOPED_TRACE(d.FontName);
    ASSERT_TRUE(d.HasFontFile());
    EXPECT_EQ(d.FontFileKind, Core::EFPK_Type1);
    const auto& bytes = *d.FontFile;
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(bytes[bytes.size() - 2], 0x80);
    EXPECT_EQ(bytes[bytes.size() - 1], 0x03);
    const auto segments = Segments(d.FontFile);
    // The usual layout of a Type 1 program: clear text, the encrypted binary part, the closing
    // clear text, then the end marker.
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].type, 1);
    EXPECT_EQ(segments[1].type, 2);
    EXPECT_EQ(segments[2].type, 1);
    EXPECT_EQ(segments[3].type, 3);
    // Three headers of 6 bytes and the 2 bytes of the marker make 20 bytes besides the data. If
    // the sum equals the file size, the walk has neither skipped nor overlapped a byte. The first
    // length is widened so that the sum is not done in 32 bits.
    EXPECT_EQ(std::size_t(segments[0].length) + segments[1].length + segments[2].length + 3 * 6 + 2, bytes.size());

    const auto face = freeType.CreateFaceFromMemory(d.FontFile);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetType(), Core::FaceType::Type1);
    // Symbol and ZapfDingbats carry an encoding of their own, which FreeType reports as custom;
    // the text fonts use Adobe's standard one.
    const FT_Encoding builtin = d.Symbolic ? FT_ENCODING_ADOBE_CUSTOM : FT_ENCODING_ADOBE_STANDARD;
    bool found = false;
    {
      // The face may be shared, so its raw FreeType handle is read only under the lock. The block
      // ends the lock before the face is called again below.
      const auto lock = face->Lock();
      const FT_Face ft = face->GetFace();
      // The charmap may stand at any position, so one match is enough and a later mismatch does
      // not undo it.
      for (int m = 0; m < ft->num_charmaps; ++m) found = found || ft->charmaps[m]->encoding == builtin;
    }
    EXPECT_TRUE(found);
    const auto encoding = face->GetBuiltinEncoding();
    // One telling code for each kind of encoding: 0x22 is "quotedbl" in the text fonts but
    // "universal" in Symbol, and 0x21 is "a1" in ZapfDingbats.
    const char* expected = d.FontName == "Symbol" ? "universal" : d.FontName == "ZapfDingbats" ? "a1" : "quotedbl";
    const std::uint8_t code = d.FontName == "ZapfDingbats" ? 0x21 : 0x22;
    // Stops the test here if the code is missing, because at() in the next line would throw.
    ASSERT_TRUE(encoding.count(code));
    EXPECT_EQ(encoding.at(code), expected);
  }
}

TEST(StandardFontProgramsTest, SubstitutesMatchTheMetrics) {
  if (!SubstitutesInstalled()) GTEST_SKIP() << "fonts-urw-base35 is not installed";
  // The URW programs are metric-compatible: each width of a record is its program's advance, but
  // for a few glyphs added to the core set late, which URW draws to other widths, and a comma
  // accent the Courier obliques lack.
  const std::set<std::string, std::less<>> known = {"Delta",   "Lcaron",    "dcaron",  "fraction",   "greaterequal",
                                                    "lcaron",  "lessequal", "lozenge", "notequal",   "partialdiff",
                                                    "radical", "summation", "tcaron",  "commaaccent"};
  Core::CFree_Type freeType;
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const auto& record = StandardFonts::Record(i);
    SCOPED_TRACE(record.Description.FontName);
    const auto face = freeType.CreateFaceFromMemory(record.Description.FontFile);
    ASSERT_TRUE(face);
    int matched = 0;
    for (const auto& [name, width] : record.Widths) {
      // Glyph 0 is .notdef, and FT_Get_Name_Index also returns 0 for a name the font lacks. It
      // therefore stands for "not found", and no advance is asked for.
      FT_UInt glyph = 0;
      {
        const auto lock = face->Lock();
        glyph = FT_Get_Name_Index(face->GetFace(), name.c_str());
      }
      const auto advance = glyph ? face->GetGlyphWidth(glyph) : std::nullopt;
      // Must come before the assertion: a name in the set may be missing from the program
      // altogether, as the comma accent is in the Courier obliques.
      if (known.count(name)) continue;
      ASSERT_TRUE(advance) << name;
      // Allows one glyph unit of difference either way.
      EXPECT_NEAR(*advance, width, 1.0f) << name;
      ++matched;
    }
    // A lower bound, since a font need not have all 14 of the excepted names: 315 widths call for
    // at least 301 matches, and Symbol's 190 for at least 176.
    EXPECT_GE(matched, static_cast<int>(record.Widths.size() - known.size()));
  }
}

// The styles -1, 4 and 7 lie outside 1 to 3 and must fall back to the regular font, as 0 does.
TEST(StandardFontProgramsTest, SubstitutesAreSharedRecordPrograms) {
  if (!SubstitutesInstalled()) GTEST_SKIP() << "fonts-urw-base35 is not installed";
  struct Row {
    bool times;
    int style;
    const char* font;
  };
  const Row rows[] = {
      {true, 0, "Times-Roman"},        {true, -1, "Times-Roman"},
      {true, 7, "Times-Roman"},        {true, 1, "Times-Bold"},
      {true, 2, "Times-Italic"},       {true, 3, "Times-BoldItalic"},
      {false, 0, "Helvetica"},         {false, 1, "Helvetica-Bold"},
      {false, 2, "Helvetica-Oblique"}, {false, 3, "Helvetica-BoldOblique"},
      {false, 4, "Helvetica"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.font) + " " + std::to_string(row.style));
    const FontProgramBytes& program =
        row.times ? StandardFonts::TimesProgram(row.style) : StandardFonts::HelveticaProgram(row.style);
    // Needed before the pointers are compared, since two empty programs would count as equal.
    ASSERT_TRUE(program);
    // The very bytes of the record, not a copy.
    EXPECT_EQ(program.get(), StandardFonts::Record(StandardFonts::IndexOf(row.font)).Description.FontFile.get());
  }
  // A copied description shares the program bytes.
  const Core::FontDescription copy = StandardFonts::Record(8).Description;
  // FontFile is a shared pointer, so copying a description copies the pointer and not the font's
  // bytes.
  EXPECT_EQ(copy.FontFile.get(), StandardFonts::Record(8).Description.FontFile.get());
  EXPECT_NE(StandardFonts::TimesProgram(0).get(), StandardFonts::HelveticaProgram(0).get());
}

// Fills a scratch folder with a different failure for each index: 0 is plain text, 1 a directory,
// 5 cut in half, and the rest but 4 are absent. Each must give a record without a program, and
// none may throw.
TEST(StandardFontProgramsTest, MissingOrBrokenFilesLeaveNoProgram) {
  KeloTest::ScratchFolder folder;
  if (SubstitutesInstalled()) {
    // One good program beside a truncated one and one that is not a program at all.
    const std::string good = KeloTest::ReadFile(std::filesystem::path(Core::kSubstituteProgramFolder) /
                                                std::string(Core::SubstituteProgramFile(4)));
    KeloTest::WriteFile(folder / std::string(Core::SubstituteProgramFile(4)), good);
    // The cut removes the end marker, so the walk over the segments runs out of bytes or meets a
    // length that reaches past the end.
    KeloTest::WriteFile(folder / std::string(Core::SubstituteProgramFile(5)), good.substr(0, good.size() / 2));
  }
  // Starts with '%' where a segment needs 0x80, so it is refused at its first byte.
  KeloTest::WriteFile(folder / std::string(Core::SubstituteProgramFile(0)), "%!PS-AdobeFont-1.0: not segmented\n");
  // A directory under the program's name: the path exists, yet there is no program to read from
  // it.
  std::filesystem::create_directory(folder / std::string(Core::SubstituteProgramFile(1)));

  const StandardFonts table(folder.Path());
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    const auto& record = table.Get(i);
    SCOPED_TRACE(record.Description.FontName);
    // Index 4 was written only if the substitutes are installed; on a machine without them no
    // record here may have a program.
    const bool expected = SubstitutesInstalled() && i == 4;
    EXPECT_EQ(record.Description.HasFontFile(), expected);
    EXPECT_EQ(record.Description.FontFileKind, expected ? Core::EFPK_Type1 : Core::EFPK_None);
    // The metrics do not depend on the program.
    EXPECT_EQ(record.Widths.size(), StandardFonts::Record(i).Widths.size());
  }
}

// Records are built on first use: threads asking for the same record at once all get the one
// record, and a record nobody asked for holds no program.
TEST(StandardFontProgramsTest, RecordsAreBuiltOnceWhenFirstAskedFor) {
  if (!SubstitutesInstalled()) GTEST_SKIP() << "fonts-urw-base35 is not installed";
  // A fresh table, because other tests may have built records of the process-wide one and the next
  // line expects none.
  const StandardFonts table{std::filesystem::path(Core::kSubstituteProgramFolder)};
  for (int i = 0; i < StandardFonts::kCount; ++i) EXPECT_EQ(table.BuiltProgram(i), nullptr) << i;
  constexpr int kThreads = 8;
  // Sized before the threads start, so each writes an element of its own and the vector never
  // moves its storage under them.
  std::vector<const Core::StandardFontMetrics*> seen(kThreads);
  {
    // A jthread joins when destroyed, so the end of this block waits for all eight, and the
    // results are read only after that.
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] { seen[static_cast<std::size_t>(t)] = &table.Get(4); });
  }
  // Compares addresses, not contents: equal copies would not do.
  for (const auto* record : seen) EXPECT_EQ(record, &table.Get(4));
  ASSERT_TRUE(table.Get(4).Description.HasFontFile());
  ASSERT_NE(table.BuiltProgram(4), nullptr);
  EXPECT_EQ(table.BuiltProgram(4)->get(), table.Get(4).Description.FontFile.get());
  // Asking for one record must leave the other thirteen unbuilt, so their files are not read.
  for (int i = 0; i < StandardFonts::kCount; ++i) {
    if (i != 4) {
      EXPECT_EQ(table.BuiltProgram(i), nullptr) << i;
    }
  }
  // Outside 0 to 13 the two accessors differ: BuiltProgram answers null, as for a record not yet
  // built, while Get throws.
  EXPECT_EQ(table.BuiltProgram(-1), nullptr);
  EXPECT_EQ(table.BuiltProgram(StandardFonts::kNone), nullptr);
  EXPECT_THROW(table.Get(StandardFonts::kNone), std::out_of_range);
}

// Feeds IsSegmentedType1 small handmade programs, each invalid one broken in a single way, so it
// runs without installed fonts.
TEST(StandardFontProgramsTest, SegmentStructure) {
  // Puts the six-byte header before the data, with the length's low byte first: "%!clear" becomes
  // 80 01 07 00 00 00 and its 7 characters, 13 bytes in all.
  const auto segment = [](int type, const std::string& data) {
    std::string s = {'\x80', static_cast<char>(type)};
    const auto n = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i) s += static_cast<char>((n >> (8 * i)) & 0xFF);
    return s + data;
  };
  const std::string end = "\x80\x03";
  // Segments of 13, 9 and 17 bytes and the marker make 41. Cutting this at 20 leaves the second
  // segment, which starts at 13, with one of its three data bytes.
  const std::string whole = segment(1, "%!clear") + segment(2, "\x01\x02\x03") + segment(1, "cleartomark") + end;
  struct Row {
    const char* what;
    std::string bytes;
    bool valid;
  };
  const Row rows[] = {
      {"three segments", whole, true},
      {"no end marker", whole.substr(0, whole.size() - 2), false},
      {"bytes after the end", whole + "x", false},
      {"cut inside a segment", whole.substr(0, 20), false},
      {"cut inside a header", segment(1, "%!") + "\x80\x02\x10", false},
      {"no binary segment", segment(1, "%!") + end, false},
      {"no text segment", segment(2, "abc") + end, false},
      {"unknown segment type", segment(1, "%!") + segment(4, "x") + segment(2, "y") + end, false},
      {"length past the end", segment(1, "%!") + std::string("\x80\x02\xff\xff\xff\xff", 6) + "z" + end, false},
      {"not segmented", "%!PS-AdobeFont-1.0", false},
      {"empty", "", false},
  };
  // The row's description goes into the failure message, since the bytes themselves would not tell
  // which case failed.
  for (const Row& row : rows) EXPECT_EQ(Core::IsSegmentedType1(row.bytes), row.valid) << row.what;
}

}  // namespace
}  // namespace standard_fonts_test
