// convert --to pdf --ocr: a scanned page's searchable copy, read back by poppler: the recognised
// text is there and the scan is the image object it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_searchable_copy_oracle_test {
namespace {

namespace fs = std::filesystem;

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

// pdfimages' rows without the running number and the object's number and generation.
std::string ImageRows(const fs::path& pdf) {
  const auto run = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  EXPECT_TRUE(run.Succeeded()) << run;
  std::istringstream lines(run.output);
  std::string line, rows;
  for (int n = 0; std::getline(lines, line); ++n) {
    if (n < 2) continue;
    std::istringstream fields(line);
    std::vector<std::string> columns;
    for (std::string field; fields >> field;) columns.push_back(field);
    if (columns.size() < 16) continue;
    columns.erase(columns.begin() + 10, columns.begin() + 12);
    columns.erase(columns.begin() + 1);
    for (const std::string& column : columns) rows += column + " ";
    rows += "\n";
  }
  return rows;
}

TEST(KeloBenchSearchableCopyOracleTest, AScannedPageGainsItsTextAndKeepsItsImage) {
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  for (const char* tool : {"img2pdf", "pdftoppm", "pdftotext", "pdfimages", "qpdf"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
  }
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Документы";
  fs::create_directories(folder);
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/ocr/tests/make_scanned_fixtures.py").string(), folder.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << " (python3-reportlab is needed)";
  const fs::path source = folder / "Café scan.pdf", copy = folder / "Café searchable.pdf";
  ASSERT_TRUE(
      KeloTest::RunTool("qpdf", {"--empty", "--pages", (folder / "scanned3.pdf").string(), "1", "--", source.string()})
          .Succeeded());

  const auto run = RunBench({"convert", "--to", "pdf", "--ocr", source.string(), copy.string()});
  if (run.errors.find("the OCR engine") != std::string::npos) GTEST_SKIP() << run.errors;
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  ASSERT_TRUE(KeloTest::QpdfCheck(copy));
  EXPECT_EQ(ImageRows(copy), ImageRows(source));
  const auto text = KeloTest::RunTool("pdftotext", {copy.string(), "-"});
  ASSERT_TRUE(text.Succeeded()) << text;
  // The fixture's first words, as the recognised page must hold them.
  std::ifstream known(folder / "scanned3-1.txt");
  std::string first;
  known >> first;
  ASSERT_FALSE(first.empty());
  EXPECT_NE(text.output.find(first), std::string::npos) << text.output;

  // A picture has no searchable copy to make.
  EXPECT_EQ(RunBench({"convert", "--to", "png", "--ocr", source.string(), (folder / "out").string()}).exitStatus, 2);
}

}  // namespace
}  // namespace kelo_bench_searchable_copy_oracle_test
