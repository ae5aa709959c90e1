// info FILE: loads the file as a document and prints its page count, pages=N.

#include <cstdio>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kInfoUsage = "kelo-bench info FILE";

int Info(const FileOptions& arguments) {
  if (arguments.paths.size() != 1) return UsageError(kInfoUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter&) {
    std::printf("pages=%d\n", document.GetPageCount());
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddInfoCommand(CLI::App& program) {
  auto arguments = std::make_shared<FileOptions>();
  CLI::App* command = program.add_subcommand("info", "Loads the file as a document; prints pages=N");
  AddFileOptions(*command, *arguments, "FILE", "The PDF file");
  return {command, kInfoUsage, [arguments] { return Info(*arguments); }};
}

}  // namespace KeloBench
