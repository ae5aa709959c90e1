// The batch file list's folder search: the scanner finding the PDF files of a tree of 20,000
// files (one in ten a PDF, some in capitals, 400 folders four deep), beside find -iname '*.pdf'
// over the same tree. Run with --benchmark_repetitions=5 for medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "common/file_system/scanner.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 20000;

// Builds the tree on the first call and reuses it in later runs. File 437 goes to 17/1/d: 437 % 20
// is 17, and 437 % 400 / 20 is 1.
const fs::path& Tree() {
  static const fs::path root = [] {
    const fs::path made = fs::temp_directory_path() / "kelo-folder-search-bench";
    if (!fs::exists(made / "done")) {
      fs::remove_all(made);
      for (int i = 0; i < kFiles; ++i) {
        const fs::path folder = made / std::to_string(i % 20) / std::to_string(i % 400 / 20) / "d";
        fs::create_directories(folder);
        // Of 20,000 files 2,000 are PDFs, half of them in capitals: 20 gets .PDF, 10 gets .pdf.
        const char* extension = i % 10 != 0 ? ".txt" : (i % 20 == 0 ? ".PDF" : ".pdf");
        std::ofstream(folder / ("file" + std::to_string(i) + extension)) << "x";
      }
      // Written last, so a tree left half made has no marker and is built afresh.
      std::ofstream(made / "done") << "";
    }
    return made;
  }();
  return root;
}

void ScannerSearch(benchmark::State& state) {
  const std::wstring root = Platform::FromPath(Tree());
  Common::FileSystem::Scanner scanner;
  std::mutex lock;
  std::condition_variable changed;
  bool finished = false;
  // The flag changes under the lock, so the waiting loop can't miss the notification between its
  // test and its sleep.
  auto connection = scanner.ConnectStateChanged([&](Common::FileSystem::Scanner::State::Enumeration value) {
    if (value != Common::FileSystem::Scanner::State::Finished) return;
    std::lock_guard guard(lock);
    finished = true;
    changed.notify_all();
  });
  std::size_t found = 0;
  for (auto _ : state) {
    {
      // Must come before Start: a reset after it could wipe out a quick finish and leave the wait
      // hanging.
      std::lock_guard guard(lock);
      finished = false;
    }
    scanner.Start({root}, {}, {L"*.pdf"});
    std::unique_lock wait(lock);
    // The predicate also covers a search that finished before the wait began.
    changed.wait(wait, [&] { return finished; });
    std::vector<std::wstring> files;
    scanner.GetFoundFiles(files);
    found = files.size();
  }
  state.counters["found"] = static_cast<double>(found);
}
// Wall time, because this thread sleeps while it waits for the search.
BENCHMARK(ScannerSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

void FindSearch(benchmark::State& state) {
  const std::string root = Tree().string();
  std::size_t found = 0;
  for (auto _ : state) {
    const Platform::ProgramResult result = Platform::RunProgram("/usr/bin/find", {root, "-iname", "*.pdf"});
    // find prints one path per line, so newlines count the matches.
    found = static_cast<std::size_t>(std::count(result.output.begin(), result.output.end(), '\n'));
  }
  state.counters["found"] = static_cast<double>(found);
}
// Wall time again: the work is done in a child process.
BENCHMARK(FindSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
