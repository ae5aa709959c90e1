#pragma once
// Reports one file's repairs and errors on standard error: warnings as they are made
// ("warning: FILE: ..." unless quiet), then at most one error ("kelo-bench: FILE: what went wrong").

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "tools/kelo-bench/kelo_bench_usage.h"

namespace Core {
class PDFFile;
}

namespace KeloBench {

// One line of text, whatever line breaks a message carries.
std::string OneLine(std::string text);

class Reporter {
 public:
  Reporter(std::string file, bool quiet) : file_(std::move(file)), quiet_(quiet) {}

  void Watch(const Core::PDFFile& pdf) { pdf_ = &pdf; }
  // Prints the repairs made since the last call.
  void Flush();
  // One more warning of this run, unless quiet.
  void Warn(const std::string& what);
  // Prints the warnings so far and the error about `file`; answers `status`.
  int Fail(const std::string& file, const std::string& what, int status = kFailure);
  int Fail(const std::string& what, int status = kFailure) { return Fail(file_, what, status); }

  // Runs a command, turning any exception into its error line: the system's short message, not
  // the laid-out text kept for logs.
  int Guarded(const std::function<int()>& command);

 private:
  std::string file_;
  bool quiet_;
  const Core::PDFFile* pdf_ = nullptr;
  std::size_t printed_ = 0;
  std::size_t unlistedPrinted_ = 0;
};

}  // namespace KeloBench
