// kelo-bench: runs one engine operation on a file and prints a one-line result.
// Each subcommand is a thin shell over the libraries. Exit status: 0 success, 1 failure, 2 bad
// usage, 3 a password is needed or the one given is wrong. Every error is one line on standard
// error, "kelo-bench: FILE: what went wrong"; what was mended to read a damaged file follows as
// "warning: FILE: ..." lines on standard error, unless --quiet is given. --help, of the program or
// of a command, prints its help and exits 0.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/startup.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/kelo_bench_usage.h"
#include "tools/kelo-bench/subcommands.h"

namespace {

using KeloBench::Subcommand;

// Every command, by the name it is called by. Building a command's options costs more than many a
// command's run (an eighth of the instructions of drawing a blank page went on the seventeen not
// asked for), so a command line that names a command first builds that one alone.
struct CommandEntry {
  const char* name;
  Subcommand (*add)(CLI::App& program);
};

Subcommand AddConvert(CLI::App& program) {
  return KeloBench::AddForwardedCommand(program, "convert",
                                        "Converts the pages to text, PNG, HTML or Word, or a file into PDF");
}
Subcommand AddExtract(CLI::App& program) {
  return KeloBench::AddForwardedCommand(program, "extract",
                                        "Prints the page elements in paint order and the text runs");
}
Subcommand AddLayout(CLI::App& program) {
  return KeloBench::AddForwardedCommand(program, "layout", "Lays pages of given sizes out as a document view does");
}
Subcommand AddObjects(CLI::App& program) {
  return KeloBench::AddForwardedCommand(program, "objects",
                                        "Prints the page objects in paint order and table grids in cm");
}
Subcommand AddScript(CLI::App& program) {
  return KeloBench::AddForwardedCommand(program, "script", "Runs document JavaScript, then saves");
}

constexpr CommandEntry kCommands[] = {
    {"analyse", KeloBench::AddAnalyseCommand},
    {"compare", KeloBench::AddCompareCommand},
    {"convert", AddConvert},
    {"edit", KeloBench::AddEditCommand},
    {"extract", AddExtract},
    {"find", KeloBench::AddFindCommand},
    {"info", KeloBench::AddInfoCommand},
    {"layers", KeloBench::AddLayersCommand},
    {"layout", AddLayout},
    {"objects", AddObjects},
    {"parse", KeloBench::AddParseCommand},
    {"print", KeloBench::AddPrintCommand},
    {"render", KeloBench::AddRenderCommand},
    {"resave", KeloBench::AddResaveCommand},
    {"script", AddScript},
    {"text", KeloBench::AddTextCommand},
    {"thumbnail", KeloBench::AddThumbnailCommand},
    {"verify", KeloBench::AddVerifyCommand},
};

// The command named `only`, or every command when `only` names none.
std::vector<Subcommand> AddCommands(CLI::App& program, std::string_view only) {
  const bool named = std::any_of(std::begin(kCommands), std::end(kCommands),
                                 [only](const CommandEntry& entry) { return only == entry.name; });
  std::vector<Subcommand> commands;
  for (const CommandEntry& entry : kCommands) {
    if (!named || only == entry.name) commands.push_back(entry.add(program));
  }
  return commands;
}

// The usage line of a command line without a command this program knows: every command's name.
int Usage(const std::vector<Subcommand>& commands) {
  std::vector<std::string> names;
  for (const Subcommand& command : commands) names.push_back(command.app->get_name());
  std::sort(names.begin(), names.end());
  std::string usage;
  for (const std::string& name : names) usage += (usage.empty() ? "" : "|") + name;
  return KeloBench::UsageError(std::string(KeloBench::kProgram) + " " + usage + " FILE...");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App program{"Runs one engine operation on a PDF file and prints its result", KeloBench::kProgram};
  KeloBench::PrepareCommandLine(program);
  program.require_subcommand(1);
  const std::vector<Subcommand> commands = AddCommands(program, argc > 1 ? argv[1] : "");
  try {
    program.parse(argc, argv);
  } catch (const CLI::Success& help) {
    return program.exit(help);
  } catch (const CLI::ParseError&) {
    // The command whose options are wrong says how it is called; without one, every command is listed.
    const std::vector<CLI::App*> chosen = program.get_subcommands();
    for (const Subcommand& command : commands) {
      if (!chosen.empty() && command.app == chosen.front()) return KeloBench::UsageError(command.usage);
    }
    return Usage(commands);
  }
  const CLI::App* chosen = program.get_subcommands().front();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [chosen](const Subcommand& candidate) { return candidate.app == chosen; });
  // Drawing starts as the program starts it: in software, smoothing reduced images, with the
  // processor's SSE2 composites, so that pages come out as the program's view draws them.
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = command->run();
  Graphics::Shutdown();
  return status;
}
