// What a resave waits for the disk for, as strace sees it: the written file is flushed once
// before it replaces the target, and the folder once after the rename, whether the target is new
// or already there (the check that an existing target may be written flushes nothing).

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"
#include "tools/kelo-bench/tests/one_page_pdf.h"

namespace kelo_bench_save_flush_oracle_test {
namespace {

namespace fs = std::filesystem;

using KeloBenchTest::OnePagePdf;

// A path as strace prints it, its octal escapes (every byte beyond ASCII) turned back into bytes.
fs::path Unescaped(const std::string& printed) {
  std::string bytes;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    if (printed[i] == '\\' && i + 3 < printed.size() && std::isdigit(static_cast<unsigned char>(printed[i + 1]))) {
      bytes += static_cast<char>(std::stoi(printed.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else if (printed[i] == '\\' && i + 1 < printed.size()) {
      bytes += printed[++i];
    } else {
      bytes += printed[i];
    }
  }
  return fs::path(bytes);
}

TEST(KeloBenchSaveFlushOracleTest, AResaveFlushesTheWrittenFileOnceAndItsFolderOnce) {
  KELO_REQUIRE_TOOL("strace");
  KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / "Документы Café";
  fs::create_directories(folder);
  const fs::path source = folder / "in.pdf";
  KeloTest::WriteFile(source, OnePagePdf());
  const fs::path target = folder / "out.pdf";

  for (const bool targetExists : {false, true}) {
    SCOPED_TRACE(targetExists ? "the target is there already" : "a new target");
    if (targetExists) {
      ASSERT_TRUE(fs::exists(target));
    } else {
      fs::remove(target);
    }
    const fs::path log = scratch / "flushes";
    // -y names each descriptor's file; only the calls that wait for the disk are traced.
    const KeloTest::ToolResult run =
        KeloTest::RunTool("strace", {"-f", "-qq", "-y", "-e", "trace=fsync,fdatasync,syncfs,sync,sync_file_range", "-o",
                                     log.string(), KELO_BENCH_PROGRAM, "resave", source.string(), target.string()});
    if (run.status != 0 && run.errors.find("ptrace") != std::string::npos) GTEST_SKIP() << "strace cannot trace here";
    ASSERT_TRUE(run.Succeeded()) << run;
    ASSERT_TRUE(fs::exists(target));

    std::vector<std::string> flushed;
    const std::regex call(R"((\w+)\(\d+<([^>]*)>)");
    const std::string trace = KeloTest::ReadFile(log);
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), call); it != std::sregex_iterator(); ++it) {
      const fs::path path = Unescaped((*it)[2].str());
      const std::string name = path.filename().string();
      // The temporary file beside the target is ".out.pdf.<16 hex digits>.tmp".
      const bool temporary = name.rfind(".out.pdf.", 0) == 0 && path.extension() == ".tmp";
      flushed.push_back((*it)[1].str() + " " +
                        (temporary        ? "written file"
                         : path == folder ? "folder"
                                          : path.string()));
    }
    EXPECT_EQ(flushed, (std::vector<std::string>{"fsync written file", "fsync folder"})) << trace;
  }
}

}  // namespace
}  // namespace kelo_bench_save_flush_oracle_test
