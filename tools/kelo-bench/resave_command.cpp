// resave IN OUT: loads IN as a document and saves it whole to OUT.

#include <cstdint>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "core/objects/write/save_context.h"
#include "platform/error_code.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/save_failure.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kResaveUsage = "kelo-bench resave IN OUT";

int Resave(const FileOptions& arguments) {
  const std::vector<std::string>& paths = arguments.paths;
  if (paths.size() != 2) return UsageError(kResaveUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(paths[1], false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(paths[1], SaveFailure(result, document));
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddResaveCommand(CLI::App& program) {
  auto arguments = std::make_shared<FileOptions>();
  CLI::App* command = program.add_subcommand("resave", "Loads IN as a document and saves it whole to OUT");
  AddFileOptions(*command, *arguments, "IN OUT", "The PDF file and the file to write");
  return {command, kResaveUsage, [arguments] { return Resave(*arguments); }};
}

}  // namespace KeloBench
