// kelo-bench-script: the script command of kelo-bench, which hands it over to this program so that
// its other commands do not load the script engine. Arguments, output and exit status are those of
// `kelo-bench script`.
//
// script FILE --run JS [--out OUT.pdf] [--password P]: loads FILE with the whole engine, every
// page's annotations read (so that every widget is bound to its field), runs the document-level
// scripts and then JS in the document's script context and prints its completion value; with --out, saves the document
// there. No view, printer or mail composer is at hand: pageNum and zoom answer undefined, print and mail do nothing;
// newPage takes the program's empty template.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/forms/script/engine_control.h"
#include "core/forms/script/engine_document_scripts.h"
#include "core/forms/script/script_document_host.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "graphics/startup.h"
#include "tools/kelo-bench/broken_signatures.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/end_with_parent.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace {

using KeloBench::ErrorLine;
using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kSuccess;
using KeloBench::UsageError;

class BenchHost : public JavaScript::ScriptDocumentHost {
 public:
  explicit BenchHost(Core::Document& document) : document_(document) {}
  Core::Document* GetDocument() override { return &document_; }
  std::optional<int> GetCurrentPage() override { return std::nullopt; }
  void GoToPage(int) override {}
  std::optional<float> GetZoom() override { return std::nullopt; }
  void SetZoom(float) override {}
  bool MayPrint() override { return false; }
  void Print() override {}
  void CloseWithPrompt() override {}
  void Mail(const JavaScript::MailRequest&) override {}
  // No one to ask: a script's file choice is cancelled.
  std::optional<std::filesystem::path> BrowseForFile() override { return std::nullopt; }
  std::unique_ptr<Core::Document> LoadEmptyTemplate() override {
    auto blank = std::make_unique<KeloBench::CommandLineDocument>(L"");
    try {
      if (blank->Load(KELO_EMPTY_TEMPLATE)) return blank;
    } catch (const std::exception&) {}
    return nullptr;
  }
  void ShowInsertedPage(int) override {}

 private:
  Core::Document& document_;
};

constexpr const char* kUsage = "kelo-bench script FILE --run JS [--out OUT.pdf]";

// ": MESSAGE (line L, column C)" after the one-line error, as far as the engine says.
std::string Detail(const JavaScript::ScriptError& error) {
  if (error.message.empty()) return {};
  std::string detail = ": " + Common::WideToUtf8(error.message);
  // The line ends the message: a script's own line breaks stay inside it as spaces.
  for (char& c : detail)
    if (c == '\n' || c == '\r') c = ' ';
  if (error.line > 0) {
    detail += " (line " + std::to_string(error.line);
    if (error.column > 0) detail += ", column " + std::to_string(error.column);
    detail += ")";
  }
  return detail;
}

struct ScriptOptions {
  KeloBench::FileOptions files;
  std::optional<std::string> script;
  std::string out;
  bool breakSignatures = false;
};

int Script(const ScriptOptions& options) {
  if (options.files.paths.size() != 1 || !options.script) return UsageError(kUsage);
  const std::string& path = options.files.paths[0];
  const std::string& script = *options.script;
  const std::string& out = options.out;
  const std::string& password = options.files.password;
  KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
  try {
    if (!document.Load(path))
      return ErrorLine(path, "a password is needed or the one given is wrong", kPasswordProblem);
    for (int index = 0; index < document.GetPageCount(); ++index)
      if (auto* page = dynamic_cast<Core::Page*>(document.GetPage(index))) page->LoadAnnotations();
  } catch (const std::exception& error) {
    return ErrorLine(path, error.what());
  }
  JavaScript::InitEngine();
  int status = kSuccess;
  {
    BenchHost host(document);
    JavaScript::EngineDocumentScripts context(host);
    context.RunDocumentLevelScripts();
    const JavaScript::ScriptResult result = context.RunScript(Common::Utf8ToWide(script));
    switch (result.outcome) {
      case JavaScript::RunOutcome::kCompleted: std::printf("%s\n", Common::WideToUtf8(result.text).c_str()); break;
      case JavaScript::RunOutcome::kSyntaxError:
        status = ErrorLine(path, "the script does not compile" + Detail(result.error));
        break;
      case JavaScript::RunOutcome::kThrew:
        status = ErrorLine(path, "the script threw an exception" + Detail(result.error));
        break;
      case JavaScript::RunOutcome::kStopped:
        status = ErrorLine(path, "the script was stopped: it ran past its time budget or its memory cap");
        break;
    }
  }
  JavaScript::ReleaseEngine();
  if (status != kSuccess || out.empty()) return status;
  try {
    if (const std::string broken = KeloBench::BrokenSignatures::Names(document); !broken.empty()) {
      if (!options.breakSignatures) return ErrorLine(out, KeloBench::BrokenSignatures::Refusal(broken));
      std::fprintf(stderr, "warning: %s: the save breaks the signatures %s\n", out.c_str(), broken.c_str());
    }
    Core::SaveContext context;
    if (document.Save(out, false, context) != Core::Document::kSaved)
      return ErrorLine(out, "the document could not be saved");
  } catch (const std::exception& error) {
    return ErrorLine(out, error.what());
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  KeloBench::EndWithParent();
  CLI::App app{"Runs document JavaScript in the document's script context, prints its value, saves",
               "kelo-bench script"};
  KeloBench::PrepareCommandLine(app);
  ScriptOptions options;
  KeloBench::AddFileOptions(app, options.files, "FILE", "The PDF file");
  app.add_option("--run", options.script, "The script")->type_name("JS");
  app.add_option("--out", options.out, "The PDF file to save the document to")->type_name("OUT.pdf");
  app.add_flag(KeloBench::BrokenSignatures::kOption, options.breakSignatures,
               "Saves even when the save has to rewrite a signed file and breaks its signatures");
  if (const auto status = KeloBench::ParseCommandLine(app, kUsage, argc, argv)) return *status;
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = Script(options);
  Graphics::Shutdown();
  return status;
}
