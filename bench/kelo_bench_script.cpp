// kelo-bench-script: the script command of kelo-bench, which hands it over to this program so that
// its other commands do not load the script engine. Arguments, output and exit status are those of
// `kelo-bench script`.
//
// script FILE --run JS [--out OUT.pdf] [--password P]: loads FILE with the whole engine, every
// page's annotations read (so that every widget is bound to its field), runs JS in the document's
// script context and prints its completion value; with --out, saves the document there. No view,
// printer or mail composer is at hand: pageNum and zoom answer undefined, print and mail do
// nothing; newPage takes the program's empty template.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/forms/script/document_scripts.h"
#include "core/forms/script/engine_control.h"
#include "core/forms/script/script_document_host.h"
#include "core/objects/file/pdf_file.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "graphics/startup.h"

namespace {

using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kProgram;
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

int Fail(const std::string& what, const std::string& why, int status = kFailure) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
  return status;
}

int Script(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench script FILE --run JS [--out OUT.pdf]";
  std::string path;
  std::string script;
  std::string out;
  std::string password;
  bool haveScript = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--run" || option == "--out" || option == "--password") {
      if (i + 1 == args.size()) return UsageError(usage);
      const std::string& value = args[++i];
      if (option == "--run") {
        script = value;
        haveScript = true;
      } else if (option == "--out") {
        out = value;
      } else {
        password = value;
      }
    } else if (option == "--quiet") {
    } else if (path.empty() && !option.starts_with("--")) {
      path = option;
    } else {
      return UsageError(usage);
    }
  }
  if (path.empty() || !haveScript) return UsageError(usage);
  KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
  try {
    if (!document.Load(path)) return Fail(path, "a password is needed or the one given is wrong", kPasswordProblem);
    for (int index = 0; index < document.GetPageCount(); ++index)
      if (auto* page = dynamic_cast<Core::Page*>(document.GetPage(index))) page->LoadAnnotations();
  } catch (const std::exception& error) {
    return Fail(path, error.what());
  }
  JavaScript::InitEngine();
  int status = kSuccess;
  {
    BenchHost host(document);
    JavaScript::DocumentScripts context(host);
    const JavaScript::ScriptResult result = context.RunScript(Common::Utf8ToWide(script));
    switch (result.outcome) {
      case JavaScript::RunOutcome::kCompleted: std::printf("%s\n", Common::WideToUtf8(result.text).c_str()); break;
      case JavaScript::RunOutcome::kSyntaxError: status = Fail(path, "the script does not compile"); break;
      case JavaScript::RunOutcome::kThrew: status = Fail(path, "the script threw an exception"); break;
      case JavaScript::RunOutcome::kStopped:
        status = Fail(path, "the script was stopped: it ran past its time budget or its memory cap");
        break;
    }
  }
  JavaScript::ReleaseEngine();
  if (status != kSuccess || out.empty()) return status;
  try {
    Core::SaveContext context;
    if (document.Save(out, false, context) != Core::Document::kSaved)
      return Fail(out, "the document could not be saved");
  } catch (const std::exception& error) {
    return Fail(out, error.what());
  }
  return kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = Script(std::vector<std::string>(argv + 1, argv + argc));
  Graphics::Shutdown();
  return status;
}
