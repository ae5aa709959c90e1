// kelo-bench render on files of ordinary users' names in a folder named the same way, as a user
// runs it: each draws the picture of the same file under a plain name, written under its own name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/file_names.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace kelo_bench_render_names_oracle_test {
namespace {

namespace fs = std::filesystem;

// Page 1 of `pdf` at 72 dpi written to `out`; that path.
fs::path RenderFirstPage(const fs::path& pdf, const fs::path& out) {
  const auto rendered = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"render", pdf.string(), "--page", "1", "--dpi", "72", "--out", out.string()});
  EXPECT_EQ(rendered.exitStatus, 0) << rendered.errors;
  return out;
}

TEST(KeloBenchRenderNamesOracleTest, FilesOfAnyNameRenderAsThePlainOne) {
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder);
  const std::string plain = KeloTest::ReadFile(RenderFirstPage(sample, scratch / "plain.png"));
  ASSERT_FALSE(plain.empty());
  for (const KeloTest::FileName& name : KeloTest::kFileNames) {
    SCOPED_TRACE(name.label);
    const fs::path file = folder / KeloTest::PathOf(name);
    fs::copy_file(sample, file);
    const fs::path picture = RenderFirstPage(file, fs::path(file).concat(".png"));
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_EQ(KeloTest::ReadFile(picture), plain);
  }
}

}  // namespace
}  // namespace kelo_bench_render_names_oracle_test
