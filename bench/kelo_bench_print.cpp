/*
 * Draws a range of a PDF's pages onto one print device and reports the page count, the time and
 * the memory peak on one line. Arguments are checked in full before the engine is initialised or
 * the input opened, and bad ones end in the usage status. Each page then goes through BeginPage, a
 * fresh render target and EndPage on the shared device, and Close finishes the output. Problems
 * after the argument checks come back through Fail as a message on stderr and an exit status.
 */
#include "bench/kelo_bench_print.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <regex>

#include "bench/command_line_document.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/objects/base/pdf_core.h"
#include "core/page/page/page.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/print_device.h"

namespace KeloBench {

namespace {

constexpr const char* kUsage = "kelo-bench print FILE --out OUT.pdf|OUT.ps [--pages A-B] [--dpi D]";

int Fail(const std::string& what, const std::string& why, int status = kFailure) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
  return status;
}

long PeakKilobytes() {
  rusage usage{};
  return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// The size test comes first, since the subtraction would wrap for a text shorter than the ending.
// Case counts: "a.PDF" does not end with ".pdf".
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Prints "pages=N ms=T peak_kb=K": the pages printed, the time from the first page's start to the
// finished file and the process's peak resident size.
int Print(const std::vector<std::string>& args) {
  std::string path, out, pages, password, dpiText = "300";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--out" || arg == "--pages" || arg == "--dpi" || arg == "--password") {
      if (i + 1 == args.size()) return UsageError(kUsage);
      (arg == "--out" ? out : arg == "--pages" ? pages : arg == "--dpi" ? dpiText : password) = args[++i];
    } else if (arg == "--quiet") {
      continue;
    } else if (arg.rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(kUsage);
    } else {
      path = arg;
    }
  }
  const bool postScript = EndsWith(out, ".ps");
  if (path.empty() || (!postScript && !EndsWith(out, ".pdf"))) return UsageError(kUsage);
  // Four digits at most keep stoi from overflowing, and the pattern turns away signs and trailing
  // text before the range test.
  if (!std::regex_match(dpiText, std::regex(R"(\d{1,4})"))) return UsageError(kUsage);
  const int dpi = std::stoi(dpiText);
  if (dpi < 18 || dpi > 2400) return UsageError(kUsage);
  int from = 0, to = 0;
  if (!pages.empty()) {
    std::smatch match;
    if (!std::regex_match(pages, match, std::regex(R"((\d{1,6})-(\d{1,6}))"))) return UsageError(kUsage);
    from = std::stoi(match[1].str());
    to = std::stoi(match[2].str());
    if (from == 0 || to < from) return UsageError(kUsage);
  }
  Core::PDFCore::Initialize({}, "", L"Kelo PDF 5");
  try {
    CommandLineDocument document(Common::Utf8ToWide(password));
    if (!document.Load(path)) return Fail(path, document.PasswordProblem(), document.PasswordStatus());
    if (pages.empty()) {
      // A document without pages gives 1 to 0: the loop below does not run and pages=0 is printed.
      from = 1;
      to = document.GetPageCount();
    }
    if (to > document.GetPageCount())
      return Fail(path,
                  "the page range lies outside the document's " + std::to_string(document.GetPageCount()) + " pages");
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
      // The resolution cancels out here: at 300 dpi, 72 / 300 * zoom / 100 leaves 1 /
      // (kInchesPerUnit * kPixelsPerInch), as it does at 600. The page keeps its size in points
      // while zoom grows with the resolution.
      const float points = 72.0f / static_cast<float>(dpi) * zoom / 100.0f;
      device->BeginPage(size.x * points, size.y * points);
      page.Load();
      auto target = std::make_shared<Graphics::GdiDeviceRenderTarget>(device);
      target->BeginPaint();
      page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, false);
      target->EndPaint();
      device->EndPage();
    }
    // Close lies inside the timed span, and its result decides whether the figures are printed at
    // all.
    if (!device->Close()) return Fail(out, "the file cannot be written");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    std::printf("pages=%d ms=%.1f peak_kb=%ld\n", to - from + 1, took.count(), PeakKilobytes());
    return kSuccess;
  } catch (const std::exception& error) {
    return Fail(path, error.what());
  }
}

}  // namespace KeloBench
