// The program itself, offscreen in a process of its own under a 1 GB address-space cap, given each
// of the small files that ask for far more work or memory than they hold
// (tools/kelo-bench/tests/make_hostile_files.py says what each is): it opens the file, draws page
// 1 (the recent-documents picture is drawn from it on opening), and closes when the session asks
// it to end, by itself and without a signal.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/settings/settings_values.h"
#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/temp_store_home.h"

namespace hostile_files_program_test {
namespace {

namespace fs = std::filesystem;

// The pictures of the recent-documents list under the data folder (each beside its "_opt" record).
std::size_t PicturesIn(const fs::path& data) {
  std::error_code error;
  std::size_t count = 0;
  for (fs::recursive_directory_iterator it(data, error), end; !error && it != end; it.increment(error))
    count += it->is_regular_file() && it->path().parent_path().filename() == "Thumbnails" &&
                     it->path().filename().string().find('_') == std::string::npos
                 ? 1
                 : 0;
  return count;
}

TEST(HostileFilesProgramTest, EachFileOpensDrawsItsFirstPageAndClosesUnderTheCap) {
  const auto prlimit = Platform::FindProgram("prlimit");
  const auto timeout = Platform::FindProgram("timeout");
  if (!prlimit || !timeout) GTEST_SKIP() << "prlimit (util-linux) or timeout (coreutils) is missing";
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::TempStoreHome home;
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv platform("QT_QPA_PLATFORM", "offscreen");
  KeloTest::ScopedEnv data("XDG_DATA_HOME", (scratch / "data").string());
  KeloTest::ScopedEnv temp("TMPDIR", scratch.Path().string());
  Common::Settings::WriteShowGpuGraphicsFailMessage(false);
  Common::Settings::WriteShowAssociationDialog(false);
  const fs::path folder = scratch / "Café";
  const auto made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("tools/kelo-bench/tests/make_hostile_files.py").string(), folder.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;

  // Whether the recent-documents picture of page 1 must be made: not for an image (opened as a new
  // document without a name of its own).
  const struct {
    const char* name;
    bool picture;
  } files[] = {
      {"lone-moves.pdf", true}, {"mask-65535.pdf", true},  {"strings.pdf", true}, {"forms-2-30.pdf", true},
      {"fills.pdf", true},      {"huge-length.pdf", true}, {"tall.tif", false},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const fs::path path = folder / file.name;
    ASSERT_TRUE(fs::exists(path));
    const std::size_t pictures = PicturesIn(scratch / "data");
    // Asked to end (SIGTERM) six seconds on, as the session asks, which leaves a loaded machine
    // time to open the file; killed only if it has not ended twenty seconds after that.
    const Platform::ProgramResult result =
        Platform::RunProgram(*prlimit, {"--as=1073741824", timeout->string(), "--preserve-status", "-s", "TERM", "-k",
                                        "20", "6", KELO_PROGRAM, "-newInstance", path.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    if (file.picture) {
      EXPECT_EQ(PicturesIn(scratch / "data"), pictures + 1) << "page 1 was not drawn";
    }
  }
}

}  // namespace
}  // namespace hostile_files_program_test
