// The faces compared with independent readers of the same files: fontTools for TrueType, CFF and
// collections, the package's AFM metrics for the Type 1 program, and FreeType's own control box
// for every outline.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include "core/fonts/encodings/character_encodings.h"
#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/tests/face_test_helpers.h"
#include "platform/child_process.h"

namespace free_type_face_oracle_test {
namespace {

using Core::CFree_Type;
using Core::FreeTypeFace;

// What the outside reader reported. The count starts at -1, so a run that printed nothing is told
// apart from a face that was read, and metrics is in glyph order because callers look it up by
// position.
struct OracleFace {
  long glyphs = -1;
  double upem = 0;
  std::string postScriptName;
  std::vector<std::pair<std::string, double>> metrics;  // name and advance in font units
};

// Runs the helper script and parses its output, lines that open with a keyword followed by values.
// Without a configured Python it returns the default face, whose glyph count of -1 callers must
// check for.
OracleFace ReadWithFontTools(const std::string& path, long faceIndex) {
  OracleFace face;
  const std::string python = KELO_FONTTOOLS_PYTHON;
  if (python.empty()) return face;
  const auto run = Platform::RunProgram(
      python,
      {std::string(KELO_SOURCE_DIR) + "/core/fonts/faces/tests/font_oracle.py", path, std::to_string(faceIndex)});
  // This has to be an EXPECT: the ASSERT macros return without a value and do not compile in a
  // function that returns one. After a failure the parsing goes on with whatever was printed.
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::istringstream lines(run.output);
  std::string key;
  while (lines >> key) {
    if (key == "glyphs")
      lines >> face.glyphs;
    else if (key == "upem")
      lines >> face.upem;
    else if (key == "psname")
      lines >> face.postScriptName;
    else if (key == "glyph") {
      // The index is read only to step past it. Entries are appended in the order printed, so the
      // script must print glyphs from 0 upwards without gaps.
      long index;
      std::string name;
      double advance;
      lines >> index >> name >> advance;
      face.metrics.emplace_back(name, advance);
    }
  }
  return face;
}

// Every outline's box is FreeType's control box of the glyph, in em units.
void ExpectOutlineBoxesMatchFreeType(FreeTypeFace& face, const std::string& path, long faceIndex) {
  // A library and face of its own keep the reference apart from the face under test, whose glyph
  // slot and size are left alone.
  FT_Library ft;
  ASSERT_EQ(FT_Init_FreeType(&ft), 0);
  FT_Face ftFace;
  ASSERT_EQ(FT_New_Face(ft, path.c_str(), faceIndex, &ftFace), 0);
  // The size is in 1/64 point, and at 72 dpi a point is a pixel, so an em spans 1000 of the
  // 1/64-pixel units outlines are measured in. A coordinate of 250 is therefore 0.25 em, which is
  // why the boxes below are divided by 1000.
  FT_Set_Char_Size(ftFace, 1000, 1000, 72, 72);
  int compared = 0;
  for (FT_Long glyph = 0; glyph < ftFace->num_glyphs; ++glyph) {
    auto outline = face.GetGlyphOutline(FT_UInt(glyph));
    ASSERT_EQ(FT_Load_Glyph(ftFace, FT_UInt(glyph), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0);
    const FT_Outline& ftOutline = ftFace->glyph->outline;
    // A glyph without points or contours, such as a space, must come back as a null outline rather
    // than an empty geometry.
    if (ftOutline.n_points == 0 || ftOutline.n_contours == 0) {
      EXPECT_FALSE(outline) << "glyph " << glyph;
      continue;
    }
    ASSERT_TRUE(outline) << "glyph " << glyph;
    FT_BBox cbox;
    FT_Outline_Get_CBox(&ftOutline, &cbox);
    const auto box = outline->GetBound(Graphics::Matrix());
    // Converted quadratics keep their controls inside the quadratic's, so the box can only be
    // smaller than the control box where an off-curve point sticks out; it never leaves it, and it
    // always holds the true curve's box.
    FT_BBox exact;
    FT_Outline_Get_BBox(const_cast<FT_Outline*>(&ftOutline), &exact);
    constexpr double kTolerance = 1e-4;
    // Each side is held between two limits: the left edge may lie no further out than the control
    // box and no further in than the exact box. With a control box from -20 and an exact box from
    // -12, a left edge from -0.020 to -0.012 em passes.
    EXPECT_GE(box.left, cbox.xMin / 1000.0 - kTolerance) << "glyph " << glyph;
    EXPECT_LE(box.left, exact.xMin / 1000.0 + kTolerance) << "glyph " << glyph;
    EXPECT_LE(box.right, cbox.xMax / 1000.0 + kTolerance) << "glyph " << glyph;
    EXPECT_GE(box.right, exact.xMax / 1000.0 - kTolerance) << "glyph " << glyph;
    // Where the two boxes coincide no off-curve point sticks out, so the limits close up and all
    // four sides can be compared directly.
    if (cbox.xMin == exact.xMin && cbox.xMax == exact.xMax && cbox.yMin == exact.yMin && cbox.yMax == exact.yMax) {
      // Geometry boxes are y-down rectangles: top holds the smallest y.
      EXPECT_NEAR(box.left, cbox.xMin / 1000.0, kTolerance) << "glyph " << glyph;
      EXPECT_NEAR(box.top, cbox.yMin / 1000.0, kTolerance) << "glyph " << glyph;
      EXPECT_NEAR(box.right, cbox.xMax / 1000.0, kTolerance) << "glyph " << glyph;
      EXPECT_NEAR(box.bottom, cbox.yMax / 1000.0, kTolerance) << "glyph " << glyph;
      ++compared;
    }
  }
  // Without this a font whose glyphs all missed the direct comparison would pass on the looser
  // limits alone.
  EXPECT_GT(compared, 0);
  FT_Done_Face(ftFace);
  FT_Done_FreeType(ft);
}

// One font and face index to compare. The label becomes the suffix of the generated test name, so
// it must be unique and hold only letters, digits and underscores.
struct FontToolsCase {
  const char* what;
  std::string path;
  long faceIndex;
};

class FaceFontToolsOracleTest : public testing::TestWithParam<FontToolsCase> {};

TEST_P(FaceFontToolsOracleTest, NamesGlyphsWidthsAndOutlinesAgree) {
  const FontToolsCase& c = GetParam();
  KELO_REQUIRE_FONT(c.path);
  if (std::string(KELO_FONTTOOLS_PYTHON).empty()) GTEST_SKIP() << "no Python with fontTools";
  const OracleFace oracle = ReadWithFontTools(c.path, c.faceIndex);
  // Stops here when the script yielded nothing, before its empty values are taken for the face's
  // expected ones.
  ASSERT_GT(oracle.glyphs, 0);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(c.path, c.faceIndex);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->GetFace()->num_glyphs, oracle.glyphs);
  EXPECT_EQ(face->GetPostScriptName(), oracle.postScriptName);
  const auto names = face->GetGlyphNames();
  // The sizes must agree first, since the loop indexes both lists with the same glyph number.
  ASSERT_EQ(names.size(), oracle.metrics.size());
  for (std::size_t glyph = 0; glyph < names.size(); ++glyph) {
    EXPECT_EQ(names[glyph], oracle.metrics[glyph].first) << "glyph " << glyph;
    const auto width = face->GetGlyphWidth(std::uint32_t(glyph));
    ASSERT_TRUE(width) << "glyph " << glyph;
    // FreeType scales in whole thousandths of an em; a TrueType advance is the difference of two
    // such rounded points, so it may be one unit off the exact value.
    EXPECT_NEAR(*width, oracle.metrics[glyph].second * 1000.0 / oracle.upem, 1.0 + 1e-6) << "glyph " << glyph;
  }
  ExpectOutlineBoxesMatchFreeType(*face, c.path, c.faceIndex);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FaceFontToolsOracleTest,
                         testing::Values(FontToolsCase{"DejaVuSans", FaceTest::kDejaVuSans, 0},
                                         FontToolsCase{"NimbusSansCff", FaceTest::kNimbusSansCff, 0},
                                         FontToolsCase{"CollectionFirst", FaceTest::kTwoFaces, 0},
                                         FontToolsCase{"CollectionSecond", FaceTest::kTwoFaces, 1}),
                         [](const testing::TestParamInfo<FontToolsCase>& info) { return info.param.what; });

// Walks the metrics file line by line, checks each glyph it lists against the face, and compares
// the header names once the whole file has been read.
TEST(FaceAfmOracleTest, Type1NamesAndWidthsMatchItsMetricsFile) {
  KELO_REQUIRE_FONT(FaceTest::kNimbusRomanType1);
  KELO_REQUIRE_FONT(FaceTest::kNimbusRomanAfm);
  CFree_Type library;
  auto face = library.CreateFaceFromFile(FaceTest::kNimbusRomanType1);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->GetType(), Core::FaceType::Type1);
  std::ifstream afm(FaceTest::kNimbusRomanAfm);
  std::string line, fontName, familyName, fullName;
  int metrics = 0, declared = -1;
  bool hasNotDef = false;
  while (std::getline(afm, line)) {
    if (line.rfind("FontName ", 0) == 0) fontName = line.substr(9);
    if (line.rfind("FamilyName ", 0) == 0) familyName = line.substr(11);
    if (line.rfind("FullName ", 0) == 0) fullName = line.substr(9);
    if (line.rfind("StartCharMetrics ", 0) == 0) declared = std::stoi(line.substr(17));
    // Header lines have been dealt with above; from here on only lines describing a character are
    // wanted.
    if (line.rfind("C ", 0) != 0) continue;
    // C code ; WX width ; N name ; B ...
    std::istringstream fields(line);
    std::string token, name;
    double width = -1;
    // Tokens are taken by keyword and the rest passed over: "C 65 ; WX 722 ; N A ;" gives width
    // 722 and name A.
    while (fields >> token) {
      if (token == "WX") fields >> width;
      if (token == "N") fields >> name;
    }
    // Glyph 0 is the answer both for .notdef and for a name the font lacks, so 0 counts as a
    // failure only for other names.
    const FT_UInt glyph = FT_Get_Name_Index(face->GetFace(), name.c_str());
    if (name != ".notdef") {
      ASSERT_NE(glyph, 0u) << name;
    }
    hasNotDef |= name == ".notdef";
    EXPECT_EQ(face->GetGlyphName(glyph), name);
    EXPECT_EQ(face->GetGlyphWidth(glyph), static_cast<float>(width)) << name;
    ++metrics;
  }
  // The declared count starts at -1, so a file without a StartCharMetrics line fails here even if
  // no glyph was read.
  EXPECT_EQ(metrics, declared);
  // The program holds the metrics file's glyphs and a .notdef.
  EXPECT_EQ(face->GetFace()->num_glyphs, metrics + (hasNotDef ? 0 : 1));
  EXPECT_EQ(face->GetPostScriptName(), fontName);
  EXPECT_EQ(face->GetFamilyName(), familyName);
  EXPECT_EQ(face->GetFontName(), fullName);
  // Its built-in encoding is StandardEncoding.
  const auto builtin = face->GetBuiltinEncoding();
  // Code 0x27 tells the encodings apart: StandardEncoding has quoteright there, where ASCII has
  // the straight quotesingle.
  EXPECT_EQ(builtin.at(0x27), "quoteright");
  EXPECT_EQ(builtin.at(0x41), "A");
  ExpectOutlineBoxesMatchFreeType(*face, FaceTest::kNimbusRomanType1, 0);
}

// Builds the expected list from the fontTools table, leaving out names that stand for a sequence
// of several code points, and compares it whole with the shipped one.
TEST(GlyphListFontToolsOracleTest, ShippedListIsTheSingleValueEntriesOfTheGlyphList) {
  const std::string python = KELO_FONTTOOLS_PYTHON;
  if (python.empty()) GTEST_SKIP() << "no Python with fontTools";
  const auto run = Platform::RunProgram(python, {"-c",
                                                 "import fontTools.agl as a\n"
                                                 "for n, v in sorted(a.LEGACY_AGL2UV.items()):\n"
                                                 "    if len(v) == 1: print(n, v[0])\n"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  std::map<std::string, std::uint16_t> expected;
  std::istringstream lines(run.output);
  std::string name;
  unsigned value;
  while (lines >> name >> value) expected[name] = static_cast<std::uint16_t>(value);
  // Pinning the size catches output that was cut short, apart from any difference in the entries
  // themselves.
  EXPECT_EQ(expected.size(), 4200u);
  EXPECT_EQ(Core::CharacterEncodings::Instance()->GetGlyphList(),
            Core::CharacterEncodings::GlyphList(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace free_type_face_oracle_test
