// Pages against the independent tools: sizes and rotations as pdfinfo reports them for every
// sample, and a document whose pages were loaded, unloaded, changed and saved, checked by qpdf
// and pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/page/page/page_loader.h"
#include "core/page/page/tests/fake_parser.h"
#include "core/page/page/tests/page_fixture.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace page_oracle_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The defaults stand for lines not seen yet: rotation starts at -1 so that a missing "rot" line
// cannot pass for an unturned page, whose rotation is 0.
struct PdfinfoPage {
  float width = 0;
  float height = 0;
  int rotation = -1;
};

// The "Page N size" and "Page N rot" lines of pdfinfo -f 1 -l last.
std::map<int, PdfinfoPage> ReadPdfinfo(const fs::path& file, int pages, std::string& failure) {
  const KeloTest::ToolResult result =
      KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", std::to_string(pages), file.string()});
  std::map<int, PdfinfoPage> answer;
  // A failed run gives an empty map and the tool's error text, so the caller can tell a refused
  // file from a wrong answer.
  if (!result.Succeeded()) {
    failure = result.errors;
    return answer;
  }
  static const std::regex size(R"(Page +(\d+) size: +([0-9.]+) x ([0-9.]+) pts)");
  static const std::regex rotation(R"(Page +(\d+) rot: +(-?\d+))");
  std::smatch match;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, size)) {
      // The size and rot lines of a page arrive separately, and operator[] makes the entry for
      // whichever comes first. "Page 2 size: 612 x 792 pts" sets width 612 and height 792 under
      // key 2; "Page 2 rot: 90" then fills in the rotation of the same entry.
      answer[std::stoi(match[1])].width = std::stof(match[2]);
      answer[std::stoi(match[1])].height = std::stof(match[3]);
    } else if (std::regex_search(line, match, rotation)) {
      answer[std::stoi(match[1])].rotation = std::stoi(match[2]);
    }
  }
  return answer;
}

// Compares each page of every sample that both the reader and pdfinfo can open. No page is loaded
// here: size and rotation are asked of the page as it stands after opening.
TEST(PageSamplesOracleTest, SizeAndRotationOfEveryPageMatchPdfinfo) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("truetype-quartz-v13.pdf"));
  int checked = 0;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(KeloTest::SamplesFolder())) {
    if (entry.path().extension() == ".pdf") files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes the files run in the same order each
  // time.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::unique_ptr<KeloTest::OpenDocument> document;
    try {
      document = PageTest::OpenWithPages(file);
    } catch (const std::exception&) {
      continue;  // a file the reader does not open
    }
    if (!document->IsLoaded()) continue;
    std::string failure;
    const std::map<int, PdfinfoPage> expected = ReadPdfinfo(file, document->GetPageCount(), failure);
    if (expected.empty()) continue;  // pdfinfo refuses it (a damaged file the reader repairs)
    for (int i = 0; i < document->GetPageCount(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      // pdfinfo counts pages from 1, the document from 0, so page index 0 is looked up under key
      // 1. A page missing from the map ends the test before the iterator is dereferenced.
      const auto found = expected.find(i + 1);
      ASSERT_NE(found, expected.end());
      const Core::Page& page = PageTest::PageOf(*document, i);
      // The tool prints rounded decimals, so sizes are compared with a tolerance: 595.2756 against
      // a printed 595.276 differs by 0.0004 and passes.
      EXPECT_NEAR(page.GetSize().x, found->second.width, 0.01f);
      EXPECT_NEAR(page.GetSize().y, found->second.height, 0.01f);
      EXPECT_EQ(page.GetRotation(), found->second.rotation);
      ++checked;
    }
  }
  // Files can be skipped at three places above; without this check the test would pass even if
  // every one of them were.
  EXPECT_GT(checked, 0);
}

std::string PageTextOf(const fs::path& file, int page) {
  // Equal first and last page numbers limit the output to one page, counted from 1, and the final
  // "-" sends the text to standard output. A failed run is recorded as a test failure, but the
  // output is still returned.
  const KeloTest::ToolResult result =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(page), "-l", std::to_string(page), file.string(), "-"});
  EXPECT_TRUE(result.Succeeded()) << result;
  return result.output;
}

TEST(PageCommitOracleTest, PagesLoadAndUnloadBothWaysAndAChangedPageSavesIntoASoundFile) {
  KeloTest::ScratchFolder folder("kelo_page_commit_");
  const fs::path original = folder / "fixture.pdf";
  KeloTest::WriteFile(original, PageTest::FixtureBytes());
  PageTest::FakeParser parser;
  // This page's parse breaks off, yet the loop below expects it to count as loaded like the
  // others.
  parser.BreakOn(PageTest::ContentNumber(PageTest::kBroken));
  auto document = PageTest::OpenWithPages(original, parser.Support());
  auto* loader = dynamic_cast<Core::PageLoader*>(document->GetPageLoader());
  ASSERT_NE(loader, nullptr);

  // Through the loader, then directly, each followed by unloading.
  for (int i = 0; i < document->GetPageCount(); ++i) PageTest::PageOf(*document, i).RequestLoad();
  // Requests for all pages are already in the queue, so the loader may still be working on later
  // pages while this thread unloads and reloads earlier ones.
  for (int i = 0; i < document->GetPageCount(); ++i) {
    Core::Page& page = PageTest::PageOf(*document, i);
    // Settling comes first, because IsLoaded may still be false while the request is waiting or
    // being served.
    ASSERT_TRUE(loader->WaitUntilSettled(page, 10s));
    EXPECT_TRUE(page.IsLoaded());
    page.Unload(true);
    page.Load();
    EXPECT_TRUE(page.IsLoaded());
    page.Unload(true);
    EXPECT_FALSE(page.IsLoaded());
  }

  Core::Page& changed = PageTest::PageOf(*document, PageTest::kPlain);
  changed.Load();
  changed.SetModified(true);
  const fs::path saved = folder / "saved.pdf";
  Core::SaveContext context;
  // Saving has to commit the changed page by itself: CommitContent is not called here, and the
  // cleared mark checked below shows that it happened.
  ASSERT_EQ(document->SaveTo(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
  EXPECT_FALSE(changed.IsModified());

  // The only complaint allowed is the fixture's own broken content stream.
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
  EXPECT_TRUE(check.QpdfSucceeded()) << check << check.output;
  std::istringstream report(check.output + check.errors);
  for (std::string line; std::getline(report, line);) {
    if (line.find("WARNING") == std::string::npos) continue;
    // The object number is enclosed by "stream " and " 0 (content", so it has to match whole: with
    // number 7, a warning about stream 17 or 70 would not be let through.
    EXPECT_NE(line.find("stream " + std::to_string(PageTest::ContentNumber(PageTest::kBroken)) + " 0 (content"),
              std::string::npos)
        << line;
  }
  for (int i = 0; i < PageTest::kFixturePages; ++i) {
    // The changed page is left out because its content was written anew from the fake parser's
    // elements, so its text need not match the original.
    if (i == PageTest::kPlain) continue;
    SCOPED_TRACE(i);
    const std::string text = PageTextOf(saved, i + 1);
    EXPECT_EQ(text, PageTextOf(original, i + 1));
    // Equal texts could both be empty, so the expected words are looked for as well.
    EXPECT_NE(text.find(PageTest::PageText(i)), std::string::npos);
  }
}

}  // namespace
}  // namespace page_oracle_test
