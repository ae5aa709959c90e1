// resave IN OUT: loads IN as a document and saves it to OUT (a signed file as an update appended
// to its bytes; a save that would break its signatures is refused unless accepted), optionally as
// the reduce-file-size dialog's optimised save at one of its quality levels.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/text_conversion.h"
#include "core/document/save/optimized_save_manager.h"
#include "core/objects/write/save_context.h"
#include "platform/error_code.h"
#include "tools/kelo-bench/broken_signatures.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/save_failure.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kResaveUsage = "kelo-bench resave IN OUT";

struct ResaveOptions {
  FileOptions files;
  bool breakSignatures = false;
  // The optimised save's quality level, 0 (Minimum) to 4; none: a plain save.
  std::optional<std::uint32_t> level;
};

int Resave(const ResaveOptions& options) {
  const FileOptions& arguments = options.files;
  const std::vector<std::string>& paths = arguments.paths;
  if (paths.size() != 2) return UsageError(kResaveUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    if (const std::string broken = BrokenSignatures::Names(document); !broken.empty()) {
      if (!options.breakSignatures) return reporter.Fail(paths[1], BrokenSignatures::Refusal(broken));
      reporter.Warn("the save breaks the signatures " + broken);
    }
    if (options.level) {
      Core::OptimizedSaveManager& optimised = Core::OptimizedSaveManager::Instance();
      optimised.ImageSettings.ApplyQualityLevel(*options.level);
      optimised.MetadataSettings.ApplyQualityLevel(*options.level);
      optimised.EnableAll();
    }
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(paths[1], false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(paths[1], SaveFailure(result, document));
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddResaveCommand(CLI::App& program) {
  auto arguments = std::make_shared<ResaveOptions>();
  CLI::App* command = program.add_subcommand("resave", "Loads IN as a document and saves it to OUT");
  AddFileOptions(*command, arguments->files, "IN OUT", "The PDF file and the file to write");
  command->add_flag(BrokenSignatures::kOption, arguments->breakSignatures,
                    "Saves even when the save has to rewrite a signed file and breaks its signatures");
  command
      ->add_option("--optimise-level", arguments->level,
                   "Saves optimised at the reduce-file-size level: 0 Minimum, 1 Low, 2 Medium, 3 High, 4 Maximum")
      ->check(CLI::Range(0, 4));
  return {command, kResaveUsage, [arguments] { return Resave(*arguments); }};
}

}  // namespace KeloBench
