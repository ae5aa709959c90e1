// print FILE --out OUT.pdf|OUT.ps [--pages A-B] [--dpi D] [--no-annots]: every page (or pages A to
// B) drawn through the print target on one printer device writing PDF or PostScript, with the
// annotations whose flags ask to be printed.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <regex>
#include <string>

#include "common/product_name.h"
#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/print_device.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/kelo_bench_usage.h"
#include "tools/kelo-bench/peak_memory.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

// The print bit of a file's permission flags (bit 3 of P).
constexpr std::uint32_t kPrintPermission = 0x004;

constexpr const char* kPrintUsage = "kelo-bench print FILE --out OUT.pdf|OUT.ps [--pages A-B] [--dpi D] [--no-annots]";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct PrintOptions {
  FileOptions files;
  std::string out;
  std::string pages;
  std::string dpi = "300";
  bool noAnnotations = false;
};

// Prints "pages=N ms=T peak_kb=K": the pages printed, the time from the first page's start to the
// finished file and the process's peak resident size.
int Print(const PrintOptions& options) {
  if (options.files.paths.size() != 1) return UsageError(kPrintUsage);
  const std::string& path = options.files.paths[0];
  const std::string& out = options.out;
  const std::string& pages = options.pages;
  const std::string& dpiText = options.dpi;
  const std::string& password = options.files.password;
  const bool postScript = EndsWith(out, ".ps");
  if (path.empty() || (!postScript && !EndsWith(out, ".pdf"))) return UsageError(kPrintUsage);
  if (!std::regex_match(dpiText, std::regex(R"(\d{1,4})"))) return UsageError(kPrintUsage);
  const int dpi = std::stoi(dpiText);
  if (dpi < 18 || dpi > 2400) return UsageError(kPrintUsage);
  int from = 0, to = 0;
  if (!pages.empty()) {
    std::smatch match;
    if (!std::regex_match(pages, match, std::regex(R"((\d{1,6})-(\d{1,6}))"))) return UsageError(kPrintUsage);
    from = std::stoi(match[1].str());
    to = std::stoi(match[2].str());
    if (from == 0 || to < from) return UsageError(kPrintUsage);
  }
  Core::PDFCore::Initialize({}, "", Common::kProductNameW);
  try {
    CommandLineDocument document(Common::Utf8ToWide(password));
    if (!document.Load(path)) return ErrorLine(path, document.PasswordProblem(), document.PasswordStatus());
    // As the print command does: a file that does not let itself be printed is refused, unless it
    // was opened with its owner password.
    if (!document.Grants(kPrintPermission))
      return ErrorLine(path, "the file does not permit printing (its owner password lifts that)");
    if (pages.empty()) {
      from = 1;
      to = document.GetPageCount();
    }
    if (to > document.GetPageCount())
      return ErrorLine(
          path, "the page range lies outside the document's " + std::to_string(document.GetPageCount()) + " pages");
    const auto began = std::chrono::steady_clock::now();
    auto device = std::make_shared<Graphics::PrintDevice>(
        out, postScript ? Graphics::PrintDevice::Format::PostScript : Graphics::PrintDevice::Format::Pdf,
        static_cast<float>(dpi));
    // Page units to device pixels, as the render command's zoom for a resolution.
    const float zoom =
        static_cast<float>(dpi) / 72.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch) * 100.0f;
    for (int number = from; number <= to; ++number) {
      auto& page = static_cast<Core::Page&>(*document.GetPage(number - 1));
      const Math::Point size = page.GetRotatedSize();
      const float points = 72.0f / static_cast<float>(dpi) * zoom / 100.0f;
      device->BeginPage(size.x * points, size.y * points);
      page.Load();
      auto target = std::make_shared<Graphics::GdiDeviceRenderTarget>(device);
      target->BeginPaint();
      page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, !options.noAnnotations, true);
      target->EndPaint();
      device->EndPage();
    }
    if (!device->Close()) return ErrorLine(out, "the file cannot be written");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    std::printf("pages=%d ms=%.1f peak_kb=%ld\n", to - from + 1, took.count(), PeakKilobytes());
    return kSuccess;
  } catch (const std::exception& error) {
    return ErrorLine(path, error.what());
  }
}

}  // namespace

Subcommand AddPrintCommand(CLI::App& program) {
  auto options = std::make_shared<PrintOptions>();
  CLI::App* command =
      program.add_subcommand("print", "Prints pages to a PDF or PostScript file; prints pages=N ms=T peak_kb=K");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  command->add_option("--out", options->out, "The file the printer device writes")->type_name("OUT.pdf|OUT.ps");
  command->add_option("--pages", options->pages, "The pages to print (default all)")->type_name("A-B");
  command->add_option("--dpi", options->dpi, "The printer's resolution, 18 to 2400 (default 300)")->type_name("D");
  command->add_flag("--no-annots", options->noAnnotations,
                    "Leaves out the annotations (else those flagged to be printed are printed)");
  return {command, kPrintUsage, [options] { return Print(*options); }};
}

}  // namespace KeloBench
