/*
 * Pins the small rules applied around opening a document: how a path becomes a key, how a page is
 * fitted to a thumbnail, which layout a document starts in, which stored page number is accepted
 * and how a file name is classified. Most tests walk a table of inputs and expected results
 * through one function. The view state test also ties two rules together, because the state file
 * takes its name from the thumbnail key of the path.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "main/document/controller/initial_layout.h"
#include "main/document/controller/thumbnail_key.h"
#include "main/document/controller/view_state_file.h"
#include "main/document/files/file_open_manager.h"
#include "testing/scratch_folder.h"

namespace document_rules_test {
namespace {

// The expected keys are fixed numbers, so a change to the hash shows up here even if it stays
// consistent with itself. Such a change would also rename the view state files, whose names
// contain the key.
TEST(ThumbnailKeyTest, HashesTheUtf16UnitsOfThePathAsGiven) {
  const struct {
    std::wstring path;
    std::uint32_t key;
  } cases[] = {
      {L"a", 84696446u},
      {L"docs/Report.pdf", 3097615837u},
      // A character beyond the basic plane counts as its surrogate pair.
      {L"docs/\U0001F600.pdf", 3907765776u},
      {L"", 2166136261u},
  };
  for (const auto& c : cases) EXPECT_EQ(Documents::ThumbnailKey(c.path), c.key) << c.key;
  // No case folding: two spellings, two files.
  EXPECT_NE(Documents::ThumbnailKey(L"docs/report.pdf"), Documents::ThumbnailKey(L"docs/Report.pdf"));
}

// The smaller of the two ratios decides, and results are rounded to whole pixels. For 600x800 they
// are 200/600 = 0.333 and 150/800 = 0.1875, so the height fills 150 and the width 112.5 becomes
// 113. For 800x300 the width decides: 0.25 gives 200x75. A page with a zero side yields 0x0 rather
// than a division by zero.
TEST(ThumbnailKeyTest, FitsThePageInto200By150) {
  const struct {
    float width, height;
    int thumbWidth, thumbHeight;
  } cases[] = {{600, 800, 113, 150}, {800, 300, 200, 75}, {200, 150, 200, 150}, {0, 100, 0, 0}};
  for (const auto& c : cases) {
    const Documents::ThumbnailSize size = Documents::FitThumbnail(c.width, c.height);
    EXPECT_EQ(size.width, c.thumbWidth) << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.thumbHeight) << c.width << "x" << c.height;
  }
  EXPECT_FLOAT_EQ(Documents::FitThumbnail(600, 800).scale, 0.1875f);
}

TEST(InitialLayoutTest, FollowsTheCatalogsPageLayout) {
  // A layout name that is recognised wins over the setting; the setting counts only when the name
  // is empty. With setting 4, one page gives 0 but two pages give 4.
  const struct {
    const char* name;
    int pages;
    int setting;
    // An empty optional differs from layout 0: it tells the caller to change nothing.
    std::optional<int> layout;
  } cases[] = {
      {"", 5, 2, 2},  // none: the setting
      {"", 1, 4, 0},  // one page never opens in page flip
      {"", 2, 4, 4},  //
      {"SinglePage", 5, 1, 0},  //
      {"OneColumn", 5, 0, 1},  //
      {"TwoPageLeft", 5, 0, 2},  //
      {"TwoPageRight", 5, 0, 2},  //
      {"TwoColumnLeft", 5, 0, 3},  //
      {"TwoColumnRight", 5, 0, 3},  //
      {"Unknown", 5, 0, std::nullopt},  // the view keeps its mode
  };
  for (const auto& c : cases) EXPECT_EQ(Documents::InitialLayout(c.name, c.pages, c.setting), c.layout) << c.name;
}

TEST(ViewStateFileTest, ReadsOnlyAUsablePageNumber) {
  KeloTest::ScratchFolder folder;
  const Documents::ViewStateFile states(folder.Path());
  const std::wstring document = L"/docs/a.pdf";
  EXPECT_EQ(states.Read(document), std::nullopt);  // missing
  const struct {
    const char* content;
    std::optional<int> page;
  } cases[] = {{"", std::nullopt}, {"0", std::nullopt}, {"x", std::nullopt}, {"7", 7}, {"-3", std::nullopt}};
  for (const auto& c : cases) {
    // The unnamed stream truncates the file and is closed at the end of this statement, so Read
    // sees exactly this content. Page numbers start at 1, hence 0 and -3 are refused just like
    // text that is no number.
    std::ofstream(states.FileFor(document)) << c.content;
    EXPECT_EQ(states.Read(document), c.page) << c.content;
  }
  EXPECT_TRUE(states.Write(document, 12));
  EXPECT_EQ(states.Read(document), 12);
  // The name is the decimal key followed by _opt, so a path spelled differently gets a state file
  // of its own.
  EXPECT_EQ(states.FileFor(document).filename().string(), std::to_string(Documents::ThumbnailKey(document)) + "_opt");
  // An empty path has no file.
  EXPECT_TRUE(states.FileFor(L"").empty());
  EXPECT_FALSE(states.Write(L"", 3));
  // Nothing else is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(FileOpenManagerTest, ClassifiesByTheLowerCasedExtension) {
  KeloTest::ScratchFolder folder;
  std::ofstream(folder / "letter.docx") << "x";
  // The link ends in .pdf and its target in .docx, so the expected kConvertible can only come from
  // the target's name.
  std::filesystem::create_symlink(folder / "letter.docx", folder / "link.pdf");
  // The target gone.pdf is never created. Both names end in .pdf, yet the expected type is kOther,
  // so a matching extension is not enough for a broken link.
  std::filesystem::create_symlink(folder / "gone.pdf", folder / "dangling.pdf");
  const struct {
    std::filesystem::path path;
    int type;
  } cases[] = {
      {"a.pdf", Documents::FileOpenManager::kPdf},
      {"A.PDF", Documents::FileOpenManager::kPdf},
      {"form.WWF", Documents::FileOpenManager::kWwf},
      {"Empty.template", Documents::FileOpenManager::kTemplate},
      {"photo.JPeG", Documents::FileOpenManager::kConvertible},
      {"page.html", Documents::FileOpenManager::kConvertible},
      // The office suite's own kinds, RTF and TIFF convert as the Office kinds do.
      {"letter.odt", Documents::FileOpenManager::kConvertible},
      {"ledger.ODS", Documents::FileOpenManager::kConvertible},
      {"slides.odp", Documents::FileOpenManager::kConvertible},
      {"sketch.odg", Documents::FileOpenManager::kConvertible},
      {"note.rtf", Documents::FileOpenManager::kConvertible},
      {"scan.tif", Documents::FileOpenManager::kConvertible},
      {"scan.TIFF", Documents::FileOpenManager::kConvertible},
      {"README", Documents::FileOpenManager::kOther},
      {"archive.tar.gz", Documents::FileOpenManager::kOther},
      {"dir.pdf/file", Documents::FileOpenManager::kOther},
      // A link counts as its target.
      {folder / "link.pdf", Documents::FileOpenManager::kConvertible},
      {folder / "dangling.pdf", Documents::FileOpenManager::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(Documents::FileOpenManager::Classify(c.path), c.type) << c.path;
}

}  // namespace
}  // namespace document_rules_test
