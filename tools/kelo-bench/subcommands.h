#pragma once
// The commands of kelo-bench, each a CLI11 subcommand of the program: added with its options, the
// usage line printed when its command line is bad, and what runs it once the line is read.

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

namespace KeloBench {

struct Subcommand {
  CLI::App* app = nullptr;
  // Without the options every command takes (kelo_bench_usage.h adds them).
  std::string usage;
  std::function<int()> run;
};

Subcommand AddAnalyseCommand(CLI::App& program);
Subcommand AddCompareCommand(CLI::App& program);
Subcommand AddEditCommand(CLI::App& program);
Subcommand AddFindCommand(CLI::App& program);
Subcommand AddInfoCommand(CLI::App& program);
Subcommand AddLayersCommand(CLI::App& program);
Subcommand AddParseCommand(CLI::App& program);
Subcommand AddPrintCommand(CLI::App& program);
Subcommand AddRenderCommand(CLI::App& program);
Subcommand AddResaveCommand(CLI::App& program);
Subcommand AddTextCommand(CLI::App& program);
Subcommand AddThumbnailCommand(CLI::App& program);
Subcommand AddVerifyCommand(CLI::App& program);
// The commands done by programs of their own beside this one (convert, extract, layout, objects,
// script): their arguments go to that program as they are, --help included.
Subcommand AddForwardedCommand(CLI::App& program, const std::string& name, const std::string& description);

}  // namespace KeloBench
