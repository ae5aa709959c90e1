// edit FILE --page N --at X,Y --type TEXT --out OUT.pdf: places the caret at the symbol under the
// point (page space) of page N and types TEXT there key by key, as the view does for each key
// pressed ("\n" a carriage return), then saves to OUT. Prints typed=K and the time of a key. Text
// that a form draws on the page is refused, and so is a key that changed nothing: the command
// fails and writes nothing rather than save a document without the typed text.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "core/document/history/action_history.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/write/save_context.h"
#include "core/text/caret.h"
#include "platform/error_code.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/save_failure.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kEditUsage = "kelo-bench edit FILE --page N --at X,Y --type TEXT --out OUT.pdf";

struct EditOptions {
  FileOptions files;
  std::string page;
  std::string at;
  std::string typed;
  std::string out;
};

// "X,Y" as a point; false for anything else.
bool ParsePoint(const std::string& at, Math::Point& point) {
  const std::size_t comma = at.find(',');
  if (comma == std::string::npos) return false;
  const std::string x = at.substr(0, comma), y = at.substr(comma + 1);
  char* end = nullptr;
  point.x = std::strtof(x.c_str(), &end);
  if (x.empty() || *end) return false;
  point.y = std::strtof(y.c_str(), &end);
  return !y.empty() && !*end;
}

int Edit(const EditOptions& options) {
  const FileOptions& arguments = options.files;
  const int pageNumber = PositiveNumber(options.page);
  const std::string& out = options.out;
  Math::Point point;
  if (!ParsePoint(options.at, point) || arguments.paths.size() != 1 || pageNumber == 0 || options.typed.empty() ||
      out.empty())
    return UsageError(kEditUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    if (pageNumber > document.GetPageCount()) return reporter.Fail("there is no page " + std::to_string(pageNumber));
    auto* caret = dynamic_cast<Core::CCaret*>(&document.GetCaret());
    if (!caret) return reporter.Fail("the document has no text caret");
    caret->BindPageContainer();
    const Core::TextPosition place = caret->GetPageContainer().HitTest(pageNumber - 1, point);
    if (place.IsEnd() || place.GetPageIndex() != pageNumber - 1)
      return reporter.Fail("no text at " + options.at + " on page " + std::to_string(pageNumber));
    caret->SetAnchor(place);
    caret->SetPosition(place);
    const std::string where = options.at + " on page " + std::to_string(pageNumber);
    if (caret->IsInPlacedText())
      return reporter.Fail("the text at " + where + " is drawn by a form on the page and cannot be edited");
    const std::wstring keys = Common::Utf8ToWide(options.typed);
    Core::ActionHistory& history = caret->GetDocument().GetActionHistory();
    const auto start = std::chrono::steady_clock::now();
    try {
      // Each key that types pushes one step; one that pushed none typed nothing.
      for (std::size_t i = 0; i < keys.size(); ++i) {
        const int before = history.GetCurrent();
        caret->TypeCharacter(keys[i] == L'\n' ? 13 : static_cast<char32_t>(keys[i]));
        if (history.GetCurrent() == before)
          return reporter.Fail("key " + std::to_string(i + 1) + " of the text typed nothing at " + where);
      }
    } catch (const Core::AbsentProperSystemFontException&) {
      return reporter.Fail("no installed font of the text's family can show a character of the text");
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(out, false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(out, SaveFailure(result, document));
    std::printf("typed=%zu ms_per_key=%.3f\n", keys.size(), took.count() / static_cast<double>(keys.size()));
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddEditCommand(CLI::App& program) {
  auto options = std::make_shared<EditOptions>();
  CLI::App* command = program.add_subcommand("edit", "Types text at a point of a page and saves the document");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  command->add_option("--page", options->page, "The page, from 1")->type_name("N");
  command->add_option("--at", options->at, "The point in page space")->type_name("X,Y");
  command->add_option("--type", options->typed, "The text typed key by key (\\n a carriage return)")->type_name("TEXT");
  command->add_option("--out", options->out, "The PDF file to save the document to")->type_name("OUT.pdf");
  return {command, kEditUsage, [options] { return Edit(*options); }};
}

}  // namespace KeloBench
