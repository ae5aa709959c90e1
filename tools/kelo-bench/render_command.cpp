// render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] [--annots]
// [--backend software|hardware]: draws a page on white at the size pdftoppm -r D gives (the crop
// box times D/72, rounded up, turned by /Rotate), with --annots its annotations over it (widgets,
// markups, notes that carry their own appearance, the rest). With --all every page is drawn on
// the page renderer's workers (N of them, one per processor by default) and --out takes a
// pattern whose "%d" becomes the page number; in software the workers draw each page in bands of
// rows, which go to the output (or are discarded) as they come. Without --out the pixels are discarded.
// --backend hardware draws the pages through the hardware device (the copy onto the white output
// stays in software).

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/page/page/page.h"
#include "core/page/render/page_renderer.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/startup.h"
#include "platform/allocator_arenas.h"
#include "platform/wide_path.h"
#include "tools/kelo-bench/all_pages_run.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/page_drawing.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

// The size from which blocks are mapped apart while every page is drawn.
constexpr std::size_t kLargeBlockBytes = std::size_t{256} << 10;

std::string StoppedWarning(int page) {
  return "page " + std::to_string(page) +
         ": the drawing stopped at its work budget; the picture shows what was drawn before it";
}

constexpr const char* kRenderUsage =
    "kelo-bench render FILE (--page N | --all) --dpi D [--out OUT.png] [--threads N] [--annots] "
    "[--backend software|hardware]";

struct RenderOptions {
  FileOptions files;
  std::string page;
  bool all = false;
  std::string dpi;
  std::string out;
  std::string threads;
  bool annotations = false;
  std::string backend = "software";
};

// Restarts the library in Hardware mode for the rest of the command; false when it cannot draw
// in hardware here. Mesa's software rasteriser counts unless the caller's environment says no.
bool StartHardwareDrawing() {
  setenv("KELO_GRAPHICS_SOFTWARE_GPU", "1", 0);
  Graphics::Shutdown();
  Graphics::RuntimeParameters effective{};
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Hardware, true}, &effective);
  return effective.mode == Graphics::RuntimeMode::Hardware;
}

int Render(const RenderOptions& options, bool pageGiven, bool threadsGiven) {
  const FileOptions& arguments = options.files;
  const int pageNumber = pageGiven ? PositiveNumber(options.page) : 0;
  const int dpi = PositiveNumber(options.dpi);
  const int threads = threadsGiven ? PositiveNumber(options.threads) : -1;
  const bool all = options.all;
  const std::string& out = options.out;
  const bool annotations = options.annotations;
  const Graphics::RuntimeMode::Enum mode =
      options.backend == "hardware" ? Graphics::RuntimeMode::Hardware : Graphics::RuntimeMode::Software;
  const bool patternOk = !all || out.empty() || out.find("%d") != std::string::npos;
  if (arguments.paths.size() != 1 || pageGiven == all || (pageGiven && pageNumber == 0) || dpi == 0 || dpi > 2400 ||
      threads == 0 || (threads > 0 && !all) || threads > 256 || !patternOk)
    return UsageError(kRenderUsage);
  if (mode == Graphics::RuntimeMode::Hardware && !StartHardwareDrawing())
    return Reporter(arguments.paths[0], arguments.quiet).Fail("hardware drawing is not available here");
  // One worker shares the main thread's heap, which grows in larger steps than a heap of its own
  // (a page of 100,000 annotations is drawn 8 % faster). Several workers have a heap each: on two
  // shared heaps eight workers drawing curves waited for each other's allocations (a third more
  // processor time than one worker, 1.6 times the elapsed time), for no less memory.
  if (all) {
    const unsigned workers = threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
    Platform::LimitAllocatorArenas(workers <= 1 ? 1 : static_cast<int>(workers) + 1);
    // Pages' decoded content and parsed paths come and go by the megabyte: eight workers on
    // pages of curves kept 57 MB resident instead of 41 MB while the bound followed them up.
    Platform::FixLargeBlockThreshold(kLargeBlockBytes);
  }
  return RunOnDocument(
      arguments, threads > 0 ? static_cast<unsigned>(threads) : 0, [&](EngineDocument& document, Reporter& reporter) {
        const float zoom = ZoomForDpi(dpi);
        if (all) {
          auto& renderer = dynamic_cast<Core::PageRenderer&>(*document.GetPageRenderer());
          const unsigned workers = static_cast<unsigned>(renderer.GetWorkerCount());
          // Only as many workers draw at once as there are pages: a short file has the tallest bands.
          const unsigned drawing = std::min(workers, static_cast<unsigned>(std::max(document.GetPageCount(), 1)));
          // Bands cost each page a walk of its content per band (a page of many annotations walks
          // them all again per band), and spare each worker a page bitmap: one worker in bands of
          // 2 MiB drew 1,000 pages of text in the same time for 6 MB less than whole pages. The
          // hardware back end writes every row of a band, so there pages are drawn whole.
          const bool bands = mode == Graphics::RuntimeMode::Software;
          // The bands of heavy pages are drawn by every idle worker, so that only some of them
          // parse such pages, each holding its page parsed while it is drawn: eight workers of which
          // five took pages held 28 MB instead of 32 on 20 TikZ pages at 150 dpi, 36 instead of 41
          // on 20 PSTricks pages and 71 instead of 101 on 50 pages of plots, in about the same time;
          // with three of them taking pages, 25, 31 and 50 MB, but the TikZ pages (parsed longer
          // than they are drawn) took 1.4 times the time and the plots 1.2 times. Since pages are
          // parsed as they are decoded, each page parsed at once costs about 1.5 MB on the TikZ
          // and PSTricks pages and 8 MB on the plots: four of eight taking pages hold 24.8, 26.3
          // and 50 MB instead of 26.0, 28.1 and 58 with five, in 1.0-1.1 times the time on the
          // TikZ pages and 1.15 times it on the PSTricks pages, still ahead of mutool on eight
          // threads; with three the TikZ pages took 1.17 times the time. Once paths were held
          // compactly and bands skipped the shadings outside them, three of eight taking pages
          // held 17.0 instead of 18.3 MB on 100 pages of curves, 19.3 instead of 20.5 on the TikZ
          // pages and 19.4 instead of 19.9 on the PSTricks pages, in 1.0-1.1 times the time.
          renderer.SetSharedPageWorkers(std::max(2u, workers * 3 / 8));
          AllPagesRun run(document, dpi, out, static_cast<std::size_t>(workers) + 1, annotations, mode,
                          bands ? AllPagesRun::BandBytesFor(drawing) : 0,
                          bands ? AllPagesRun::LightBandBytesFor(drawing) : 0);
          const std::vector<int> failed = run.Run();
          for (int number : run.StoppedPages()) reporter.Warn(StoppedWarning(number));
          for (int number : failed) reporter.Warn("page " + std::to_string(number) + " could not be drawn");
          std::printf("pages=%d failed=%zu\n", document.GetPageCount(), failed.size());
          if (failed.empty()) return static_cast<int>(kSuccess);
          return reporter.Fail(std::to_string(failed.size()) + " of " + std::to_string(document.GetPageCount()) +
                               " pages could not be drawn");
        }
        if (pageNumber > document.GetPageCount())
          return reporter.Fail("there is no page " + std::to_string(pageNumber));
        auto& page = static_cast<Core::Page&>(*document.GetPage(pageNumber - 1));
        const Graphics::Size<int> size = OutputSize(page, zoom);
        if (size.width == 0) return reporter.Fail("the page is too large or empty at this resolution");
        auto bitmap = WhitePage(size, dpi);
        auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, mode);
        target->BeginPaint();
        {
          const Core::DrawingWorkBudget work;
          // As the program's workers draw it: a page of very large content is parsed as it is drawn,
          // a run of elements at a time, and never held whole.
          const bool drawn = page.DrawLoaded(
              [&] { page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, annotations, false, annotations); },
              annotations);
          if (!drawn) {
            target->EndPaint();
            return reporter.Fail("the page could not be drawn");
          }
          if (work.Exceeded()) reporter.Warn(StoppedWarning(pageNumber));
        }
        if (!target->EndPaint()) return reporter.Fail("the page could not be drawn");
        if (!out.empty()) bitmap->SaveToFile(Platform::FromPath(std::filesystem::path(out)), L"png");
        // The device's own count shows the page went through it, not through the fall-back.
        if (mode == Graphics::RuntimeMode::Hardware)
          std::printf("hardware draws=%llu\n", static_cast<unsigned long long>(Graphics::GetHardwareDrawCount()));
        return static_cast<int>(kSuccess);
      });
}

}  // namespace

Subcommand AddRenderCommand(CLI::App& program) {
  auto options = std::make_shared<RenderOptions>();
  CLI::App* command = program.add_subcommand("render", "Draws a page, or every page, on white at a resolution");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  CLI::Option* page = command->add_option("--page", options->page, "The page to draw, from 1")->type_name("N");
  command->add_flag("--all", options->all, "Every page, on the page renderer's workers");
  command->add_option("--dpi", options->dpi, "The resolution, as pdftoppm -r takes it (up to 2400)")->type_name("D");
  command->add_option("--out", options->out, "The PNG file; with --all a name whose %d becomes the page number")
      ->type_name("OUT.png");
  CLI::Option* threads =
      command->add_option("--threads", options->threads, "With --all, the workers (default one per processor)")
          ->type_name("N");
  command->add_flag("--annots", options->annotations, "The annotations drawn over the page");
  command->add_option("--backend", options->backend, "Software drawing, or the hardware device")
      ->type_name("BACKEND")
      ->check(CLI::IsMember({"software", "hardware"}));
  return {command, kRenderUsage,
          [options, page, threads] { return Render(*options, page->count() > 0, threads->count() > 0); }};
}

}  // namespace KeloBench
