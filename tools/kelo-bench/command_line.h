#pragma once
// The command lines of kelo-bench and of the programs it hands commands to, read by CLI11: --help
// prints a command's help and exits 0; a bad command line prints the command's usage line (see
// kelo_bench_usage.h) and exits 2.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace KeloBench {

// The options every command on files takes: its files in order, --password P and --quiet.
struct FileOptions {
  std::vector<std::string> paths;
  std::string password;
  bool quiet = false;
};

// Before any option is added: an option given twice takes its last value, as it always did.
void PrepareCommandLine(CLI::App& app);

// The positional files (named `files` in the help, which says what they are), --password and --quiet.
void AddFileOptions(CLI::App& app, FileOptions& options, const std::string& files, const std::string& help);

// Reads a program's arguments into `app`: nothing when the command is to run, else the exit status
// (0 after the help was printed, 2 after the usage line).
std::optional<int> ParseCommandLine(CLI::App& app, const std::string& usage, int argc, char** argv);

// A positive whole number below 2^20 in decimal, or 0.
int PositiveNumber(const std::string& text);

}  // namespace KeloBench
