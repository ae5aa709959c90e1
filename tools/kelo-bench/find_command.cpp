// find FILE WORD [--match-case]: the document's find all, as the search pane runs it on the
// caret's thread, walking every page's editable text once (pages are given back as the walk
// leaves them); prints the number of matches and the walk's time. Without --match-case, case is
// ignored.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "common/text_conversion.h"
#include "core/text/caret.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kFindUsage = "kelo-bench find FILE WORD [--match-case]";

struct FindOptions {
  FileOptions files;
  bool matchCase = false;
};

// Counts what a find all reports and wakes the command when it is over.
class FindCounter : public Core::ISearchAll {
 public:
  void Started() override {}
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<Core::SearchResult>) override { ++matches_; }
  void Finished() override {
    std::lock_guard lock(mutex_);
    finished_ = true;
    done_.notify_all();
  }
  std::size_t Wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_; });
    return matches_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  // Written by the search thread only; read after Finished.
  std::size_t matches_ = 0;
};

int Find(const FindOptions& options) {
  const FileOptions& arguments = options.files;
  if (arguments.paths.size() != 2 || arguments.paths[1].empty()) return UsageError(kFindUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    auto* caret = dynamic_cast<Core::CCaret*>(&document.GetCaret());
    if (!caret) return reporter.Fail("the document has no text caret");
    FindCounter counter;
    const auto start = std::chrono::steady_clock::now();
    if (!caret->StartFindAll(Common::Utf8ToWide(arguments.paths[1]), options.matchCase, &counter))
      return reporter.Fail("the search could not be started");
    const std::size_t matches = counter.Wait();
    caret->StopFindAll();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("matches=%zu ms=%.1f\n", matches, took.count());
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddFindCommand(CLI::App& program) {
  auto options = std::make_shared<FindOptions>();
  CLI::App* command = program.add_subcommand("find", "Finds a word all over the page text; prints matches=N ms=T");
  AddFileOptions(*command, options->files, "FILE WORD", "The PDF file and the word to find");
  command->add_flag("--match-case", options->matchCase, "Case counts");
  return {command, kFindUsage, [options] { return Find(*options); }};
}

}  // namespace KeloBench
