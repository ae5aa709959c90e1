// compare A B --out OUT.pdf [--pages A1-A2,B1-B2]: the comparison job of the compare command run
// on two files, its result saved to OUT.pdf.

#include <chrono>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/analysis/compare/compare_documents.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "platform/event.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/kelo_bench_usage.h"
#include "tools/kelo-bench/peak_memory.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kCompareUsage = "kelo-bench compare A B --out OUT.pdf [--pages A1-A2,B1-B2]";

struct CompareOptions {
  FileOptions files;
  std::string out;
  std::string pages;
};

// Prints "pages=N marks=M ms=T peak_kb=K": the result's pages, the highlights placed, the time of
// the job (result built, compared and saved) and the process's peak resident size.
int Compare(const CompareOptions& options) {
  const std::vector<std::string>& paths = options.files.paths;
  const std::string& out = options.out;
  const std::string& pages = options.pages;
  const std::string& password = options.files.password;
  if (paths.size() != 2 || out.empty()) return UsageError(kCompareUsage);
  int ranges[4] = {0, 0, 0, 0};
  if (!pages.empty()) {
    std::smatch match;
    if (!std::regex_match(pages, match, std::regex(R"((\d{1,6})-(\d{1,6}),(\d{1,6})-(\d{1,6}))")))
      return UsageError(kCompareUsage);
    for (int i = 0; i < 4; ++i) ranges[i] = std::stoi(match[i + 1].str());
  }
  Core::PDFCore::Initialize({}, "", Common::kProductNameW);
  try {
    CommandLineDocument first(Common::Utf8ToWide(password));
    CommandLineDocument second(Common::Utf8ToWide(password));
    for (auto [document, path] : {std::pair{&first, &paths[0]}, std::pair{&second, &paths[1]}}) {
      if (!document->Load(*path)) return ErrorLine(*path, document->PasswordProblem(), document->PasswordStatus());
    }
    for (auto [document, path] : {std::pair{&first, &paths[0]}, std::pair{&second, &paths[1]}}) {
      const int from = document == &first ? ranges[0] : ranges[2];
      const int to = document == &first ? ranges[1] : ranges[3];
      if (from > document->GetPageCount() || to > document->GetPageCount() || (from == 0) != (to == 0))
        return ErrorLine(
            *path, "the page range lies outside the document's " + std::to_string(document->GetPageCount()) + " pages");
    }
    CommandLineDocument result(L"");
    if (!result.Load(KELO_EMPTY_TEMPLATE)) return ErrorLine(KELO_EMPTY_TEMPLATE, "the empty template does not open");
    Platform::Event start(true);
    Platform::Event finished(true);
    bool saved = false;
    Core::CompareDocuments job(result, Core::DocumentAuthorInfo{L"", Common::kProductNameW, L""},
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
      return ErrorLine(paths[1], "the comparison failed");
    }
    int marks = 0;
    for (int i = 0; i < result.GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*result.GetPage(i));
      page.Load();
      if (auto* manager = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations()))
        marks += static_cast<int>(manager->GetMarkups().size());
      // Counted page by page: the result's pages are not all held at once.
      page.Unload();
    }
    const bool copied = result.CopyFileTo(out);
    job.DeleteResultFile();
    if (!copied) return ErrorLine(out, "the result cannot be written");
    std::printf("pages=%d marks=%d ms=%.1f peak_kb=%ld\n", result.GetPageCount(), marks, took.count(), PeakKilobytes());
    return kSuccess;
  } catch (const std::exception& error) {
    return ErrorLine(paths[0], error.what());
  }
}

}  // namespace

Subcommand AddCompareCommand(CLI::App& program) {
  auto options = std::make_shared<CompareOptions>();
  CLI::App* command = program.add_subcommand(
      "compare", "Compares two files page by page, differences marked; prints pages=N marks=M ms=T peak_kb=K");
  AddFileOptions(*command, options->files, "A B", "The two PDF files");
  command->add_option("--out", options->out, "The PDF file of the result")->type_name("OUT.pdf");
  command->add_option("--pages", options->pages, "The pages of A and of B to compare")->type_name("A1-A2,B1-B2");
  return {command, kCompareUsage, [options] { return Compare(*options); }};
}

}  // namespace KeloBench
