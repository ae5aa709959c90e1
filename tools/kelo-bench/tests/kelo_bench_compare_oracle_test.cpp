// kelo-bench compare on samples: the result it writes (pairs of pages, checked by qpdf), its
// figures line, and its answers to a bad command line and to files it cannot compare.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_compare_oracle_test {
namespace {

namespace fs = std::filesystem;

TEST(KeloBenchCompareOracleTest, WritesThePagePairsOfTheRangesAndAnswersBadInput) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path a = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  const fs::path b = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(a);
  KELO_REQUIRE_FILE(b);
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "result.pdf";
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"compare", a.string(), b.string(), "--out", out.string(), "--pages", "3-1,2-4"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.output.rfind("pages=6 marks=", 0), 0u) << run.output;
  const auto check = KeloTest::RunTool("qpdf", {"--check", out.string()});
  EXPECT_EQ(check.status, 0) << check;
  const auto pages = KeloTest::RunTool("qpdf", {"--show-npages", out.string()});
  EXPECT_EQ(pages.output, "6\n");

  const struct {
    std::vector<std::string> arguments;
    int status;
  } cases[] = {
      {{"compare", a.string(), b.string()}, 2},
      {{"compare", a.string(), b.string(), "--out", (folder / "x.pdf").string(), "--pages", "1-2"}, 2},
      {{"compare", a.string(), b.string(), "--out", (folder / "x.pdf").string(), "--pages", "1-99,1-2"}, 1},
      {{"compare", a.string(), (folder / "missing.pdf").string(), "--out", (folder / "x.pdf").string()}, 1},
  };
  for (const auto& c : cases) {
    const auto failed = Platform::RunProgram(KELO_BENCH_PROGRAM, c.arguments);
    EXPECT_EQ(failed.exitStatus, c.status) << c.arguments.back() << ": " << failed.errors;
    EXPECT_FALSE(failed.errors.empty());
    EXPECT_FALSE(fs::exists(folder / "x.pdf"));
  }
}

}  // namespace
}  // namespace kelo_bench_compare_oracle_test
