// The commands done by programs of their own in this program's folder (kelo-bench-NAME), so that
// the other commands start without the libraries those bring: the workspace and GUI libraries of
// the document view (layout), the script engine (script), the converters and the conversion driver
// of the workspace library (convert, extract, objects). Their arguments go to that program as they
// are, --help included; its output, errors and exit status are passed on.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "platform/child_process.h"
#include "platform/error_code.h"
#include "platform/module_path.h"
#include "tools/kelo-bench/end_with_parent.h"
#include "tools/kelo-bench/kelo_bench_usage.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

int RunBeside(const std::string& name, const std::vector<std::string>& args) {
  const auto self = Platform::ExecutablePath();
  if (!self) {
    std::fprintf(stderr, "%s: cannot find the folder of this program\n", kProgram);
    return kFailure;
  }
  const std::filesystem::path program = self->parent_path() / name;
  NameThisProcessAsParent();
  const Platform::ProgramResult result = Platform::RunProgram(program, args);
  if (result.error != Platform::Error::Success) {
    const auto why = Platform::ErrorMessage(result.error);
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, program.c_str(),
                 why ? OneLine(Common::WideToUtf8(*why)).c_str() : "cannot be started");
    return kFailure;
  }
  std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
  return result.exitStatus;
}

}  // namespace

Subcommand AddForwardedCommand(CLI::App& program, const std::string& name, const std::string& description) {
  CLI::App* command = program.add_subcommand(name, description);
  // Nothing is read here: every argument, an option or not, is the other program's.
  command->prefix_command();
  command->allow_extras();
  command->set_help_flag();
  return {command, "kelo-bench " + name,
          [command, name] { return RunBeside("kelo-bench-" + name, command->remaining()); }};
}

}  // namespace KeloBench
