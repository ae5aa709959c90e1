// The system font table built from a fixture folder (DejaVu, Liberation, a URW Type 1 and a URW CFF
// font, a two-face collection): one entry per face, named and styled as fc-query reads the file,
// each opening its own face; and the lookups over it.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/system/system_font_table.h"
#include "platform/folder_font_source.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace system_fonts_oracle_test {
namespace {

const char* const kFixtureFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf",
    "/usr/share/fonts/type1/urw-base35/NimbusRoman-BoldItalic.t1",
    "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
};

struct FcFace {
  std::string postScriptName;
  int weight = 0;
  int slant = 0;
  std::string format;
};

// fc-query's reading of each face of a file, by face index.
std::map<int, FcFace> QueryFaces(const std::string& file) {
  const auto result =
      KeloTest::RunTool("fc-query", {"-f", "%{index}|%{postscriptname}|%{weight}|%{slant}|%{fontformat}\\n", file});
  EXPECT_EQ(result.status, 0) << result;
  std::map<int, FcFace> faces;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string index, weight, slant;
    FcFace face;
    std::getline(fields, index, '|');
    std::getline(fields, face.postScriptName, '|');
    std::getline(fields, weight, '|');
    std::getline(fields, slant, '|');
    std::getline(fields, face.format, '|');
    face.weight = std::stoi(weight);
    face.slant = std::stoi(slant);
    faces[std::stoi(index)] = face;
  }
  return faces;
}

class SystemFontFixtureOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KeloTest::HaveTool("fc-query")) GTEST_SKIP() << "fc-query is not installed";
    for (const char* file : kFixtureFiles) {
      KELO_REQUIRE_FILE(std::filesystem::path(file));
      std::filesystem::copy_file(file, folder_ / std::filesystem::path(file).filename());
    }
    const auto collection = KeloTest::SourcePath("core/fonts/faces/tests/data/two_faces.ttc");
    KELO_REQUIRE_FILE(collection);
    std::filesystem::copy_file(collection, folder_ / "two_faces.ttc");
    table_ = std::make_unique<SystemFontTable>(std::make_shared<Platform::FolderFontSource>(folder_.Path()));
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<SystemFontTable> table_;
};

TEST_F(SystemFontFixtureOracleTest, OneEntryPerFaceAsFcQueryReadsIt) {
  const auto& entries = table_->GetFonts().Entries();
  std::map<std::string, int> facesPerFile;
  for (const auto& entry : entries) ++facesPerFile[entry.FilePath];
  std::size_t expected = 0;
  for (const auto& [file, count] : facesPerFile) {
    SCOPED_TRACE(file);
    const auto faces = QueryFaces(file);
    EXPECT_EQ(static_cast<std::size_t>(count), faces.size());
    expected += faces.size();
  }
  EXPECT_EQ(facesPerFile.size(), 5u);
  EXPECT_EQ(entries.size(), expected);
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.FilePath + " #" + std::to_string(entry.FaceIndex));
    const auto faces = QueryFaces(entry.FilePath);
    const auto face = faces.find(entry.FaceIndex);
    ASSERT_NE(face, faces.end());
    // Type 1 and CFF entries go by their full name; their PostScript name is fc-query's.
    if (entry.IsTrueType) {
      EXPECT_EQ(entry.PostScriptName, face->second.postScriptName);
    }
    EXPECT_EQ(entry.IsTrueType == 1, face->second.format == "TrueType");
    EXPECT_EQ((entry.Style & 1) != 0, face->second.weight >= 200) << "weight " << face->second.weight;
    EXPECT_EQ((entry.Style & 2) != 0, face->second.slant > 0) << "slant " << face->second.slant;
    // The entry opens its own face of a collection.
    CFree_Type freeType;
    const auto opened = entry.Open(freeType);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetFamilyName(), entry.FamilyName);
  }
}

TEST_F(SystemFontFixtureOracleTest, LookupsByNameAndFormat) {
  struct Case {
    std::string query;
    std::int32_t isTrueType;
    std::string family;  // empty: none found
    int faceIndex;
  };
  const Case cases[] = {
      {"DejaVuSerif", 1, "DejaVu Serif", 1},
      {"LiberationSerif-Italic", 1, "Liberation Serif", 0},
      {"LiberationSerif,Italic", 1, "Liberation Serif", 0},
      {"Nimbus Roman Bold Italic", 0, "Nimbus Roman", 0},
      // Same name, other format: the closest step answers whatever the format.
      {"DejaVuSans", 0, "DejaVu Sans", 0},
      // One edit away from a PostScript name: 22 / 1 >= 3.
      {"LiberationSerif-Itali", 1, "Liberation Serif", 0},
      // Contained in a name but too far from every one.
      {"Nimbus", 1, "Nimbus Roman", 0},
      {"Zapf", 1, "", 0},
      // No metric aliases in a folder: Times New Roman is nowhere.
      {"Times New Roman", 1, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    const SystemFontInfo* found = table_->Find(c.query, c.isTrueType);
    if (c.family.empty()) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FamilyName, c.family);
    EXPECT_EQ(found->FaceIndex, c.faceIndex);
    // Cached: the same entry again.
    EXPECT_EQ(table_->Find(c.query, c.isTrueType), found);
  }
}

}  // namespace
}  // namespace system_fonts_oracle_test
}  // namespace Core
