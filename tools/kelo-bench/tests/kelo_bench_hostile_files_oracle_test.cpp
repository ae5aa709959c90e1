// Files of a few hundred bytes to under 100 KB that ask for far more work or memory than they
// hold (make_hostile_files.py says what each is), through every command a user runs on a
// download, each under a 1 GB address-space cap (prlimit): each command ends by itself with
// success or a refusal of one line, never killed by the cap or a signal; pages of millions of
// strings or fills give every command's result.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace kelo_bench_hostile_files_oracle_test {
namespace {

namespace fs = std::filesystem;

// The lines of standard error that are not warnings.
std::vector<std::string> ErrorLines(const std::string& errors) {
  std::vector<std::string> lines;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.rfind("warning: ", 0) != 0) lines.push_back(line);
  return lines;
}

TEST(KeloBenchHostileFilesOracleTest, EachCommandEndsBySuccessOrARefusalUnderTheCap) {
  KELO_REQUIRE_TOOL("prlimit");
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Café";
  const auto made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("tools/kelo-bench/tests/make_hostile_files.py").string(), folder.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  const std::string out = (scratch / "out").string();
  const struct {
    const char* name;
    std::vector<std::string> arguments;  // after the file
    bool pdfOnly;
  } commands[] = {
      {"parse", {}, true},
      {"render", {"--page", "1", "--dpi", "72", "--out", out + ".png"}, true},
      {"text", {}, true},
      {"convert", {"--to", "html", out + ".html"}, true},
      {"convert", {"--to", "docx", out + ".docx"}, true},
      {"thumbnail", {"--size", "256", "--out", out + "-thumb.png"}, true},
      {"convert", {"--to", "pdf", out + ".pdf"}, false},
  };
  for (const char* file : {"lone-moves.pdf", "mask-65535.pdf", "strings.pdf", "forms-2-30.pdf", "fills.pdf",
                           "huge-length.pdf", "tall.tif"}) {
    const fs::path path = folder / file;
    ASSERT_TRUE(fs::exists(path)) << file;
    ASSERT_LT(fs::file_size(path), 100u * 1024u) << file;
    const bool pdf = path.extension() == ".pdf";
    for (const auto& command : commands) {
      if (command.pdfOnly != pdf) continue;
      std::vector<std::string> arguments = {"--as=1073741824", KELO_BENCH_PROGRAM, command.name};
      // The converter takes its options before the file.
      if (std::string(command.name) == "convert") {
        arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end() - 1);
        arguments.push_back(path.string());
        arguments.push_back(command.arguments.back());
      } else {
        arguments.push_back(path.string());
        arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
      }
      const auto result = KeloTest::RunTool("prlimit", arguments);
      const std::string what = std::string(file) + " through " + command.name + " " +
                               (command.arguments.empty() ? "" : command.arguments.front());
      ASSERT_FALSE(result.missing);
      // Exit statuses past 128 are signals (the cap ends a process by one when an allocation
      // cannot fail softly).
      EXPECT_LT(result.status, 128) << what << ": " << result;
      if (result.status != 0) {
        EXPECT_EQ(ErrorLines(result.errors).size(), 1u) << what << ": " << result;
      }
      // Millions of strings or fills are read a run at a time, or converted up to a bound: every
      // command gives its result, and the text command every letter.
      const std::string name = file;
      if (name == "strings.pdf" || name == "fills.pdf") {
        EXPECT_EQ(result.status, 0) << what << ": " << result;
      }
      if (name == "strings.pdf" && std::string(command.name) == "text") {
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), 'a'), 10'000'000) << what;
      }
    }
  }
}

}  // namespace
}  // namespace kelo_bench_hostile_files_oracle_test
