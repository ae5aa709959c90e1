// Combining rows into one new PDF, read back with pdfinfo, pdftotext and pdfdetach.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/page/render/insert_page_context.h"
#include "main/convert/combine/combine_file_list.h"
#include "main/convert/combine/combine_job.h"
#include "main/convert/combine/combine_work_folder.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/document/text/text_paginator.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace ConvertTest::combine_job_oracle_test {
namespace {

namespace fs = std::filesystem;
using Converter::Combine::CombineFileList;
using Converter::Combine::CombineJob;
using Converter::Combine::CombineJobPorts;
using Converter::Combine::CombineRow;
using Converter::Combine::CombineWorkFolder;

fs::path Template() { return KeloTest::SourcePath("main/document/resources/Templates/Empty.template"); }

std::shared_ptr<Core::Document> Load(const fs::path& path) {
  auto document = std::make_shared<Converter::Import::NewPdfDocument>();
  return document->LoadTemplate(path) ? document : nullptr;
}

// A failed tool is reported by EXPECT, and its output is returned all the same, so the caller's
// own checks still run and add to the report.
std::string Tool(const char* tool, std::vector<std::string> arguments) {
  const KeloTest::ToolResult result = KeloTest::RunTool(tool, arguments);
  EXPECT_TRUE(result.Succeeded()) << tool << " " << result;
  return result.output;
}

// Reads the number after the six characters of "Pages:"; std::stoi skips the blanks in between, so
// "Pages:     7" gives 7. Without such a line the result is -1, which no expected count equals.
int Pages(const fs::path& pdf) {
  const std::string info = Tool("pdfinfo", {pdf.string()});
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class CombineJobOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These tests read results back with outside programs, so a machine that lacks one skips them
    // instead of failing.
    for (const char* tool : {"pdfinfo", "pdftotext", "pdfdetach", "pdftoppm"})
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    if (Converter::Import::EmptyTemplatePath().empty()) GTEST_SKIP() << "no blank template beside the test program";
  }

  CombineJobPorts Ports() {
    CombineJobPorts ports;
    ports.templatePath = Template();
    ports.author = {L"Тест", L"Kelo PDF 5", {}};
    ports.load = Load;
    ports.ownerPassword = [](Core::Document&) { return true; };
    // Compares addresses: one chosen document counts as modified. While modified_ is null, none
    // does.
    ports.isModified = [this](Core::Document& document) { return &document == modified_; };
    ports.convert = [](const fs::path& source, const fs::path& target) {
      return Converter::Import::ConvertFileToPdfHere(source, target);
    };
    // Each question is recorded with its last-row flag before the prepared answer is given, so a
    // test can check both how often and about what the job asked.
    ports.askContinue = [this](const std::wstring& path, bool last) {
      asked_.emplace_back(path, last);
      return answer_;
    };
    // The counter gives each request a new name ("Combine Café 1.pdf", then 2), so one combine
    // does not write over the result of another and leftovers can be counted.
    ports.resultName = [this] { return scratch_ / ("Combine Café " + std::to_string(++results_) + ".pdf"); };
    return ports;
  }

  KeloTest::ScratchFolder scratch_;
  Core::Document* modified_ = nullptr;
  std::vector<std::pair<std::wstring, bool>> asked_;
  bool answer_ = true;
  int results_ = 0;
};

TEST_F(CombineJobOracleTest, DocumentsFilesAndAttachmentsInListOrder) {
  for (const char* sample : {"pdftex-outlines-labels.pdf", "std14-helloworld-v17.pdf", "fpdf-embedded-files.pdf"})
    KELO_REQUIRE_FILE(KeloTest::SamplePath(sample));
  // The program's pourer, as the program installs it.
  Converter::Import::SetProgramTextPourer(
      [](Core::Document& document, Core::Document& blank, const std::wstring& text) {
        return Documents::TextPaginator(document, blank, text).Run();
      });
  // The name has no extension because pdftoppm adds ".png" to it itself; the row for this image
  // below adds the same ending.
  const fs::path png = scratch_ / "Документы";
  Tool("pdftoppm",
       {"-png", "-r", "20", "-singlefile", KeloTest::SamplePath("std14-helloworld-v17.pdf").string(), png.string()});
  // The literal is split after the byte order mark because a hex escape takes in all hex digits
  // that follow: joined, the "Caf" of "Café" would become part of the last escape.
  std::ofstream(scratch_ / "Café.txt", std::ios::binary) << "\xEF\xBB\xBF"
                                                            "Café poured\n";

  const auto tex = Load(KeloTest::SamplePath("pdftex-outlines-labels.pdf"));
  const auto hello = Load(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  const auto attached = Load(KeloTest::SamplePath("fpdf-embedded-files.pdf"));
  ASSERT_TRUE(tex && hello && attached);
  // An open document with a change not saved: a page added in front of its text.
  Converter::Import::NewPdfDocument blank;
  ASSERT_TRUE(blank.LoadTemplate(Template()));
  Core::InsertPageContext context(-1);
  // Page 0 of the blank goes in front, so the open document has two pages while its file on disk
  // still has one.
  ASSERT_TRUE(hello->InsertPages(blank, -1, {0}, context));
  // From here the isModified port reports this document as changed, and the two others as
  // unchanged.
  modified_ = hello.get();

  CombineFileList list;
  list.Add(CombineFileList::DocumentRow(*tex));
  // Limits the first row to two pages of its document. The page count and the text check below
  // both rest on this range.
  ASSERT_TRUE(list.CommitRange(0, L"3-4"));
  list.Add(CombineFileList::DocumentRow(*hello));
  list.Add(CombineFileList::PathRow(png.string() + ".png"));
  list.Add(CombineFileList::PathRow(scratch_ / "Café.txt"));
  list.Add(CombineFileList::DocumentRow(*attached));

  // Both cases combine the same five rows and expect the same pages; they differ in what is left
  // of the attachments.
  struct Case {
    bool convertAttachments;
    const char* attachments;  // pdfdetach -list's first line
  };
  for (const Case& c : {Case{false, "2 embedded files"}, Case{true, "0 embedded files"}}) {
    SCOPED_TRACE(c.convertAttachments);
    std::vector<int> progress;
    CombineJobPorts ports = Ports();
    ports.progress = [&](int percent) { progress.push_back(percent); };
    fs::path work;
    fs::path result;
    {
      // The inner scope ends the folder's life before the result is checked, which shows that the
      // result does not depend on the work folder.
      CombineWorkFolder folder(scratch_ / "work");
      CombineJob job(list.Rows(), c.convertAttachments, ports, folder);
      ASSERT_EQ(job.Run(), CombineJob::Outcome::Completed);
      result = job.ResultPath();
      // Copied out while the folder object still exists, to look for the path once it is gone.
      work = folder.Path();
      // The document with unsaved changes is the one that had to be copied; the unmodified open
      // documents are not in the list.
      EXPECT_EQ(job.CopiedDocuments(), std::vector<Core::Document*>{hello.get()});
      EXPECT_FALSE(work.empty());
      EXPECT_TRUE(fs::exists(work));
    }
    EXPECT_FALSE(fs::exists(work)) << "the work folder goes with its owner";
    ASSERT_TRUE(fs::exists(result));
    // Five rows make steps of 100 / 5 = 20, with a 0 reported before the first row.
    EXPECT_EQ(progress, (std::vector<int>{0, 20, 40, 60, 80, 100}));
    // In list order: pages 3-4 of the first document, two pages of the changed one, one for the
    // image, one for the poured text and one for the document with attachments, 7 in all.
    EXPECT_EQ(Pages(result), 2 + 2 + 1 + 1 + 1);
    const std::string text = Tool("pdftotext", {result.string(), "-"});
    // The first 20 characters of the source's page 3 serve as its mark. Finding them ahead of the
    // other texts shows that the range began at the right page and that the rows kept their order.
    const std::size_t third =
        text.find(Tool("pdftotext", {"-f", "3", "-l", "3", "-eol", "unix",
                                     KeloTest::SamplePath("pdftex-outlines-labels.pdf").string(), "-"})
                      .substr(0, 20));
    const std::size_t helloAt = text.find("Hello, world!");
    const std::size_t poured = text.find("Café poured");
    EXPECT_NE(third, std::string::npos);
    EXPECT_LT(third, helloAt);
    EXPECT_LT(helloAt, poured);
    // npos is the largest std::size_t, so the order check above would pass for a missing last
    // text; this line catches that.
    EXPECT_NE(poured, std::string::npos);
    // rfind with position 0 looks at the start of the output alone, so comparing it with 0 tests
    // for a prefix.
    EXPECT_EQ(Tool("pdfdetach", {"-list", result.string()}).rfind(c.attachments, 0), 0u);
    // Nothing of the open document's change reached its file.
    EXPECT_EQ(Pages(KeloTest::SamplePath("std14-helloworld-v17.pdf")), 1);
  }
  // The pourer was set through a free function and not through the job's ports, so it is taken out
  // again for the tests that follow.
  Converter::Import::SetProgramTextPourer({});
}

TEST_F(CombineJobOracleTest, ARowThatCannotBeAddedAsksAndStopFailsTheCombine) {
  KELO_REQUIRE_FILE(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  const auto hello = Load(KeloTest::SamplePath("std14-helloworld-v17.pdf"));
  ASSERT_TRUE(hello);
  const CombineRow good = CombineFileList::DocumentRow(*hello);
  // The file does not exist, and the convert port below returns false for it, so this row cannot
  // be added unless a case makes the conversion succeed.
  const CombineRow bad = CombineFileList::PathRow(scratch_ / "Café.docx");
  // Stop and Close are called before Run; StopInLastRow calls Stop from inside the conversion of
  // the bad row.
  enum class Act { None, Stop, StopInLastRow, Close };
  // An empty askedLast means that no question may be asked, and pages 0 means that ResultPath must
  // be empty.
  struct Case {
    const char* what;
    std::vector<CombineRow> rows;
    bool answer;
    Act act;
    CombineJob::Outcome outcome;
    std::vector<bool> askedLast;  // the last-row flag of each question
    int pages;  // of the result, when there is one
  };
  // For example "a middle row, Yes": the first good row adds a page, the bad one asks with last =
  // false, the answer lets the job go on and the third row adds a page, so 2 pages. With the bad
  // row alone the same answer still fails, as nothing was added.
  const Case cases[] = {
      {"a middle row, No", {good, bad, good}, false, Act::None, CombineJob::Outcome::Failed, {false}, 0},
      {"a middle row, Yes", {good, bad, good}, true, Act::None, CombineJob::Outcome::Completed, {false}, 2},
      {"the last row is only told", {good, bad}, false, Act::None, CombineJob::Outcome::Failed, {true}, 0},
      {"no row added", {bad}, true, Act::None, CombineJob::Outcome::Failed, {true}, 0},
      {"no rows", {}, true, Act::None, CombineJob::Outcome::Failed, {}, 0},
      {"Stop before the first row", {good, good}, true, Act::Stop, CombineJob::Outcome::Failed, {}, 0},
      {"Stop while the last row is added", {good, bad}, true, Act::StopInLastRow, CombineJob::Outcome::Failed, {}, 0},
      {"Cancel", {good, good}, true, Act::Close, CombineJob::Outcome::Closed, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    asked_.clear();
    answer_ = c.answer;
    CombineWorkFolder folder(scratch_ / "work");
    CombineJobPorts ports = Ports();
    // The convert port needs the job, but the job is built from the ports. The lambda captures
    // this pointer by reference and finds it set by the time Run calls it.
    CombineJob* running = nullptr;
    ports.convert = [&](const fs::path&, const fs::path&) {
      if (c.act == Act::StopInLastRow) {
        // The conversion reports success after the stop, so the failed outcome of this case comes
        // from Stop and not from the row.
        running->Stop();
        return true;
      }
      return false;
    };
    // The converted file of the last row is the document itself.
    ports.load = [&](const fs::path& path) { return c.act == Act::StopInLastRow ? hello : Load(path); };
    CombineJob job(c.rows, false, ports, folder);
    running = &job;
    // Both requests come before Run and must still count when it starts: Stop gives Failed, Close
    // gives Closed, and neither asks a question.
    if (c.act == Act::Stop) job.Stop();
    if (c.act == Act::Close) job.Close();
    EXPECT_EQ(job.Run(), c.outcome);
    std::vector<bool> last;
    for (const auto& [path, isLast] : asked_) {
      last.push_back(isLast);
      EXPECT_EQ(path, Platform::FromPath(scratch_ / "Café.docx"));
    }
    EXPECT_EQ(last, c.askedLast);
    if (c.pages == 0) {
      EXPECT_TRUE(job.ResultPath().empty());
    } else {
      EXPECT_EQ(Pages(job.ResultPath()), c.pages);
    }
  }
  // Results saved while stopping are not left behind.
  std::size_t left = 0;
  // Counts the PDFs directly in the scratch folder, without its subfolders. Of all the cases one
  // completes, so one result may remain.
  for (const auto& entry : fs::directory_iterator(scratch_.Path())) left += entry.path().extension() == ".pdf" ? 1 : 0;
  EXPECT_EQ(left, 1u);
}

}  // namespace
}  // namespace ConvertTest::combine_job_oracle_test
