// kelo-bench: runs one engine operation on a file and prints a one-line result.
// Each subcommand is a thin shell over the libraries. Exit status: 0 success, 1 failure, 2 bad
// usage, 3 a password is needed or the one given is wrong. Every error is one line on standard
// error, "kelo-bench: FILE: what went wrong"; what was mended to read a damaged file follows as
// "warning: FILE: ..." lines on standard error, unless --quiet is given. --help, of the program or
// of a command, prints its help and exits 0.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/startup.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/kelo_bench_usage.h"
#include "tools/kelo-bench/subcommands.h"

namespace {

using KeloBench::Subcommand;

std::vector<Subcommand> AddCommands(CLI::App& program) {
  using namespace KeloBench;
  return {
      AddAnalyseCommand(program),
      AddCompareCommand(program),
      AddForwardedCommand(program, "convert", "Converts the pages to text, PNG, HTML or Word, or a file into PDF"),
      AddEditCommand(program),
      AddForwardedCommand(program, "extract", "Prints the page elements in paint order and the text runs"),
      AddFindCommand(program),
      AddInfoCommand(program),
      AddLayersCommand(program),
      AddForwardedCommand(program, "layout", "Lays pages of given sizes out as a document view does"),
      AddForwardedCommand(program, "objects", "Prints the page objects in paint order and table grids in cm"),
      AddParseCommand(program),
      AddPrintCommand(program),
      AddRenderCommand(program),
      AddResaveCommand(program),
      AddForwardedCommand(program, "script", "Runs document JavaScript, then saves"),
      AddTextCommand(program),
      AddThumbnailCommand(program),
      AddVerifyCommand(program),
  };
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
  const std::vector<Subcommand> commands = AddCommands(program);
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
