// Keeping marked content as a header: which pages the running title of a five-page fixture
// repeats on gives the result code, the progress reached, and (when found) one item and one undo
// step; the saved file shows the title once on the pages of the item's set (pdftotext) from a
// Pagination artifact in their content (qpdf), and nowhere else.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "core/text/colontitle_text_finder.h"
#include "main/tools/headers_footers/colontitle_mng.h"
#include "testing/colontitle_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace colontitle_mng_test {
namespace {

namespace fs = std::filesystem;
using Tools::ColontitleMng;

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::string PageText(const fs::path& pdf, int number) {
  const auto text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return text.output;
}

// The decoded content of each page, in page order (one content stream a page).
std::vector<std::string> DecodedContents(const fs::path& pdf) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  const std::regex content(R"(content:\s+(\d+) 0 R)");
  std::vector<std::string> contents;
  for (auto it = std::sregex_iterator(pages.output.begin(), pages.output.end(), content); it != std::sregex_iterator();
       ++it)
    contents.push_back(
        KeloTest::RunTool("qpdf", {"--show-object=" + (*it)[1].str(), "--filtered-stream-data", pdf.string()}).output);
  return contents;
}

// The running title's first character on the page, as a text position of the document's caret.
Core::TextPosition TitleOn(Core::CCaret& caret, int page) {
  for (Core::TextPosition at = caret.GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol())
    if (at.GetPageIndex() == page && at.GetSymbol() && at.GetSymbol()->GetUnicode() == U'Q') return at;
  return {};
}

class ColontitleMngOracleTest : public ::testing::Test {
 protected:
  KeloTest::ScratchFolder folder_;
};

TEST_F(ColontitleMngOracleTest, RepeatsDecideThePagesOfTheHeader) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  struct Row {
    const char* name;
    int pages;
    std::vector<int> titled;  // page indices that carry the title
    int marked;  // page index the title is marked on
    int code;
    int progressAfterScan;
  };
  const std::vector<Row> rows = {
      {"repeated on pages 1, 3 and 5", 5, {0, 2, 4}, 0, ColontitleMng::kOddPages, 50},
      {"repeated on every page", 5, {0, 1, 2, 3, 4}, 0, ColontitleMng::kAllPages, 50},
      {"repeated on pages 2 and 4, marked on 2", 5, {1, 3}, 1, ColontitleMng::kEvenPages, 50},
      {"marked on 5, repeated on every page", 5, {0, 1, 2, 3, 4}, 4, ColontitleMng::kAllPages, 50},
      {"missing on page 3", 5, {0, 1, 3, 4}, 0, ColontitleMng::kNotFound, 100},
      {"a one-page document", 1, {0}, 0, ColontitleMng::kAllPages, 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto titled = [&row](int index) {
      return std::find(row.titled.begin(), row.titled.end(), index) != row.titled.end();
    };
    const fs::path file = folder_ / ("Bericht " + std::to_string(&row - rows.data()) + ".pdf");
    KeloTest::WriteFile(file, ColontitleTest::PagesPdf(row.pages, [&](int index) {
                          return titled(index) ? std::string("BT /F1 12 Tf 40 370 Td (Quarterly Report) Tj ET\n")
                                               : std::string();
                        }));
    auto document = ColontitleTest::Open(file);
    auto& caret = dynamic_cast<Core::CCaret&>(document->GetCaret());
    caret.BindPageContainer();
    for (int index = 0; index < row.pages; ++index) ColontitleTest::PageAt(*document, index).PrepareTextBlocks();
    const Core::TextPosition title = TitleOn(caret, row.marked);
    ASSERT_TRUE(title.IsSet());
    auto& manager = ColontitleTest::Manager(*document);
    const int steps = document->GetActionHistory().GetLast();

    ColontitleMng job(manager, row.marked, {},
                      {std::make_shared<Core::ColontitleTextPositions>(title.Truncated(), title.BlockEnd())});
    EXPECT_EQ(job.Scan(), row.code);
    EXPECT_EQ(job.GetResultCode(), row.code);
    EXPECT_EQ(job.GetProgress(), row.progressAfterScan);
    EXPECT_TRUE(job.IsDone());
    const auto item = job.Commit();
    EXPECT_EQ(item != nullptr, row.code != ColontitleMng::kNotFound);
    EXPECT_EQ(job.GetProgress(), 100);
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(manager.GetItems().size(), row.code ? 1u : 0u);
    EXPECT_EQ(document->GetActionHistory().GetLast(), steps + (row.code ? 1 : 0)) << "one step";
    if (item) {
      EXPECT_EQ(item->GetKind(), row.code);
      // Undo gives every page its own title back; redo takes it again.
      document->GetActionHistory().Undo(document.get());
      EXPECT_TRUE(manager.IsEmpty());
      for (int index = 0; index < row.pages; ++index) {
        const std::string content = ColontitleTest::ContentBytes(ColontitleTest::PageAt(*document, index));
        EXPECT_EQ(Count(content, "Quarterly"), titled(index) ? 1u : 0u) << index;
      }
      document->GetActionHistory().Redo(document.get());
      EXPECT_EQ(manager.GetItems().size(), 1u);
    }

    const fs::path saved = folder_ / "saved.pdf";
    Core::SaveContext context;
    ASSERT_EQ(document->SaveTo(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
    const std::vector<std::string> contents = DecodedContents(saved);
    ASSERT_EQ(contents.size(), static_cast<std::size_t>(row.pages));
    for (int index = 0; index < row.pages; ++index) {
      SCOPED_TRACE(index + 1);
      const bool inItem = item && item->AppliesToPage(index);
      // Once on every page that had it: from the header on the pages of its set, from the page's
      // own content elsewhere.
      EXPECT_EQ(Count(PageText(saved, index + 1), "Quarterly Report"), titled(index) || inItem ? 1u : 0u);
      const std::string& content = contents[static_cast<std::size_t>(index)];
      EXPECT_EQ(Count(content, "/Pagination"), inItem ? 1u : 0u) << content;
      if (inItem) {
        EXPECT_NE(content.find("/Artifact"), std::string::npos) << content;
        EXPECT_NE(content.find("<</Subtype/Header/Type/Pagination>> BDC"), std::string::npos) << content;
        EXPECT_EQ(content.find("Quarterly"), std::string::npos) << "the page's own copy is gone";
      }
    }
  }
}

// Stops the job at its first progress.
class StopAtFirstProgress : public ObserverGUI::Events::ChangeListener<ObserverGUI::ProgressModel> {
 public:
  explicit StopAtFirstProgress(ColontitleMng& job) : job_(job) {}
  void OnChange(const ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>&) override {
    if (job_.GetProgress() < 100) job_.Cancel();
  }

 private:
  ColontitleMng& job_;
};

TEST_F(ColontitleMngOracleTest, AStopWhileScanningChangesNothing) {
  const fs::path file = folder_ / "stopped.pdf";
  KeloTest::WriteFile(file, ColontitleTest::PagesPdf(5, [](int) {
                        return std::string("BT /F1 12 Tf 40 370 Td (Quarterly Report) Tj ET\n");
                      }));
  auto document = ColontitleTest::Open(file);
  auto& caret = dynamic_cast<Core::CCaret&>(document->GetCaret());
  caret.BindPageContainer();
  ColontitleTest::PageAt(*document, 0).PrepareTextBlocks();
  const Core::TextPosition title = TitleOn(caret, 0);
  ASSERT_TRUE(title.IsSet());
  auto& manager = ColontitleTest::Manager(*document);
  const int steps = document->GetActionHistory().GetLast();
  ColontitleMng job(manager, 0, {},
                    {std::make_shared<Core::ColontitleTextPositions>(title.Truncated(), title.BlockEnd())});
  StopAtFirstProgress stop(job);
  job.ProgressModel::AddListener(&stop);
  EXPECT_EQ(job.Scan(), ColontitleMng::kNotFound);
  job.ProgressModel::RemoveListener(&stop);
  EXPECT_TRUE(job.IsCancelled());
  EXPECT_EQ(job.Commit(), nullptr);
  EXPECT_TRUE(manager.IsEmpty());
  EXPECT_EQ(document->GetActionHistory().GetLast(), steps);
}

TEST(ColontitleMngTexts, EachResultCodeTellsTheUser) {
  EXPECT_FALSE(ColontitleMng::ResultText(ColontitleMng::kNotFound).empty());
  EXPECT_TRUE(ColontitleMng::ResultText(ColontitleMng::kAllPages).empty());
  EXPECT_NE(ColontitleMng::ResultText(ColontitleMng::kEvenPages), ColontitleMng::ResultText(ColontitleMng::kOddPages));
}

}  // namespace
}  // namespace colontitle_mng_test
