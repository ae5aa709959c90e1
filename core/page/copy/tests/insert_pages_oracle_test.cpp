// Pages of one real file inserted into another, saved and judged by qpdf and poppler: the file
// is sound, has the pages, draws them as their source does and holds each shared font once.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/password_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace insert_pages_oracle_test {
namespace {

namespace fs = std::filesystem;

// Page `page` (from 1) rendered by pdftoppm at 72 dpi as PNG.
fs::path Render(const fs::path& pdf, int page, const fs::path& prefix, const std::string& password = {}) {
  std::vector<std::string> arguments = {
      "-r", "72", "-png", "-singlefile", "-f", std::to_string(page), "-l", std::to_string(page)};
  if (!password.empty()) arguments.insert(arguments.end(), {"-upw", password});
  arguments.insert(arguments.end(), {pdf.string(), prefix.string()});
  const auto run = KeloTest::RunTool("pdftoppm", arguments);
  EXPECT_TRUE(run.Succeeded()) << run;
  return prefix.string() + ".png";
}

// The plain file, and the same encrypted: copies arrive decrypted.
class InsertPagesOracleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(InsertPagesOracleTest, PagesOfAnotherFileArriveWholeAndShareTheirFonts) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("pdffonts");
  const fs::path sourcePath = KeloTest::SamplePath(GetParam());
  const std::string password = std::string(GetParam()).rfind("enc-", 0) == 0 ? "user" : "";
  const fs::path destinationPath = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sourcePath);
  KELO_REQUIRE_FILE(destinationPath);
  KeloTest::ScratchFolder folder;
  KeloTest::PasswordDocument source;
  KeloTest::OpenDocument destination;
  ASSERT_TRUE(source.Load(sourcePath));
  ASSERT_TRUE(destination.Load(destinationPath));

  // Source pages 2 and 5 after destination page 3: they become pages 4 and 5.
  InsertPageContext progress(2);
  ASSERT_TRUE(destination.InsertPages(source, 2, {1, 4}, progress));
  SaveContext context;
  const fs::path saved = folder.Path() / "inserted.pdf";
  ASSERT_EQ(destination.SaveTo(saved, false, context), Document::kSaved) << destination.GetLastSaveError();

  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto info = KeloTest::RunTool("pdfinfo", {saved.string()});
  ASSERT_TRUE(info.Succeeded()) << info;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages:\\s+24\\n"))) << info.output;

  const std::pair<int, int> pages[] = {{2, 4}, {5, 5}, {3, 3}, {4, 6}};
  for (const auto& [from, to] : pages) {
    SCOPED_TRACE("page " + std::to_string(to));
    const bool copied = to == 4 || to == 5;
    const fs::path reference =
        Render(copied ? sourcePath : destinationPath, from, folder.Path() / ("reference-" + std::to_string(to)),
               copied ? password : std::string());
    const fs::path candidate = Render(saved, to, folder.Path() / ("candidate-" + std::to_string(to)));
    const KeloTest::PageComparison comparison = KeloTest::ComparePages(reference, candidate);
    EXPECT_TRUE(comparison.sizesMatch) << comparison.Describe();
    EXPECT_LE(comparison.rms, 2.0) << comparison.Describe();
  }

  // Each font object once, and the fonts both copied pages use among them.
  const auto fonts = KeloTest::RunTool("pdffonts", {saved.string()});
  ASSERT_TRUE(fonts.Succeeded()) << fonts;
  std::map<std::string, int> objects;
  std::map<std::string, int> names;
  const std::regex line("^(\\S+)\\s.*\\s(\\d+\\s+\\d+)\\s*$");
  std::istringstream lines(fonts.output);
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (!std::regex_match(text, match, line) || text.rfind("name", 0) == 0) continue;
    ++objects[match[2].str()];
    ++names[match[1].str()];
  }
  EXPECT_GT(objects.size(), 6u) << fonts.output;
  for (const auto& [object, count] : objects) EXPECT_EQ(count, 1) << object << "\n" << fonts.output;
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << "\n" << fonts.output;
}

// qpdf's decoded content of page `page` (from 1): its content streams' data in their order.
std::string PageContent(const fs::path& pdf, int page) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  EXPECT_TRUE(pages.QpdfSucceeded()) << pages;
  std::istringstream lines(pages.output);
  std::string content;
  bool inPage = false;
  const std::regex heading("^page (\\d+): .*"), stream("^\\s+(\\d+) (\\d+) R$");
  for (std::string text; std::getline(lines, text);) {
    std::smatch match;
    if (std::regex_match(text, match, heading)) {
      inPage = std::stoi(match[1].str()) == page;
    } else if (inPage && std::regex_match(text, match, stream)) {
      const auto data = KeloTest::RunTool(
          "qpdf", {"--show-object=" + match[1].str() + "," + match[2].str(), "--filtered-stream-data", pdf.string()});
      EXPECT_TRUE(data.QpdfSucceeded()) << data;
      content += data.output;
    }
  }
  return content;
}

// Copied pages of documents with real pages: as stored, their content reaches the saved file
// byte for byte; one marked edited after the copy, and one loaded and changed without a mark,
// have their content written anew. All read the same.
TEST(InsertPagesStoredContentOracleTest, CopiedPagesKeepTheirContentUntilOneIsEdited) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sourcePath = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sourcePath);
  KeloTest::ScratchFolder folder;
  KeloTest::OpenDocument source(EngineServices());
  KeloTest::OpenDocument destination(EngineServices());
  ASSERT_TRUE(source.Load(sourcePath));
  ASSERT_TRUE(destination.Load(sourcePath));

  // Source pages 2, 3 and 4 after the destination's first page; the third copy is then edited.
  InsertPageContext progress(3);
  ASSERT_TRUE(destination.InsertPages(source, 0, {1, 2, 3}, progress));
  for (int page = 1; page <= 3; ++page) EXPECT_TRUE(destination.GetPage(page)->IsModified()) << page;
  destination.GetPage(3)->SetModified(true);
  auto& loaded = dynamic_cast<Page&>(*destination.GetPage(2));
  loaded.Load();
  {
    const Page::ContentLock hold(loaded);
    auto box = std::make_unique<VectorImage>(GraphicsStateParams());
    box->AppendRectangle(1, 2, 3, 4);
    box->SetPaintKind(EPK_Fill);
    hold.GetContent().Insert(std::move(box), hold.GetContent().GetCount());
  }
  SaveContext context;
  const fs::path saved = folder.Path() / "Café copied.pdf";
  ASSERT_EQ(destination.SaveTo(saved, false, context), Document::kSaved) << destination.GetLastSaveError();
  for (int page = 1; page <= 3; ++page) EXPECT_FALSE(destination.GetPage(page)->IsModified()) << page;
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));

  for (const int page : {2, 3, 4}) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string stored = PageContent(sourcePath, page);
    ASSERT_FALSE(stored.empty());
    const std::string written = PageContent(saved, page);
    if (page == 2) {
      EXPECT_EQ(written, stored);
    }
    if (page == 3) {
      EXPECT_TRUE(std::regex_search(written, std::regex("1(\\.0)? 2(\\.0)? 3(\\.0)? 4(\\.0)? re\\s+f")))
          << written.substr(written.size() - 200);
    }
    if (page == 4) {
      EXPECT_NE(written, stored);
    }
    const auto text = [](const fs::path& pdf, int number) {
      const std::string at = std::to_string(number);
      const auto run = KeloTest::RunTool("pdftotext", {"-layout", "-f", at, "-l", at, pdf.string(), "-"});
      EXPECT_TRUE(run.Succeeded()) << run;
      return run.output;
    };
    EXPECT_EQ(text(saved, page), text(sourcePath, page));
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, InsertPagesOracleTest,
                         ::testing::Values("pdftex-outlines-labels.pdf", "enc-aes-128.pdf", "enc-rc4-40.pdf"));

}  // namespace
}  // namespace insert_pages_oracle_test
}  // namespace Core
