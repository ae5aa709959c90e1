// layers FILE [--set N=on|off ...] [--out OUT]: lists the optional-content groups in the order
// OCGs names them, "layer N (on|off): NAME" counting from 1, then switches groups in the default
// configuration (each switch printed as the group's new line) and saves to OUT.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/text_conversion.h"
#include "core/annots/optional_content/oc_config.h"
#include "core/annots/optional_content/oc_properties.h"
#include "core/annots/optional_content/ocg.h"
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

constexpr const char* kLayersUsage = "kelo-bench layers FILE [--set N=on|off ...] [--out OUT.pdf]";

struct LayersOptions {
  FileOptions files;
  std::vector<std::string> sets;
  std::string out;
};

// "N=on" or "N=off" as the layer's number and state; number 0 for anything else.
std::pair<std::size_t, bool> Switch(const std::string& value) {
  const std::size_t equals = value.find('=');
  const std::string state = equals == std::string::npos ? std::string() : value.substr(equals + 1);
  std::size_t number = 0;
  try {
    std::size_t used = 0;
    number = std::stoul(value.substr(0, equals), &used);
    if (used != equals) number = 0;
  } catch (const std::exception&) {
    number = 0;
  }
  if (state != "on" && state != "off") number = 0;
  return {number, state == "on"};
}

int Layers(const LayersOptions& options) {
  const FileOptions& arguments = options.files;
  std::vector<std::pair<std::size_t, bool>> switches;
  for (const std::string& value : options.sets) {
    switches.push_back(Switch(value));
    if (switches.back().first == 0) return UsageError(kLayersUsage);
  }
  if (arguments.paths.size() != 1) return UsageError(kLayersUsage);
  const std::string& out = options.out;
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter& reporter) {
    const auto properties = std::dynamic_pointer_cast<Core::OCProperties>(document.GetOCProperties());
    if (!properties) {
      if (!switches.empty()) return reporter.Fail("the document has no optional content");
    } else {
      const auto& groups = properties->GetGroupsInFileOrder();
      const Core::OCConfig& config = *properties->GetDefaultConfig();
      const auto print = [&](std::size_t index) {
        std::printf("layer %zu (%s): %s\n", index + 1, config.GetState(groups[index].get()) ? "on" : "off",
                    Common::WideToUtf8(groups[index]->GetName()).c_str());
      };
      for (std::size_t i = 0; i < groups.size(); ++i) print(i);
      for (const auto& [number, on] : switches) {
        if (number > groups.size()) return reporter.Fail("there is no layer " + std::to_string(number));
        properties->GetDefaultConfig()->SetState(groups[number - 1].get(), on);
        print(number - 1);
      }
    }
    if (out.empty()) return static_cast<int>(kSuccess);
    Core::SaveContext context;
    Platform::SetLastError(Platform::Error::Success);
    const std::uint32_t result = document.Save(out, false, context);
    if (result != Core::Document::kSaved) return reporter.Fail(out, SaveFailure(result, document));
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddLayersCommand(CLI::App& program) {
  auto options = std::make_shared<LayersOptions>();
  CLI::App* command =
      program.add_subcommand("layers", "Lists the layers (optional-content groups), switches them, saves");
  AddFileOptions(*command, options->files, "FILE", "The PDF file");
  command->add_option("--set", options->sets, "Layer N (counting from 1) on or off in the default configuration")
      ->type_name("N=on|off")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command->add_option("--out", options->out, "The PDF file to save the document to")->type_name("OUT.pdf");
  return {command, kLayersUsage, [options] { return Layers(*options); }};
}

}  // namespace KeloBench
