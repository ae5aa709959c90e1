// CID-keyed CFF programs drawn from installed faces of each format (Type 1 in PFB and PFA form,
// OpenType CFF, TrueType): FreeType reads the program back as CID-keyed, and every kept glyph,
// under its own index as CID, has the source's advance, contours and box; a glyph not kept is
// missing. The charstring numbers on their own in a table.
#include "core/fonts/subset/cid_cff_builder.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_CID_H

#include <cmath>
#include <filesystem>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/subset/type2_charstring_writer.h"
#include "testing/whole_file.h"

namespace Core {
namespace cid_cff_builder_test {
namespace {

struct GlyphFacts {
  bool loaded = false;
  double advance = 0;
  int contours = 0;
  double box[4] = {0, 0, 0, 0};
};

// The glyph's facts in thousandths of an em.
GlyphFacts Read(FT_Face face, std::uint32_t glyph) {
  GlyphFacts facts;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return facts;
  const double scale = 1000.0 / face->units_per_EM;
  facts.loaded = true;
  facts.advance = static_cast<double>(face->glyph->advance.x) * scale;
  facts.contours = face->glyph->outline.n_contours;
  FT_BBox box{};
  if (facts.contours > 0) FT_Outline_Get_BBox(&face->glyph->outline, &box);
  facts.box[0] = static_cast<double>(box.xMin) * scale;
  facts.box[1] = static_cast<double>(box.yMin) * scale;
  facts.box[2] = static_cast<double>(box.xMax) * scale;
  facts.box[3] = static_cast<double>(box.yMax) * scale;
  return facts;
}

TEST(CidCffBuilderTest, KeptGlyphsKeepTheirOutlinesUnderTheirOwnIndex) {
  struct Row {
    const char* path;
    // A face of another em has its points rounded to 1/256 unit, and FreeType reads whole units:
    // its advance and box stay within one unit.
    double tolerance;
  };
  const Row rows[] = {
      {"/usr/share/fonts/X11/Type1/NimbusRoman-Regular.pfb", 0},
      {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1", 0},
      {"/usr/share/fonts/opentype/urw-base35/P052-Roman.otf", 0},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1},
  };
  CFree_Type freeType;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    if (!std::filesystem::exists(row.path)) {
      std::printf("skipped: %s is not installed\n", row.path);
      continue;
    }
    const std::string bytes = KeloTest::ReadFile(row.path);
    auto source = freeType.CreateFaceFromMemory(bytes);
    ASSERT_TRUE(source);
    // "A", "Ж", "é" and the space where the face has them, and a composite in TrueType ("é").
    std::set<std::uint32_t> kept;
    for (char32_t character : {U'A', U'\u0416', U'\u00E9', U' ', U'g'}) {
      auto found = source->GetUnicodeGlyphMap().find(character);
      if (found != source->GetUnicodeGlyphMap().end()) kept.insert(found->second);
    }
    ASSERT_GE(kept.size(), 4u);
    const std::uint32_t notKept = *kept.rbegin() + 1;
    const std::vector<std::uint8_t> program = CidCffBuilder::Build(*source, "ABCDEF+Test", kept);
    ASSERT_FALSE(program.empty());
    EXPECT_LT(program.size(), bytes.size() / 4);

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face written = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library, program.data(), static_cast<FT_Long>(program.size()), 0, &written), 0);
    FT_Bool cidKeyed = 0;
    EXPECT_EQ(FT_Get_CID_Is_Internally_CID_Keyed(written, &cidKeyed), 0);
    EXPECT_TRUE(cidKeyed);
    EXPECT_STREQ(FT_Get_Postscript_Name(written), "ABCDEF+Test");
    EXPECT_EQ(written->units_per_EM, 1000);
    {
      auto lock = source->Lock();
      for (std::uint32_t glyph : kept) {
        SCOPED_TRACE(glyph);
        const GlyphFacts want = Read(source->GetFace(), glyph), got = Read(written, glyph);
        ASSERT_TRUE(got.loaded);
        EXPECT_NEAR(got.advance, want.advance, row.tolerance + 0.01);
        EXPECT_EQ(got.contours, want.contours);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got.box[i], want.box[i], row.tolerance + 0.01) << i;
      }
      // A CID not kept is not there, or draws .notdef.
      const GlyphFacts absent = Read(written, notKept), notdef = Read(written, 0);
      if (absent.loaded) {
        EXPECT_EQ(absent.contours, notdef.contours);
      }
    }
    FT_Done_Face(written);
    FT_Done_FreeType(library);
  }
}

TEST(CidCffBuilderTest, CharStringNumbersTakeTheirShortestForm) {
  struct Row {
    std::int64_t steps;  // 1/256 units
    std::vector<std::uint8_t> bytes;
  };
  const Row rows[] = {
      {0, {139}},
      {107 * 256, {246}},
      {-107 * 256, {32}},
      {108 * 256, {247, 0}},
      {1131 * 256, {250, 255}},
      {-108 * 256, {251, 0}},
      {-1131 * 256, {254, 255}},
      {1132 * 256, {28, 0x04, 0x6C}},
      {-32768 * 256, {28, 0x80, 0x00}},
      {128, {255, 0, 0, 0x80, 0}},
      {-128, {255, 0xFF, 0xFF, 0x80, 0}},
      {32767 * 256 + 1, {255, 0x7F, 0xFF, 0x01, 0}},
  };
  for (const Row& row : rows) {
    std::vector<std::uint8_t> out;
    Type2CharStringWriter::PutNumber(out, row.steps);
    EXPECT_EQ(out, row.bytes) << row.steps;
  }
}

TEST(CidCffBuilderTest, IndexOffsetsGrowWithTheData) {
  EXPECT_EQ(CidCffBuilder::MakeIndex({}), (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(CidCffBuilder::MakeIndex({{7}, {8, 9}}), (std::vector<std::uint8_t>{0, 2, 1, 1, 2, 4, 7, 8, 9}));
  // 255 bytes end at offset 256: two-byte offsets.
  const std::vector<std::uint8_t> index = CidCffBuilder::MakeIndex({std::vector<std::uint8_t>(255, 1)});
  ASSERT_GE(index.size(), 7u);
  EXPECT_EQ(index[2], 2);
  EXPECT_EQ(std::vector<std::uint8_t>(index.begin() + 3, index.begin() + 7), (std::vector<std::uint8_t>{0, 1, 1, 0}));
}

}  // namespace
}  // namespace cid_cff_builder_test
}  // namespace Core
