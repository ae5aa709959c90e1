// verify FILE: loads the file and prints one line per signature field: its full name, status,
// verified, changed and trust texts and its revision of the revisions.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "common/text_conversion.h"
#include "core/forms/fields/acro_form.h"
#include "core/forms/fields/signature_form_field.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/document_command.h"
#include "tools/kelo-bench/engine_document.h"
#include "tools/kelo-bench/reporter.h"
#include "tools/kelo-bench/subcommands.h"

namespace KeloBench {

namespace {

constexpr const char* kUsage = "kelo-bench verify FILE";

int Verify(const FileOptions& arguments) {
  if (arguments.paths.size() != 1) return UsageError(kUsage);
  return RunOnDocument(arguments, 0, [&](EngineDocument& document, Reporter&) {
    const auto* form = dynamic_cast<const Core::AcroForm*>(document.GetAcroForm());
    std::function<void(const Core::FormField&)> print = [&](const Core::FormField& field) {
      if (const auto* signature = dynamic_cast<const Core::SignatureFormField*>(&field)) {
        std::int32_t revision = 0;
        std::int32_t count = 0;
        const bool numbered = signature->GetRevision(revision, count);
        std::printf("signature=%s status=%d verified=%s changed=%s trust=%s revision=%s\n",
                    Common::WideToUtf8(field.GetFullName()).c_str(), signature->GetStatus(),
                    Common::WideToUtf8(signature->GetVerifiedText()).c_str(),
                    Common::WideToUtf8(signature->GetChangedText()).c_str(),
                    Common::WideToUtf8(signature->GetTrustText()).c_str(),
                    numbered ? (std::to_string(revision) + "/" + std::to_string(count)).c_str() : "none");
      }
      for (const auto& kid : field.GetKids()) print(*kid);
    };
    if (form) {
      for (const auto& field : form->GetFields()) print(*field);
    }
    return static_cast<int>(kSuccess);
  });
}

}  // namespace

Subcommand AddVerifyCommand(CLI::App& program) {
  auto arguments = std::make_shared<FileOptions>();
  CLI::App* command =
      program.add_subcommand("verify", "Prints each signature's status and revision, a line per signature field");
  AddFileOptions(*command, *arguments, "FILE", "The PDF file");
  return {command, kUsage, [arguments] { return Verify(*arguments); }};
}

}  // namespace KeloBench
