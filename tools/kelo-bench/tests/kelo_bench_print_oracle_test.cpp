// kelo-bench print on samples as a user runs it: the printed PDF has the input's pages and page
// sizes (pdfinfo), no fonts (text prints as outlines, pdffonts), and pdftoppm's rendering of it
// matches kelo-bench render's software drawing of the same pages; the PostScript output, rendered
// by Ghostscript, matches too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_print_oracle_test {
namespace {

namespace fs = std::filesystem;

const char* const kSamples[] = {
    "std14-helloworld-v17.pdf", "fpdf-images-smask.pdf", "cjk-korean-xetex.pdf",  "highlight-math-pdftex.pdf",
    "ccitt-pdftex-v14.pdf",     "tagged-v20.pdf",        "pagelabels-pdftex.pdf",
};

std::vector<fs::path> Images(const fs::path& folder) {
  std::vector<fs::path> images;
  for (const auto& entry : fs::directory_iterator(folder)) images.push_back(entry.path());
  std::sort(images.begin(), images.end());
  return images;
}

// The "Pages:" line and every "Page N size:" line of pdfinfo.
std::vector<std::string> PageSizes(const fs::path& pdf) {
  const KeloTest::ToolResult info = KeloTest::RunTool("pdfinfo", {"-l", "9999", pdf.string()});
  EXPECT_TRUE(info.Succeeded()) << info;
  std::vector<std::string> lines;
  const std::regex wanted(R"(^(Pages:.*|Page +\d+ size:.*)$)");
  std::string line;
  for (char c : info.output + "\n") {
    if (c != '\n') {
      line += c;
      continue;
    }
    if (std::regex_match(line, wanted)) lines.push_back(line);
    line.clear();
  }
  return lines;
}

int Matching(const fs::path& ours, const fs::path& theirs, int& pages) {
  const std::vector<fs::path> a = Images(ours), b = Images(theirs);
  EXPECT_EQ(a.size(), b.size());
  int matching = 0;
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const KeloTest::PageComparison comparison = KeloTest::ComparePages(a[i], b[i]);
    // Glyphs print as outlines, which the rasterisers anti-alias otherwise than our glyph
    // coverage: at 72 dpi thin stems miss the ink criterion by a fraction of a percent, so only
    // the pixel criteria are asked of text pages.
    const bool pixelsMatch =
        comparison.sizesMatch && comparison.differing * 100 <= comparison.compared && comparison.rms <= 8.0;
    if (comparison.Matches() || pixelsMatch) {
      ++matching;
    } else {
      ADD_FAILURE() << b[i] << ": " << comparison.Describe();
    }
  }
  pages += static_cast<int>(a.size());
  return matching;
}

TEST(KeloBenchPrintOracleTest, PrintedPagesMatchTheSoftwareDrawing) {
  for (const char* tool : {"pdfinfo", "pdffonts", "pdftoppm"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  KeloTest::ScratchFolder scratch;
  int pages = 0, matching = 0;
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    const fs::path input = KeloTest::SamplePath(sample);
    const std::string name = fs::path(sample).stem().string();
    const fs::path printed = scratch / (name + ".pdf");
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", printed.string(), "--dpi", "72"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
    EXPECT_EQ(PageSizes(printed), PageSizes(input));
    const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {printed.string()});
    EXPECT_EQ(std::count(fonts.output.begin(), fonts.output.end(), '\n'), 2) << fonts.output;

    const fs::path ours = scratch / (name + "-ours"), theirs = scratch / (name + "-printed");
    fs::create_directories(ours);
    fs::create_directories(theirs);
    const Platform::ProgramResult render = Platform::RunProgram(
        KELO_BENCH_PROGRAM, {"render", input.string(), "--all", "--dpi", "72", "--out", (ours / "%d.png").string()});
    ASSERT_EQ(render.exitStatus, 0) << render.errors;
    // kelo-bench numbers its pages without padding; pdftoppm pads: sort both by number.
    for (const auto& entry : fs::directory_iterator(ours)) {
      const std::string stem = entry.path().stem().string();
      fs::rename(entry.path(), ours / (std::string(6 - std::min<std::size_t>(6, stem.size()), '0') + stem + ".png"));
    }
    ASSERT_TRUE(
        KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", printed.string(), (theirs / "p").string()}).Succeeded());
    matching += Matching(ours, theirs, pages);
  }
  EXPECT_EQ(matching, pages);
}

TEST(KeloBenchPrintOracleTest, PostScriptOutputMatchesThePdfOutput) {
  if (!KeloTest::HaveTool("gs") || !KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "gs or pdftoppm is not installed";
  KeloTest::ScratchFolder scratch;
  const fs::path input = KeloTest::SamplePath("highlight-math-pdftex.pdf");
  const fs::path pdf = scratch / "out.pdf", ps = scratch / "out.ps";
  for (const fs::path& out : {pdf, ps}) {
    const Platform::ProgramResult print =
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"print", input.string(), "--out", out.string(), "--dpi", "72"});
    ASSERT_EQ(print.exitStatus, 0) << print.errors;
  }
  const fs::path fromPdf = scratch / "pdf", fromPs = scratch / "ps";
  fs::create_directories(fromPdf);
  fs::create_directories(fromPs);
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (fromPdf / "p").string()}).Succeeded());
  const KeloTest::ToolResult gs = KeloTest::RunTool(
      "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-dTextAlphaBits=4",
             "-dGraphicsAlphaBits=4", "-sOutputFile=" + (fromPs / "p-%02d.png").string(), ps.string()});
  ASSERT_TRUE(gs.Succeeded()) << gs;
  int pages = 0;
  EXPECT_EQ(Matching(fromPdf, fromPs, pages), pages);
  EXPECT_EQ(pages, 2);
}

TEST(KeloBenchPrintOracleTest, BadArgumentsAreUsageErrors) {
  KeloTest::ScratchFolder scratch;
  const std::string input = KeloTest::SamplePath("std14-helloworld-v17.pdf").string();
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"print", input},
           {"print", input, "--out", (scratch / "x.png").string()},
           {"print", input, "--out", (scratch / "x.pdf").string(), "--pages", "2-1"},
           {"print", input, "--out", (scratch / "x.pdf").string(), "--dpi", "0"},
       }) {
    EXPECT_EQ(Platform::RunProgram(KELO_BENCH_PROGRAM, arguments).exitStatus, 2) << arguments.back();
  }
  const Platform::ProgramResult outside = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"print", input, "--out", (scratch / "x.pdf").string(), "--pages", "1-5"});
  EXPECT_EQ(outside.exitStatus, 1);
  EXPECT_NE(outside.errors.find("outside the document's 1 pages"), std::string::npos) << outside.errors;
  EXPECT_FALSE(fs::exists(scratch / "x.pdf"));
}

// Files that qpdf protects with an owner password and print permissions of its own choosing.
TEST(KeloBenchPrintOracleTest, TheFilesPrintPermissionIsKept) {
  if (!KeloTest::HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
  KeloTest::ScratchFolder scratch;
  const std::string input = KeloTest::SamplePath("std14-helloworld-v17.pdf").string();
  const struct {
    const char* print;  // qpdf's --print
    const char* password;  // kelo-bench's --password, or none
    bool printed;
  } cases[] = {
      {"none", nullptr, false},
      {"none", "", false},
      {"none", "wrong", false},
      // The owner password lifts every restriction.
      {"none", "owner", true},
      // Printing at low quality is printing.
      {"low", nullptr, true},
      {"full", nullptr, true},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.print) + " / " + (c.password ? c.password : "(no password)");
    const fs::path protectedFile = scratch / (std::string("print-") + c.print + ".pdf");
    const KeloTest::ToolResult qpdf =
        KeloTest::RunTool("qpdf", {"--encrypt", "", "owner", "128", "--use-aes=y", std::string("--print=") + c.print,
                                   "--", input, protectedFile.string()});
    ASSERT_TRUE(qpdf.Succeeded()) << qpdf;
    const fs::path out = scratch / "out.pdf";
    fs::remove(out);
    std::vector<std::string> arguments = {"print", protectedFile.string(), "--out", out.string(), "--dpi", "72"};
    if (c.password) arguments.insert(arguments.end(), {"--password", c.password});
    const Platform::ProgramResult print = Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
    if (c.printed) {
      EXPECT_EQ(print.exitStatus, 0) << label << ": " << print.errors;
      EXPECT_TRUE(fs::exists(out)) << label;
    } else {
      EXPECT_NE(print.exitStatus, 0) << label;
      EXPECT_NE(print.errors.find("does not permit printing"), std::string::npos) << label << ": " << print.errors;
      EXPECT_FALSE(fs::exists(out)) << label;
    }
  }
}

}  // namespace
}  // namespace kelo_bench_print_oracle_test
