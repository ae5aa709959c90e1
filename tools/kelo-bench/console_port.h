#pragma once
// The conversion port of the benchmark programs: messages go to standard error as one line each
// (and mark the run failed); there is nobody to ask, so every question gets the answer given.

#include <cstdio>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "common/text_conversion.h"
#include "main/convert/conversion_port.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace KeloBench {

class ConsolePort : public Converter::ConversionPort {
 public:
  ConsolePort(std::string file, int answer) : file_(std::move(file)), answer_(answer) {}
  void ShowMessage(const std::wstring& text, unsigned, std::stop_token) override {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file_.c_str(), Common::WideToUtf8(text).c_str());
    failed = true;
  }
  int Ask(const std::wstring&, const std::vector<int>&, unsigned, std::stop_token) override { return answer_; }
  bool failed = false;

 private:
  std::string file_;
  int answer_;
};

}  // namespace KeloBench
