// text FILE [--blocks]: the Unicode text of every page's phrases in content order, those of its
// forms included and those of hidden optional content left out, then the text its visible
// annotations' appearances show (buttons' captions among them), pages ended by a form feed. A page
// whose text outgrows the page decoding limit ends the command with an error naming the page.
// With --blocks, each page's editable text blocks as the page builds them, in order, pages ended
// by a form feed; they are read as a text export reads them (Page::ReadTextBlocks: no painted
// path is built) and nothing of a page is kept once its blocks are out. A page whose text passes
// what its blocks may hold gives the blocks made up to that ceiling, then ends the command with
// an error naming the page.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/annotations/annotations_manager.h"
#include "core/content/stream/page_decoding_limit.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block_limit_reached.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/page_drawing.h"
#include "tools/kelo-bench/recent_page_resources.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"
#include "tools/kelo-bench/text_blocks_report.h"
#include "tools/kelo-bench/text_writer.h"

namespace KeloBench {

namespace {

struct TextOptions {
  FileOptions files;
  bool blocks = false;
};

// What the page's annotations show over it (form fields' values, buttons' captions, free text),
// as a reader that draws them reads them: after the page's own text, in the annotations' order.
void WriteAnnotationText(Core::Page& page, TextWriter& writer) {
  page.LoadAnnotations();
  auto* manager = dynamic_cast<Core::AnnotationsManager*>(&page.GetAnnotations());
  if (!manager) return;
  for (const auto* list : {&manager->GetWidgets(), &manager->GetMarkups(), &manager->GetOthers()}) {
    for (const auto& annotation : *list) {
      if (annotation) writer.WriteAppearance(*annotation);
    }
  }
  // The annotations go with the page's text: nothing of a page is kept for the pages after it.
  page.Unload(true);
}

int TextBlocks(const FileOptions& arguments) {
  if (arguments.paths.size() != 1) return UsageError("kelo-bench text [--blocks] FILE");
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    // As for the plain text, recent pages keep their fonts loaded for the pages after them.
    RecentPageResources recent(document.GetRepository(), 64);
    for (int i = 0; i < document.GetPageCount(); ++i) {
      auto& page = static_cast<Core::Page&>(*document.GetPage(i));
      const auto read = [&](std::vector<Core::TextBlock>& blocks) {
        for (Core::TextBlock& block : blocks) WriteTextBlockText(block, stdout);
        recent.Keep(page);
      };
      try {
        page.ReadTextBlocks(read);
      } catch (const Core::TextBlockLimitReached& error) {
        // The blocks made up to the ceiling are out; the page ends the command.
        std::fputs("\f", stdout);
        page.Unload();
        return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
      }
      std::fputs("\f", stdout);
      page.Unload();
    }
    return static_cast<int>(kSuccess);
  });
}

int Text(const TextOptions& options) {
  if (options.blocks) return TextBlocks(options.files);
  const FileOptions& arguments = options.files;
  if (arguments.paths.size() != 1) return UsageError("kelo-bench text FILE");
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    // Recent pages keep their fonts loaded for the pages after them, which mostly show the same
    // fonts; their element trees, and the forms they drew, go as soon as the text is out.
    constexpr std::size_t kKeptPages = 64;
    RecentPageResources recent(document.GetRepository(), kKeptPages);
    for (int i = 0; i < document.GetPageCount(); ++i) {
      TextWriter writer;
      std::unique_ptr<ParsedPage> page;
      try {
        // Forms (those inside forms too) load without parsing their content, and are then read
        // for their text alone.
        const Core::XObjectForm::DeferParsing defer;
        // The text goes out as it is read: a page showing millions of strings holds only a run.
        page = ReadPageText(document, i, [&writer](Core::PageElementSequence& piece) { writer.Write(piece); });
        WriteAnnotationText(static_cast<Core::Page&>(*document.GetPage(i)), writer);
      } catch (const Core::PageDecodingLimitExceeded& error) {
        return reporter.Fail("page " + std::to_string(i + 1) + ": " + error.what());
      }
      recent.Keep(*page->resources);
      // Before the next page is read: what this page alone held goes now.
      page.reset();
      std::string& text = writer.Text();
      text += "\n\f";
      std::fwrite(text.data(), 1, text.size(), stdout);
    }
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddTextCommand(CLI::App& program) {
  auto options = std::make_shared<TextOptions>();
  CLI::App* command = program.add_subcommand("text", "Prints the text of every page, pages ended by form feeds");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  command->add_flag("--blocks", options->blocks, "The editable text blocks each page builds instead");
  return {command, "kelo-bench text FILE", [options] { return Text(*options); }};
}

}  // namespace KeloBench
