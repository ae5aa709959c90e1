#include "bench/kelo_bench_compare.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <regex>

#include "bench/command_line_document.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/analysis/compare/compare_documents.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "platform/event.h"

namespace KeloBench {

namespace {

constexpr const char* kUsage = "kelo-bench compare A B --out OUT.pdf [--pages A1-A2,B1-B2]";

int Fail(const std::string& what, const std::string& why, int status = kFailure) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
  return status;
}

long PeakKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

// Prints "pages=N marks=M ms=T peak_kb=K": the result's pages, the highlights placed, the time of
// the job (result built, compared and saved) and the process's peak resident size.
int Compare(const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  std::string out;
  std::string pages;
  std::string password;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--out" || arg == "--pages" || arg == "--password") {
      if (i + 1 == args.size()) return UsageError(kUsage);
      (arg == "--out" ? out : arg == "--pages" ? pages : password) = args[++i];
    } else if (arg == "--quiet") {
      continue;
    } else if (arg.rfind("--", 0) == 0) {
      return UsageError(kUsage);
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.size() != 2 || out.empty()) return UsageError(kUsage);
  int ranges[4] = {0, 0, 0, 0};
  if (!pages.empty()) {
    std::smatch match;
    if (!std::regex_match(pages, match, std::regex(R"((\d{1,6})-(\d{1,6}),(\d{1,6})-(\d{1,6}))")))
      return UsageError(kUsage);
    for (int i = 0; i < 4; ++i) ranges[i] = std::stoi(match[i + 1].str());
  }
  Core::PDFCore::Initialize({}, "", L"Kelo PDF 5");
  try {
    CommandLineDocument first(Common::Utf8ToWide(password));
    CommandLineDocument second(Common::Utf8ToWide(password));
    for (auto [document, path] : {std::pair{&first, &paths[0]}, std::pair{&second, &paths[1]}}) {
      if (!document->Load(*path)) return Fail(*path, document->PasswordProblem(), document->PasswordStatus());
    }
    for (auto [document, path] : {std::pair{&first, &paths[0]}, std::pair{&second, &paths[1]}}) {
      const int from = document == &first ? ranges[0] : ranges[2];
      const int to = document == &first ? ranges[1] : ranges[3];
      if (from > document->GetPageCount() || to > document->GetPageCount() || (from == 0) != (to == 0))
        return Fail(
            *path, "the page range lies outside the document's " + std::to_string(document->GetPageCount()) + " pages");
    }
    CommandLineDocument result(L"");
    if (!result.Load(KELO_EMPTY_TEMPLATE)) return Fail(KELO_EMPTY_TEMPLATE, "the empty template does not open");
    Platform::Event start(true);
    Platform::Event finished(true);
    bool saved = false;
    Core::CompareDocuments job(result, Core::DocumentAuthorInfo{L"", L"Kelo PDF 5", L""},
                               [&](Core::Document&, bool written) {
                                 saved = written;
                                 finished.Set();
                               });
    const auto began = std::chrono::steady_clock::now();
    job.Start(start, first, ranges[0], ranges[1], second, ranges[2], ranges[3]);
    start.Set();
    // The job calls back once it has saved; a job that failed before saving ends without it.
    while (job.IsRunning() && finished.Wait(50) == Platform::Wait::Timeout) {}
    job.Stop();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    if (job.GetExitCode() != 1 || !saved) {
      job.DeleteResultFile();
      return Fail(paths[1], "the comparison failed");
    }
    int marks = 0;
    for (int i = 0; i < result.GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*result.GetPage(i));
      page.Load();
      if (auto* manager = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations()))
        marks += static_cast<int>(manager->GetMarkups().size());
    }
    const bool copied = result.CopyFileTo(out);
    job.DeleteResultFile();
    if (!copied) return Fail(out, "the result cannot be written");
    std::printf("pages=%d marks=%d ms=%.1f peak_kb=%ld\n", result.GetPageCount(), marks, took.count(), PeakKilobytes());
    return kSuccess;
  } catch (const std::exception& error) {
    return Fail(paths[0], error.what());
  }
}

}  // namespace KeloBench
