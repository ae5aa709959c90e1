// Outputs that cannot be written: every writing command exits 1 with its one-line error, and
// neither the file it read nor a target already there changes, nor is anything left beside it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/folder_entries.h"
#include "testing/ordinary_user.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"
#include "tools/kelo-bench/tests/one_page_pdf.h"

namespace kelo_bench_failed_writes_test {
namespace {

namespace fs = std::filesystem;

using KeloBenchTest::OnePagePdf;

// A writing command, given what it reads and the output it writes.
struct WritingCommand {
  const char* name;
  const char* output;  // the output's file name
  std::function<std::vector<std::string>(const std::string& pdf, const std::string& text, const std::string& out)>
      arguments;
};

const std::vector<WritingCommand>& WritingCommands() {
  static const std::vector<WritingCommand> commands = {
      {"resave", "out.pdf",
       [](auto& pdf, auto&, auto& out) {
         return std::vector<std::string>{"resave", pdf, out};
       }},
      {"render", "out.png",
       [](auto& pdf, auto&, auto& out) {
         return std::vector<std::string>{"render", pdf, "--page", "1", "--dpi", "72", "--out", out};
       }},
      {"convert to text", "out.txt",
       [](auto& pdf, auto&, auto& out) {
         return std::vector<std::string>{"convert", "--to", "txt", pdf, out};
       }},
      {"convert to PDF", "out.pdf",
       [](auto&, auto& text, auto& out) {
         return std::vector<std::string>{"convert", "--to", "pdf", text, out};
       }},
  };
  return commands;
}

struct Inputs {
  explicit Inputs(const fs::path& folder) : pdf((folder / "in.pdf").string()), text((folder / "notes.txt").string()) {
    KeloTest::WriteFile(pdf, OnePagePdf());
    KeloTest::WriteFile(text, "A line of text.\n");
  }
  void ExpectUnchanged() const {
    EXPECT_EQ(KeloTest::ReadFile(pdf), OnePagePdf());
    EXPECT_EQ(KeloTest::ReadFile(text), "A line of text.\n");
  }
  std::string pdf;
  std::string text;
};

void ExpectOneLineFailure(const Platform::ProgramResult& result) {
  EXPECT_EQ(result.exitStatus, 1) << result.errors;
  EXPECT_EQ(result.errors.rfind("kelo-bench", 0), 0u) << result.errors;
  EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
}

// Permissions bind only an ordinary user, so as the superuser the test runs as "nobody".
TEST(KeloBenchFailedWritesTest, UnwritableTargetsExitOneAndChangeNothingAsAnOrdinaryUser) {
  KELO_AS_ORDINARY_USER();
  const KeloTest::ScratchFolder scratch;
  const Inputs inputs(scratch.Path());
  const struct {
    const char* what;
    // Makes the case in the output's new folder; `existing` is the target's old bytes, empty for
    // none.
    std::function<void(const fs::path& out)> make;
    std::string existing;
  } kTargets[] = {
      {"read-only folder",
       [](const fs::path& out) { fs::permissions(out.parent_path(), static_cast<fs::perms>(0555)); }, ""},
      {"read-only folder, target there",
       [](const fs::path& out) {
         KeloTest::WriteFile(out, "old");
         fs::permissions(out.parent_path(), static_cast<fs::perms>(0555));
       },
       "old"},
      {"folder as the target", [](const fs::path& out) { fs::create_directory(out); }, ""},
      {"target of mode 0444",
       [](const fs::path& out) {
         KeloTest::WriteFile(out, "old");
         fs::permissions(out, static_cast<fs::perms>(0444));
       },
       "old"},
  };
  int index = 0;
  for (const auto& target : kTargets) {
    for (const WritingCommand& command : WritingCommands()) {
      SCOPED_TRACE(std::string(target.what) + ", " + command.name);
      const fs::path folder = scratch / ("case" + std::to_string(index++));
      fs::create_directory(folder);
      const fs::path out = folder / command.output;
      target.make(out);
      const std::vector<std::string> before = KeloTest::FolderEntries(folder);
      ExpectOneLineFailure(
          Platform::RunProgram(KELO_BENCH_PROGRAM, command.arguments(inputs.pdf, inputs.text, out.string())));
      EXPECT_EQ(KeloTest::FolderEntries(folder), before);
      if (!target.existing.empty()) {
        EXPECT_EQ(KeloTest::ReadFile(out), target.existing);
      }
      if (fs::is_directory(out)) {
        EXPECT_TRUE(fs::is_empty(out));
      }
      fs::permissions(folder, fs::perms::owner_all);
    }
  }
  // HTML goes into a folder of its own, made when missing.
  const struct {
    const char* what;
    std::function<void(const fs::path& out)> make;
  } kFolders[] = {
      {"read-only folder",
       [](const fs::path& out) {
         fs::create_directory(out);
         fs::permissions(out, static_cast<fs::perms>(0555));
       }},
      {"in a read-only folder",
       [](const fs::path& out) { fs::permissions(out.parent_path(), static_cast<fs::perms>(0555)); }},
      {"a file in its place", [](const fs::path& out) { KeloTest::WriteFile(out, "old"); }},
  };
  for (const auto& target : kFolders) {
    SCOPED_TRACE(std::string("HTML, ") + target.what);
    const fs::path folder = scratch / ("case" + std::to_string(index++));
    fs::create_directory(folder);
    const fs::path out = folder / "pages";
    target.make(out);
    ExpectOneLineFailure(
        Platform::RunProgram(KELO_BENCH_PROGRAM, {"convert", "--to", "html", inputs.pdf, out.string()}));
    if (fs::is_directory(out)) {
      EXPECT_TRUE(fs::is_empty(out));
    }
    if (fs::is_regular_file(out)) {
      EXPECT_EQ(KeloTest::ReadFile(out), "old");
    }
    fs::permissions(folder, fs::perms::owner_all);
    if (fs::is_directory(out)) fs::permissions(out, fs::perms::owner_all);
  }
  inputs.ExpectUnchanged();
}

// An output whose folder is missing: every conversion exits 1 with its one-line error and makes no
// folder, the HTML folder's parent included.
TEST(KeloBenchFailedWritesTest, ConversionsIntoAMissingFolderExitOneAndMakeNoFolder) {
  const KeloTest::ScratchFolder scratch;
  const Inputs inputs(scratch.Path());
  const struct {
    const char* to;
    const char* output;
    bool fromText;
  } kConversions[] = {
      {"txt", "out.txt", false},  {"docx", "out.docx", false}, {"html", "pages", false},
      {"png", "pictures", false}, {"pdf", "out.pdf", true},
  };
  for (const auto& conversion : kConversions) {
    SCOPED_TRACE(conversion.to);
    const fs::path out = scratch / "missing" / "inner" / conversion.output;
    ExpectOneLineFailure(Platform::RunProgram(
        KELO_BENCH_PROGRAM,
        {"convert", "--to", conversion.to, conversion.fromText ? inputs.text : inputs.pdf, out.string()}));
    EXPECT_FALSE(fs::exists(scratch / "missing"));
  }
  inputs.ExpectUnchanged();
}

// A 1 x 1 white picture as a 24-bit BMP file: a file header, an information header, one padded row.
std::string OnePixelBmp() {
  std::string bmp = "BM";
  const auto put = [&bmp](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  };
  put(58, 4), put(0, 4), put(54, 4);  // size, reserved, pixels' offset
  put(40, 4), put(1, 4), put(1, 4), put(1, 2), put(24, 2);  // header size, 1 x 1, 1 plane, 24 bits
  put(0, 4), put(4, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  put(0xFFFFFF, 3), put(0, 1);
  return bmp;
}

// Every conversion removes its temporary folder and the folder's lock when it ends.
TEST(KeloBenchFailedWritesTest, ConversionsLeaveNothingInTheTemporaryFolder) {
  const KeloTest::ScratchFolder scratch;
  const Inputs inputs(scratch.Path());
  const std::string picture = (scratch / "white.bmp").string();
  KeloTest::WriteFile(picture, OnePixelBmp());
  const fs::path temporary = scratch / "tmp";
  fs::create_directory(temporary);
  const KeloTest::ScopedEnv tmpdir("TMPDIR", temporary.string());
  const struct {
    const char* to;
    const char* output;
    bool fromPicture;
  } kConversions[] = {
      {"txt", "out.txt", false},  {"docx", "out.docx", false}, {"html", "pages", false},
      {"png", "pictures", false}, {"pdf", "out.pdf", true},
  };
  for (const auto& conversion : kConversions) {
    SCOPED_TRACE(conversion.to);
    const fs::path out = scratch / conversion.output;
    if (std::string(conversion.to) == "png") fs::create_directory(out);
    const Platform::ProgramResult result = Platform::RunProgram(
        KELO_BENCH_PROGRAM,
        {"convert", "--to", conversion.to, conversion.fromPicture ? picture : inputs.pdf, out.string()});
    EXPECT_EQ(result.exitStatus, 0) << result.errors;
    // The user's folders stay for later runs; an instance's folder or lock in them is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(temporary)) {
      const bool shared = entry.is_directory() && entry.path().parent_path().filename() != "Temporary PDF Files";
      EXPECT_TRUE(shared) << "left behind: " << entry.path();
    }
  }
}

// A file system with no room left: a tmpfs of one page, filled by the old target, in a mount
// namespace of the command's own.
TEST(KeloBenchFailedWritesTest, FullFileSystemExitsOneAndKeepsTheTarget) {
  if (::geteuid() != 0) GTEST_SKIP() << "a tmpfs is mounted in a mount namespace of its own, which needs root";
  const fs::path unshare = "/usr/bin/unshare";
  if (!fs::exists(unshare)) GTEST_SKIP() << "unshare (util-linux) is missing";
  const KeloTest::ScratchFolder scratch;
  const Inputs inputs(scratch.Path());
  const fs::path mountPoint = scratch / "full";
  fs::create_directory(mountPoint);
  // The command's errors pass through; what it left is reported before the namespace goes.
  const std::string script =
      "mount -t tmpfs -o size=4k tmpfs \"$1\" || exit 99\n"
      "printf old > \"$1/$2\" || exit 99\n"
      "folder=$1\n"
      "target=$2\n"
      "shift 2\n"
      "\"$@\" >/dev/null\n"
      "echo \"exit=$?\"\n"
      "echo \"files=$(ls -A \"$folder\")\"\n"
      "echo \"target=$(cat \"$folder/$target\")\"\n";
  for (const WritingCommand& command : WritingCommands()) {
    SCOPED_TRACE(command.name);
    std::vector<std::string> arguments = {"-m", "/bin/sh",           "-c",           script,
                                          "sh", mountPoint.string(), command.output, KELO_BENCH_PROGRAM};
    for (const std::string& argument :
         command.arguments(inputs.pdf, inputs.text, (mountPoint / command.output).string()))
      arguments.push_back(argument);
    const Platform::ProgramResult result = Platform::RunProgram(unshare, arguments);
    if (result.exitStatus == 99) GTEST_SKIP() << "no tmpfs could be mounted here: " << result.errors;
    EXPECT_EQ(result.output, std::string("exit=1\nfiles=") + command.output + "\ntarget=old\n") << result.errors;
    EXPECT_EQ(result.errors.rfind("kelo-bench", 0), 0u) << result.errors;
    EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
  }
  // Nothing reached the folder under the mount.
  EXPECT_TRUE(fs::is_empty(mountPoint));
  inputs.ExpectUnchanged();
}

}  // namespace
}  // namespace kelo_bench_failed_writes_test
