// The rows to combine: which files are taken, a folder's order, page ranges, moves and loading.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/installer/installed_products.h"
#include "core/page/render/insert_page_context.h"
#include "main/convert/combine/combine_file_list.h"
#include "main/convert/import/new_pdf_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace ConvertTest::combine_file_list_test {
namespace {

namespace fs = std::filesystem;
using Converter::Combine::CombineFileList;
using Converter::Combine::CombineRow;
using Converter::Combine::OfficeProbe;

fs::path Template() { return KeloTest::SourcePath("main/document/resources/Templates/Empty.template"); }

// A blank document of `pages` pages.
std::unique_ptr<Converter::Import::NewPdfDocument> Blank(int pages) {
  // One template page plus `pages` - 1 inserted ones, each placed after the current last page:
  // Blank(10) inserts nine times. This counts on the template having a single page.
  auto document = std::make_unique<Converter::Import::NewPdfDocument>();
  EXPECT_TRUE(document->LoadTemplate(Template()));
  Converter::Import::NewPdfDocument page;
  EXPECT_TRUE(page.LoadTemplate(Template()));
  for (int i = 1; i < pages; ++i) {
    Core::InsertPageContext context(-1);
    document->InsertPages(page, document->GetPageCount() - 1, {0}, context);
  }
  return document;
}

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Office applications of the generations given (a negative one: none).
OfficeProbe Office(int word) {
  // The first callable answers whether an application is installed at all, the second whether it
  // is of the given generation. Both say no for anything but Word, and with -1 the first says no
  // for Word too.
  return {[word](int app) { return app == Common::OfficeWord && word >= 0; },
          [word](int app, int generation) { return app == Common::OfficeWord && generation == word; }};
}

TEST(CombineFileListOracleTest, WhichFilesAreTaken) {
  struct Case {
    const char* name;
    int word;  // the installed Word's generation, -1 for none
    bool supported;
  };
  // Extensions match in any case and names may be non-ASCII. The Word rows show that "letter.docx"
  // is refused with Office2003 and taken with Office2010, while "letter.doc" is taken with
  // Office2003 and refused when there is no Word.
  const Case cases[] = {
      {"Café.PDF", -1, true},
      {"Документы.pdf", -1, true},
      {"notes.TXT", -1, true},
      {"a.jpeg", -1, true},
      {"b.cbr", -1, true},
      {"form.wwf", -1, false},
      {"archive.zip", -1, false},
      {"no extension", -1, false},
      {"letter.doc", Common::Office2003, true},
      {"letter.docx", Common::Office2003, false},
      {"letter.docx", Common::Office2010, true},
      {"letter.doc", -1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CombineFileList::IsSupportedFile(c.name, Office(c.word)), c.supported) << c.name << " " << c.word;

  // Seven of ten chosen, in the order chosen.
  const std::vector<fs::path> chosen = {"1.pdf", "2.wwf", "3.png", "4.txt", "5.exe",
                                        "6.gif", "7.bmp", "8.cbz", "9.zip", "10.pdf"};
  // The three left out are "2.wwf", "5.exe" and "9.zip". "10.pdf" stays last, so the result keeps
  // the given order and is not sorted by name.
  EXPECT_EQ(CombineFileList::SupportedFiles(chosen, Office(-1)),
            (std::vector<fs::path>{"1.pdf", "3.png", "4.txt", "6.gif", "7.bmp", "8.cbz", "10.pdf"}));
}

TEST(CombineFileListOracleTest, AFolderGivesItsFilesInItsOwnOrderAndSkipsLoops) {
  if (!KeloTest::HaveTool("find")) GTEST_SKIP() << "find is not installed";
  KeloTest::ScratchFolder scratch;
  const fs::path top = scratch / "Документы";
  fs::create_directories(top / "Café" / "inner");
  fs::create_directories(top / "second");
  for (const char* name : {"a.pdf", "b.wwf", "Café/c.png", "Café/inner/d.txt", "second/e.pdf", "z.txt"})
    Touch(top / name);
  // A link back up makes a loop; find does not follow it, nor does the walk.
  fs::create_directory_symlink(top, top / "second" / "loop");
  // find lists entries in the order the directory yields them, unsorted, so its output serves as
  // the expected order. The parentheses make `-type f` apply to all three name patterns; without
  // them it would bind to the first alone.
  const KeloTest::ToolResult listed = KeloTest::RunTool(
      "find", {top.string(), "-type", "f", "(", "-name", "*.pdf", "-o", "-name", "*.png", "-o", "-name", "*.txt", ")"});
  ASSERT_TRUE(listed.Succeeded()) << listed;
  std::vector<fs::path> expected;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) expected.emplace_back(line);
  // Five of the six files match, "b.wwf" being the odd one. Asserted first so that an empty
  // listing cannot agree with an empty walk.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(CombineFileList::CollectFolderFiles(top, Office(-1)), expected);
  EXPECT_TRUE(CombineFileList::CollectFolderFiles(scratch / "missing", Office(-1)).empty());
}

TEST(CombineFileListOracleTest, ARangeIsKeptOnlyWhenItNamesPagesOfTheDocument) {
  if (Template().empty()) GTEST_SKIP() << "no blank template";
  // Declared before the list because the row only borrows the document, which therefore has to
  // live longer.
  auto document = Blank(10);
  CombineFileList list;
  list.Add(CombineFileList::DocumentRow(*document, L"Новый"));
  EXPECT_EQ(list.Rows()[0].name, L"Новый.pdf");
  EXPECT_EQ(list.Rows()[0].range, L"1-10");
  struct Case {
    const wchar_t* text;
    bool kept;
    std::vector<std::uint32_t> pages;
  };
  // Typed numbers start at 1 and page indexes at 0, so "1,3,5-7" gives 0, 2, 4, 5, 6. A repeated
  // page stays repeated. "2-12" on ten pages is refused whole, not cut to 2-10.
  const Case cases[] = {
      {L"1,3,5-7", true, {0, 2, 4, 5, 6}},
      {L"2,2", true, {1, 1}},
      {L"", false, {}},
      {L"0", false, {}},
      {L"11", false, {}},
      {L"3-1", false, {}},
      {L"2-12", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << std::string(c.text, c.text + std::wcslen(c.text)) << "'");
    // Starts each case from a partial range, so that "1-10" after a refusal shows the full range
    // was put back and not merely left as it was.
    list.CommitRange(0, L"1,3,5-7");
    EXPECT_EQ(list.CommitRange(0, c.text), c.kept);
    EXPECT_EQ(list.Rows()[0].range, c.kept ? std::wstring(c.text) : L"1-10");
    if (c.kept) {
      EXPECT_EQ(CombineFileList::RangePages(list.Rows()[0]), c.pages);
    }
  }
}

TEST(CombineFileListOracleTest, MovesAndRemovals) {
  CombineFileList list;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) list.Add(CombineFileList::PathRow(name));
  const auto names = [&] {
    std::string order;
    for (const CombineRow& row : list.Rows()) order += row.path.string().front();
    return order;
  };
  struct Case {
    const char* what;
    std::vector<int> selected;
    bool up;
    std::vector<int> after;
    const char* order;
  };
  // The cases run on one list, each starting from the order the last one left. Moving 1 and 3 up
  // turns "abcd" into "badc" and the selection follows to 0 and 2; moving those down restores
  // "abcd". A row already at the edge stays put and stays selected.
  const Case cases[] = {
      {"the first up", {0}, true, {0}, "abcd"},
      {"the last down", {3}, false, {3}, "abcd"},
      {"two up", {1, 3}, true, {0, 2}, "badc"},
      {"two down", {0, 2}, false, {1, 3}, "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.up ? list.MoveUp(c.selected) : list.MoveDown(c.selected), c.after);
    EXPECT_EQ(names(), c.order);
  }
  // Both indexes refer to the list before the call: "a" and "c" go. Removing 0 and then 2 from the
  // shortened list would take "d" instead.
  list.Remove({0, 2});
  EXPECT_EQ(names(), "bd");
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0u);
}

TEST(CombineFileListOracleTest, LoadingTakesPdfFilesAsDocumentsAndStopsBeforeTheNextFile) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  KeloTest::ScratchFolder scratch;
  Touch(scratch / "Café.txt");
  std::ofstream(scratch / "broken.pdf") << "not a PDF";
  const std::vector<fs::path> paths = {KeloTest::SamplePath("std14-helloworld-v17.pdf"), scratch / "broken.pdf",
                                       scratch / "Café.txt", KeloTest::SamplePath("std14-helloworld-v17.pdf")};
  const auto load = [](const fs::path& path) -> std::shared_ptr<Core::Document> {
    auto document = std::make_shared<Converter::Import::NewPdfDocument>();
    return document->LoadTemplate(path) ? document : nullptr;
  };
  std::atomic<bool> stop{false};
  std::vector<CombineRow> rows;
  std::vector<int> progress;
  CombineFileList::LoadFiles(
      paths, stop, load, [&](CombineRow row) { rows.push_back(std::move(row)); },
      [&](int percent) { progress.push_back(percent); });
  ASSERT_EQ(rows.size(), 3u) << "a file that does not load is left out";
  EXPECT_TRUE(rows[0].HasDocument());
  EXPECT_EQ(rows[0].range, L"1-1");
  EXPECT_FALSE(rows[1].HasDocument());
  EXPECT_EQ(rows[1].name, L"Café.txt");
  // Percentages count files, not rows: "broken.pdf" gives no row but still moves the progress from
  // 25 to 50.
  EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));

  // Stop pressed while the second file loads: the rows so far stay, nothing more is loaded.
  rows.clear();
  // The callback sets the flag as the first row arrives, so one row comes out where the run above
  // gave three. The progress callback is left empty here.
  CombineFileList::LoadFiles(paths, stop, load,
                             [&](CombineRow row) {
                               rows.push_back(std::move(row));
                               stop = true;
                             },
                             {});
  EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace ConvertTest::combine_file_list_test
