// The sheets of a job in a PDF file: to the print server (a fake one) as a job's one document,
// or to the chosen file, and what an abandoned or failed job leaves behind. pdfinfo reads the files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "graphics/render_target.h"
#include "main/print/spool_print_sheets.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace spool_print_sheets_test {

using Platform::PrintServer::JobOptions;
using Printing::SpoolPrintSheets;

constexpr float kDpi = 72.0f;
// Any value but 0 would do, since CreateJob answers 0 for a refused job.
constexpr int kJob = 41;

// Plays the print server: it records what it is asked and fails on request, so a test reads the
// whole exchange from its fields afterwards. `sent` counts the documents handed over, refused ones
// included.
class FakeSpooler : public Printing::PrintSpooler {
 public:
  int CreateJob(const std::string& printer, const std::string& title, const JobOptions& options) override {
    created.push_back({printer, title, options});
    return refuseJob ? 0 : kJob;
  }
  // CreateJob must have run first, as created.back() needs an entry. The file is copied during the
  // call because the spool file is to be gone once the job ends; the pages are counted in the
  // copy.
  bool SendDocument(const std::string& printer, int job, const std::filesystem::path& file) override {
    EXPECT_EQ(job, kJob);
    EXPECT_EQ(printer, created.back().printer);
    spool = file;
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    ++sent;
    return !refuseDocument;
  }
  void CancelJob(const std::string&, int job) override { cancelled.push_back(job); }

  struct Created {
    std::string printer, title;
    JobOptions options;
  };
  std::vector<Created> created;
  std::vector<int> cancelled;
  int sent = 0;
  bool refuseJob = false, refuseDocument = false;
  std::filesystem::path spool, copy;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// pdfinfo's page count; nothing when it cannot read the file.
std::optional<int> Pages(const std::filesystem::path& pdf) {
  const auto info = KeloTest::RunTool("pdfinfo", {pdf.string()});
  std::smatch match;
  // `match` points into info.output, so `info` has to outlive it. A line "Pages:   3" gives 3; an
  // empty result equals no number, so a comparison with a count fails.
  if (!info.Succeeded() || !std::regex_search(info.output, match, std::regex(R"(Pages:\s+(\d+))"))) return {};
  return std::stoi(match[1].str());
}

// A failed ASSERT here leaves this helper but not the calling test, which goes on to its own
// checks.
void DrawSheets(SpoolPrintSheets& sheets, int count) {
  for (int i = 0; i < count; ++i) {
    ASSERT_TRUE(sheets.BeginSheet(2100, 2970));
    auto target = sheets.Target();
    target->BeginPaint();
    target->Clear(0xFFFFFFFF);
    target->EndPaint();
    ASSERT_TRUE(sheets.EndSheet());
  }
}

class SpoolPrintSheetsOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (KeloTest::RunTool("pdfinfo", {"-v"}).missing) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    spooler_->copy = folder_ / "sent.pdf";
  }

  std::unique_ptr<SpoolPrintSheets> ToPrinter() {
    JobOptions options;
    options.copies = 2;
    options.collate = false;
    options.media = "iso_a4_210x297mm";
    return SpoolPrintSheets::ToPrinter(spooler_, "Café/Документы", "Документы Café.pdf", options, kDpi);
  }

  KeloTest::ScratchFolder folder_;
  std::shared_ptr<FakeSpooler> spooler_ = std::make_shared<FakeSpooler>();
};

TEST_F(SpoolPrintSheetsOracleTest, AFinishedJobSendsItsSheetsAsOneDocumentAndRemovesTheSpoolFile) {
  auto sheets = ToPrinter();
  ASSERT_TRUE(sheets);
  DrawSheets(*sheets, 2);
  ASSERT_TRUE(sheets->Finish());
  ASSERT_EQ(spooler_->created.size(), 1u);
  EXPECT_EQ(spooler_->created[0].title, "Документы Café.pdf");
  EXPECT_EQ(spooler_->created[0].options.copies, 2);
  EXPECT_FALSE(spooler_->created[0].options.collate);
  // Two sheets and two copies still make one document of two pages: the copies travel as a job
  // option and are not drawn twice.
  EXPECT_EQ(spooler_->sent, 1);
  EXPECT_EQ(Pages(spooler_->copy), 2);
  EXPECT_FALSE(std::filesystem::exists(spooler_->spool));
  EXPECT_TRUE(spooler_->cancelled.empty());
}

TEST_F(SpoolPrintSheetsOracleTest, AnAbandonedOrUndeliveredJobIsCancelledAndLeavesNoSpoolFile) {
  struct Case {
    const char* name;
    bool finish;  // else abandoned
    bool refuseDocument;
    bool destroyOnly;
  };
  for (const Case& c : {Case{"aborted", false, false, false}, Case{"destroyed", false, false, true},
                        Case{"document refused", true, true, false}}) {
    SCOPED_TRACE(c.name);
    // A fresh fake starts the counts at zero; SetUp gave the copy path to the first one, so it is
    // set again here.
    spooler_ = std::make_shared<FakeSpooler>();
    spooler_->copy = folder_ / "sent.pdf";
    spooler_->refuseDocument = c.refuseDocument;
    auto sheets = ToPrinter();
    ASSERT_TRUE(sheets);
    DrawSheets(*sheets, 1);
    if (c.finish) {
      EXPECT_FALSE(sheets->Finish());
    } else if (!c.destroyOnly) {
      sheets->Abort();
    }
    // Destroying the sheets after Finish or Abort must not cancel again: the list has to hold kJob
    // exactly once in all three cases.
    sheets.reset();
    EXPECT_EQ(spooler_->cancelled, std::vector<int>{kJob});
    EXPECT_EQ(spooler_->sent, c.refuseDocument ? 1 : 0);
    // The fake learns the path in SendDocument, so this applies to the refused document, whose
    // spool file must go although the job failed.
    if (!spooler_->spool.empty()) {
      EXPECT_FALSE(std::filesystem::exists(spooler_->spool));
    }
  }
}

TEST_F(SpoolPrintSheetsOracleTest, AJobTheServerRefusesIsNotStarted) {
  spooler_->refuseJob = true;
  EXPECT_FALSE(ToPrinter());
}

TEST_F(SpoolPrintSheetsOracleTest, TheChosenFileIsReplacedWholeOrLeftAsItWas) {
  std::filesystem::create_directory(folder_ / "Документы");
  const auto file = folder_ / "Документы" / "Café.pdf";
  // The temporary stream closes at the end of the statement, so "old" is written out before the
  // sheets start.
  std::ofstream(file, std::ios::binary) << "old";
  {
    auto sheets = SpoolPrintSheets::ToFile(file, kDpi);
    ASSERT_TRUE(sheets);
    DrawSheets(*sheets, 2);
    sheets->Abort();
  }
  EXPECT_EQ(ReadAll(file), "old");
  {
    auto sheets = SpoolPrintSheets::ToFile(file, kDpi);
    ASSERT_TRUE(sheets);
    // Three sheets, not two, so that the count cannot come from the abandoned run above.
    DrawSheets(*sheets, 3);
    EXPECT_TRUE(sheets->Finish());
  }
  EXPECT_EQ(Pages(file), 3);
  EXPECT_TRUE(spooler_->created.empty());
}

TEST_F(SpoolPrintSheetsOracleTest, AFileThatCannotBeWrittenIsReportedAndNotLeftInPart) {
  // With no parent folder the failure shows at the start, as a null result.
  EXPECT_FALSE(SpoolPrintSheets::ToFile(folder_ / "missing" / "Café.pdf", kDpi));
  // The folder goes while the sheets are drawn.
  std::filesystem::create_directory(folder_ / "Документы");
  const auto file = folder_ / "Документы" / "Café.pdf";
  auto sheets = SpoolPrintSheets::ToFile(file, kDpi);
  ASSERT_TRUE(sheets);
  DrawSheets(*sheets, 1);
  std::filesystem::remove_all(folder_ / "Документы");
  // Finish has to report the loss, and must not bring the folder back to hold its file.
  EXPECT_FALSE(sheets->Finish());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Документы"));
}

}  // namespace spool_print_sheets_test
