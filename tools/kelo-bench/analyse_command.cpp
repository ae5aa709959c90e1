// analyse FILE [--page N | --all] [--overlay OUT.png] [--blocks] [--drawings] [--tables [--analyser
// word|sheet|html]]: the phrase groups of each page (its own text and its forms'), one JSON object
// per page in a list (with --blocks, each with the page's text blocks, built after the groups are
// out; with --drawings, each drawing's class, the ruling lines of its pieces and their line grid,
// after the blocks; with --tables, the tables its drawings form, as the table model's dump, and
// with --analyser also the page's table detection as that converter gets it: tables, cells with
// their backgrounds and text, and the free text), and with --overlay their boxes drawn over the
// page rendered at 144 dpi (a pattern whose "%d" becomes the page number with --all; with
// --analyser the detection's cells, tables and free text are drawn too). Pages are taken one at
// a time; their element trees go as soon as their groups are out, and each page's object is
// printed (on a line of its own) before the next page is read.

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/text/form_text_elements_extractor.h"
#include "core/analysis/text/text_block_builder.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block_limit_reached.h"
#include "graphics/bitmap_render_target.h"
#include "platform/wide_path.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/drawings_report.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/page_drawing.h"
#include "tools/kelo-bench/phrase_groups_report.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"
#include "tools/kelo-bench/tables_report.h"
#include "tools/kelo-bench/text_blocks_report.h"

namespace KeloBench {

namespace {

constexpr const char* kAnalyseUsage =
    "kelo-bench analyse FILE [--page N | --all] [--overlay OUT.png] [--blocks] [--drawings] [--tables [--analyser "
    "word|sheet|html]]";

struct AnalyseOptions {
  FileOptions files;
  std::string page;
  bool all = false;
  std::string overlay;
  bool blocks = false;
  bool drawings = false;
  bool tables = false;
  std::string analyser;
};

int Analyse(const AnalyseOptions& options, bool pageGiven) {
  const FileOptions& arguments = options.files;
  const int pageNumber = pageGiven ? PositiveNumber(options.page) : 0;
  const bool all = options.all;
  const std::string& overlay = options.overlay;
  const std::string& analyserName = options.analyser;
  if (arguments.paths.size() != 1 || (pageGiven && (all || pageNumber == 0)) ||
      (!pageGiven && !overlay.empty() && overlay.find("%d") == std::string::npos) ||
      (!analyserName.empty() && (!options.tables || !MakeCellTextAnalyser(analyserName))))
    return UsageError(kAnalyseUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    if (pageNumber > document.GetPageCount()) return reporter.Fail("there is no page " + std::to_string(pageNumber));
    const int first = pageGiven ? pageNumber - 1 : 0;
    const int end = pageGiven ? pageNumber : document.GetPageCount();
    constexpr int kDpi = 144;
    constexpr std::size_t kKeptPages = 64;  // their fonts serve the pages after them
    std::deque<std::unique_ptr<Core::PageRepository>> recent;
    // The list is printed as it grows, a page at a time.
    std::fputs("[", stdout);
    for (int i = first; i < end; ++i) {
      std::unique_ptr<ParsedPage> parsed;
      try {
        parsed = ParsePage(document, i);
      } catch (const Core::PageDecodingLimitExceeded& error) {
        std::fputs("]\n", stdout);
        return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
      }
      Core::PhraseGroupMap map;
      Core::FormTextElementsExtractor(&map).Extract(parsed->root);
      auto& page = static_cast<Core::Page&>(*document.GetPage(i));
      Json report = PhraseGroupsJson(i + 1, page.GetCropBox(), page.GetRotation(), map);
      if (options.blocks) {
        // The groups are out: the builder may split their phrases now.
        std::vector<Core::TextBlock> built;
        try {
          Core::BuildContentTextBlocks(parsed->root, built, {});
        } catch (const Core::TextBlockLimitReached& error) {
          std::fputs("]\n", stdout);
          return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
        }
        report["blocks"] = TextBlocksJson(built);
      }
      if (options.drawings) {
        // The walk splits phrases and replaces drawings: it comes after the groups and blocks.
        report.update(DrawingsJson(parsed->root));
      }
      if (options.tables) {
        // After --drawings the walk meets the pieces the first walk made, which are drawings too.
        report["tables"] = TablesJson(parsed->root);
      }
      // Detection works on the page itself (it splits the page's phrases at spaces): after the
      // walks of the parsed copy. Its text refers to the page's phrases, so it goes before the
      // page is unloaded.
      std::unique_ptr<Core::PageTableContext> detection;
      if (!analyserName.empty()) {
        page.Load();
        detection = std::make_unique<Core::PageTableContext>(page);
        DetectPageTables(*detection, MakeCellTextAnalyser(analyserName));
        if (!detection->textLimit.empty()) {
          // As for --blocks: the page's text does not fit its blocks, and the command ends there.
          std::fputs("]\n", stdout);
          return reporter.Fail("page " + std::to_string(i + 1) + ": " + detection->textLimit);
        }
        report["detection"] = DetectionJson(analyserName, *detection);
      }
      const std::string line = JsonLine(report);
      std::fputs(i == first ? "\n" : ",\n", stdout);
      std::fwrite(line.data(), 1, line.size(), stdout);
      if (!overlay.empty()) {
        const float zoom = ZoomForDpi(kDpi);
        const Graphics::Size<int> size = OutputSize(page, zoom);
        if (size.width == 0) return reporter.Fail("page " + std::to_string(i + 1) + " is too large or empty to draw");
        page.Load();
        auto bitmap = WhitePage(size, kDpi);
        auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
        target->BeginPaint();
        page.DrawPage(target, zoom, 0.0f, Math::Matrix(), false, true, false);
        DrawPhraseGroups(*target, page.GetPageToDeviceMatrix(zoom, 0.0f, true), map);
        if (detection) DrawDetection(*target, page.GetPageToDeviceMatrix(zoom, 0.0f, true), *detection);
        if (!target->EndPaint()) return reporter.Fail("page " + std::to_string(i + 1) + " could not be drawn");
        bitmap->SaveToFile(Platform::FromPath(std::filesystem::path(OutputName(overlay, i + 1))), L"png");
        page.DropRenderings();
      }
      if (detection || !overlay.empty()) {
        detection.reset();
        page.Unload();
      }
      map.clear();
      recent.push_back(std::move(parsed->resources));
      if (recent.size() > kKeptPages) recent.pop_front();
    }
    std::fputs("\n]\n", stdout);
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddAnalyseCommand(CLI::App& program) {
  auto options = std::make_shared<AnalyseOptions>();
  CLI::App* command =
      program.add_subcommand("analyse", "Prints each page's phrase groups (and more on request) as JSON");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  CLI::Option* page = command->add_option("--page", options->page, "One page, from 1")->type_name("N");
  command->add_flag("--all", options->all, "Every page (the default)");
  command
      ->add_option("--overlay", options->overlay,
                   "The boxes drawn over the page at 144 dpi, a PNG file (with every page: its %d the number)")
      ->type_name("OUT.png");
  command->add_flag("--blocks", options->blocks, "Also the page's text blocks");
  command->add_flag("--drawings", options->drawings, "Also the drawings, their ruling lines and line grid");
  command->add_flag("--tables", options->tables, "Also the tables the drawings form");
  command->add_option("--analyser", options->analyser, "With --tables, a converter's table detection too")
      ->type_name("word|sheet|html");
  return {command, kAnalyseUsage, [options, page] { return Analyse(*options, page->count() > 0); }};
}

}  // namespace KeloBench
