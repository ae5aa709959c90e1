// Typing into page text through kelo-bench as a user runs it: ", again" typed before the "!" of a
// sample and saved reads "Hello, world, again!" in pdftotext and passes qpdf --check; a point with
// no text under it and a bad command line are reported, with nothing written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_edit_oracle_test {
namespace {

namespace fs = std::filesystem;

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

TEST(KeloBenchEditOracleTest, TextTypedAtAPointIsSavedAndMissesAreReported) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "typed.pdf";
  // The "!" stands at x 131 to 135 on the baseline at y 50.
  const auto typed = RunBench(
      {"edit", sample.string(), "--page", "1", "--at", "131.5,53", "--type", ", again", "--out", out.string()});
  ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
  EXPECT_NE(typed.output.find("typed=7"), std::string::npos) << typed.output;
  EXPECT_TRUE(KeloTest::QpdfCheck(out));
  const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {out.string(), "-"});
  EXPECT_EQ(text.output.substr(0, 21), "Hello, world, again!\n") << text.output;

  const fs::path missed = folder / "missed.pdf";
  const auto nothing =
      RunBench({"edit", sample.string(), "--page", "1", "--at", "500,500", "--type", "x", "--out", missed.string()});
  EXPECT_EQ(nothing.exitStatus, 1);
  EXPECT_NE(nothing.errors.find("no text at 500,500 on page 1"), std::string::npos) << nothing.errors;
  EXPECT_FALSE(fs::exists(missed));
  EXPECT_EQ(RunBench({"edit", sample.string(), "--page", "1", "--at", "1", "--type", "x", "--out", missed.string()})
                .exitStatus,
            2);
}

}  // namespace
}  // namespace kelo_bench_edit_oracle_test
