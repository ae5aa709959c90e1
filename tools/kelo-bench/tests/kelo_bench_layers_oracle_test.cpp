// Slides built from optional-content groups through kelo-bench as a user runs it: every page of
// the sample renders like pdftoppm's at 72 and 150 dpi, and after two groups are switched and the
// file saved, the output's pages render like pdftoppm's of that output (and no longer like the
// source's on the two slides switched, so the switch reached the drawing).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_layers_oracle_test {
namespace {

namespace fs = std::filesystem;

constexpr int kPages = 3;
const char* const kSample = "ocg-js-lecturer.pdf";

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

// Our pages of `pdf` at `dpi`, drawn by render --all, as "<stem>-N.png" in `folder`.
std::vector<fs::path> Ours(const fs::path& pdf, int dpi, const fs::path& folder, const std::string& stem) {
  const auto rendered = RunBench(
      {"render", pdf.string(), "--all", "--dpi", std::to_string(dpi), "--out", (folder / (stem + "-%d.png")).string()});
  EXPECT_EQ(rendered.exitStatus, 0) << rendered.errors;
  std::vector<fs::path> pages;
  for (int page = 1; page <= kPages; ++page) pages.push_back(folder / (stem + "-" + std::to_string(page) + ".png"));
  return pages;
}

fs::path Reference(const fs::path& pdf, int page, int dpi, const fs::path& folder, const std::string& stem) {
  const std::string number = std::to_string(page);
  const fs::path prefix = folder / (stem + "-" + number);
  const auto result = KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-f", number, "-l", number, "-png",
                                                     "-singlefile", pdf.string(), prefix.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  return prefix.string() + ".png";
}

void ExpectPagesLikePdftoppm(const fs::path& pdf, const fs::path& folder, const std::string& stem) {
  for (const int dpi : {72, 150}) {
    const std::string tag = stem + "-" + std::to_string(dpi);
    const auto ours = Ours(pdf, dpi, folder, "ours-" + tag);
    for (int page = 1; page <= kPages; ++page) {
      SCOPED_TRACE(stem + " page " + std::to_string(page) + " at " + std::to_string(dpi) + " dpi");
      const auto comparison =
          KeloTest::ComparePages(Reference(pdf, page, dpi, folder, "reference-" + tag), ours[page - 1]);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
    }
  }
}

TEST(KeloBenchLayersOracleTest, EveryPageRendersLikePdftoppm) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  ExpectPagesLikePdftoppm(sample, scratch.Path(), "source");
}

TEST(KeloBenchLayersOracleTest, SwitchedAndSavedGroupsRenderLikePdftoppmOfTheOutput) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath(kSample);
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path out = scratch / "switched.pdf";
  // "[step 2]" of the first slide goes on, "[step 1]" of the second goes off.
  const auto switched =
      RunBench({"layers", sample.string(), "--set", "2=on", "--set", "13=off", "--out", out.string()});
  ASSERT_EQ(switched.exitStatus, 0) << switched.errors;
  const auto check = KeloTest::RunTool("qpdf", {"--check", out.string()});
  EXPECT_EQ(check.status, 0) << check;

  ExpectPagesLikePdftoppm(out, scratch.Path(), "switched");

  const auto before = Ours(sample, 72, scratch.Path(), "before");
  const auto after = Ours(out, 72, scratch.Path(), "after");
  int changed = 0;
  for (int page = 0; page < kPages; ++page) {
    // The groups are small steps of a slide, mostly edges to ComparePages: any pixel counts.
    if (KeloTest::LoadPageImage(before[page]).pixels != KeloTest::LoadPageImage(after[page]).pixels) ++changed;
  }
  EXPECT_EQ(changed, 2) << "the switched groups changed no page";
}

}  // namespace
}  // namespace kelo_bench_layers_oracle_test
