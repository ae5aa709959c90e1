// The system font table's lookups by PostScript name, styled name and closest name; the machine's
// table answers Times New Roman through fontconfig's metric aliases; and the name helpers.

#include <gtest/gtest.h>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/system/font_names.h"
#include "core/fonts/system/system_font_table.h"
#include "platform/folder_font_source.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace system_fonts_test {
namespace {

// Sets just the fields that the name lookups read; with no file path, such an entry cannot be
// opened.
SystemFontInfo Entry(std::string postScript, std::string styled, std::int32_t trueType = 1) {
  SystemFontInfo info;
  info.PostScriptName = std::move(postScript);
  info.StyledName = std::move(styled);
  info.IsTrueType = trueType;
  return info;
}

TEST(SystemFontsTest, ClosestNameRules) {
  const SystemFonts fonts({Entry("ArialMT", "Arial"), Entry("Arial-BoldMT", "Arial,Bold"),
                           Entry("MeiryoUI", "MeiryoUI"), Entry("ABCDEFG", "Type1Name", 0)});
  struct Case {
    std::string query;
    const SystemFontInfo* expected;
  };
  // Expected results are addresses of entries inside fonts, so the cases check which entry was
  // found and not merely an equal name.
  const auto& e = fonts.Entries();
  // For "Arial-Bold" up to 10 / 3 = 3 edits are allowed: "Arial-BoldMT" is 2 away, then
  // "Arial,Bold" of the same entry improves that to 1. "rial," may be only 1 edit off, and "Arial"
  // is 2 away, so containment decides.
  const Case cases[] = {
      {"Arial-Bold", &e[1]},  // 10 / 1
      {"Meiryo", &e[2]},  // distance 2, 6 / 2 = 3
      {"Arial", &e[0]},  // distance 0 to a styled name
      {"Ariel", &e[0]},  // 5 / 1
      {"rial,", &e[1]},  // far from all, contained in Arial,Bold
      {"ABCDE", &e[3]},  // 5 / 2 = 2: the first that contains it
      {"Xyzzy", nullptr},    {"", &e[0]},  // contained in every name
  };
  for (const auto& c : cases) EXPECT_EQ(fonts.FindClosest(c.query), c.expected) << c.query;
  // Exact steps keep to the format; Find then falls back to the closest name.
  EXPECT_FALSE(fonts.FindByPostScriptName("ABCDEFG", 1));
  EXPECT_EQ(fonts.FindByPostScriptName("ABCDEFG", 0), &e[3]);
  // Both exact steps refuse the entry for its format; the closest step ignores format and finds
  // the name at distance 0.
  EXPECT_EQ(fonts.Find("ABCDEFG", 1), &e[3]);
  EXPECT_FALSE(SystemFonts().Find("Arial", 1));
  // A hostile name is measured without a full table.
  EXPECT_FALSE(fonts.FindClosest(std::string(1 << 20, 'x')));
}

TEST(SystemFontsTest, EditDistance) {
  // Two substitutions, k to s and e to i, and an added g.
  EXPECT_EQ(EditDistance("kitten", "sitting"), 3);
  EXPECT_EQ(EditDistance("", "abc"), 3);
  EXPECT_EQ(EditDistance("Arial", "arial"), 1);
  // The limit is inclusive: a distance of 3 is refused at 2 and returned at 3.
  EXPECT_EQ(EditDistanceWithin("kitten", "sitting", 2), std::nullopt);
  EXPECT_EQ(EditDistanceWithin("kitten", "sitting", 3), 3);
}

TEST(FontNamesTest, SubsetTagsAndStyles) {
  std::set<std::string> names;
  // A tag is expected to go only when it is six capitals and a plus with a name after it; lower
  // case, five letters or nothing after the plus leave the name whole.
  AddFontNames({"ABCDEF+Arial", "abcdef+Arial", "ABCDE+Arial", "ABCDEF+"}, names);
  EXPECT_EQ(names, (std::set<std::string>{"Arial", "abcdef+Arial", "ABCDE+Arial", "ABCDEF+"}));
  EXPECT_TRUE(BaseFontNames("").empty());
  EXPECT_EQ(BaseFontNames("XYZABC+Times"), std::set<std::string>{"Times"});
  struct Case {
    std::string name;
    std::int32_t style;
  };
  // Styles use the bits of SystemFontInfo::Style, bold 1 and italic 2, so both give 3. The last
  // cases expect 0 when letters follow the style word, when it is in lower case and for an empty
  // name.
  const Case cases[] = {{"Arial,BoldItalic", 3},
                        {"Helvetica-BoldOblique", 3},
                        {"Times-It", 2},
                        {"Arial,Italic", 2},
                        {"Arial-Bold", 1},
                        {"ArialMT", 0},
                        {"Arial,BoldItalicMT", 0},
                        {"arial,bold", 0},
                        {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(StyleFromName(c.name), c.style) << c.name;
}

TEST(FontNamesTest, FaceNamesFromTheFace) {
  const auto path = KeloTest::SourcePath("core/fonts/faces/tests/data/two_faces.ttc");
  KELO_REQUIRE_FILE(path);
  CFree_Type freeType;
  // Index 1 is the collection's second face, DejaVu Serif.
  const auto face = freeType.CreateFaceFromFile(path.string(), 1);
  ASSERT_TRUE(face);
  // The names come from the face itself: "Other", from the name passed in, must not appear.
  EXPECT_EQ(FaceFontNames(*face, "XYZABC+Other"), (std::set<std::string>{"DejaVu Serif", face->GetFontName()}));
}

TEST(FontNamesTest, DefaultFamilies) {
  KeloTest::ScratchFolder empty;
  // A table over an empty folder has no entries, so each call below has to end at the last-resort
  // family.
  const SystemFontTable none(std::make_shared<Platform::FolderFontSource>(empty.Path()));
  EXPECT_EQ(DefaultFontFamily(none, 0), "Times New Roman");
  EXPECT_EQ(DefaultFontFamily(none, kJapaneseLanguage), "Times New Roman");
  EXPECT_EQ(JapaneseFontFamily(none, 8), "Times New Roman");
  EXPECT_EQ(JapaneseFontFamily(none, 14), "Times New Roman");
}

TEST(InstalledFontsTest, TimesNewRomanResolvesToAnInstalledFace) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/liberation2")) GTEST_SKIP() << "Liberation is not installed";
  // The family expected differs from the name asked for, so this answer has to come through the
  // metric aliases, after the name lookups find nothing. Style is 0 because FindFamily prefers the
  // regular face.
  const SystemFontInfo* found = InstalledFonts().Find("Times New Roman", 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->FamilyName, "Liberation Serif");
  EXPECT_EQ(found->Style, 0);
  EXPECT_TRUE(IsInstalledFont(InstalledFonts(), "Arial"));
  EXPECT_TRUE(IsInstalledFont(InstalledFonts(), "Courier New"));
}

}  // namespace
}  // namespace system_fonts_test
}  // namespace Core
