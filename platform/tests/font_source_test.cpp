// Font sources: registered names resolve in the font folders only, a folder lists its font files
// in path order, and fontconfig lists the machine's fonts and its metric aliases.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/folder_font_source.h"
#include "platform/fontconfig_source.h"
#include "testing/scratch_folder.h"

namespace Platform {
namespace font_source_test {
namespace {

void Touch(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "x";
}

TEST(FontSourceTest, FolderListsFontFilesInPathOrder) {
  KeloTest::ScratchFolder folder;
  Touch(folder / "b.TTF");
  Touch(folder / "a.otf");
  Touch(folder / "sub/c.t1");
  Touch(folder / "notes.txt");
  const FolderFontSource source(folder.Path());
  EXPECT_EQ(source.ListFontFiles(),
            (std::vector<std::filesystem::path>{folder / "a.otf", folder / "b.TTF", folder / "sub/c.t1"}));
  EXPECT_TRUE(FolderFontSource(folder / "missing").ListFontFiles().empty());
}

TEST(FontSourceTest, RegisteredNamesResolveInTheFontFoldersOnly) {
  KeloTest::ScratchFolder fonts;
  KeloTest::ScratchFolder elsewhere;
  Touch(fonts / "in.ttf");
  Touch(elsewhere / "out.ttf");
  Touch(elsewhere / "in-working.ttf");
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.Path());
  const FolderFontSource source(fonts.Path());
  struct Case {
    std::string name;
    std::optional<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {"in.ttf", fonts / "in.ttf"},
      {(elsewhere / "out.ttf").string(), elsewhere / "out.ttf"},
      // A file of the working folder is not a registered font.
      {"in-working.ttf", std::nullopt},
      {"../" + elsewhere.Path().filename().string() + "/out.ttf", std::nullopt},
      {"", std::nullopt},
      {"/no/such/file.ttf", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(source.ResolveFontFile(c.name), c.expected) << c.name;
  std::filesystem::current_path(previous);
}

TEST(FontSourceTest, FontconfigListsInstalledFontsAndMetricAliases) {
  const FontconfigSource source;
  const auto files = source.ListFontFiles();
  const std::filesystem::path dejavu("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!std::filesystem::exists(dejavu)) GTEST_SKIP() << "DejaVu fonts are not installed";
  EXPECT_NE(std::find(files.begin(), files.end(), dejavu), files.end());
  EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
  EXPECT_FALSE(source.GetFontFolders().empty());
  const auto aliases = source.GetMetricAliases("Times New Roman");
  EXPECT_NE(std::find(aliases.begin(), aliases.end(), "Liberation Serif"), aliases.end());
  // Generic look-alikes are not metric aliases.
  EXPECT_EQ(std::find(aliases.begin(), aliases.end(), "DejaVu Serif"), aliases.end());
  EXPECT_TRUE(source.GetMetricAliases("NoSuchFamilyAnywhere").empty());
}

}  // namespace
}  // namespace font_source_test
}  // namespace Platform
