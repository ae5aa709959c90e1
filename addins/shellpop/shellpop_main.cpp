// kelo-pdf-5-shellpop: the file manager's "Convert to PDF" commands, which its menu files call.
//   kelo-pdf-5-shellpop --convert FILE...            opens the first FILE in the workspace program,
//                                                    which converts it into a PDF document
//   kelo-pdf-5-shellpop --convert-and-mail FILE...   the same, with "SendMail" set first
// The exit status is 0 when the program was started, 1 when the command does not apply (no file,
// the first one a PDF or without extension, or a bad command line) and 2 when it failed (no
// program to run, neither in the install folder the settings record nor beside this one). Errors
// are one line on standard error, "kelo-pdf-5-shellpop: FILE: what went wrong".
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "addins/shellpop/pdf_shellpop.h"
#include "common/product_name.h"

namespace {

constexpr int kStarted = 0, kRefused = 1, kFailed = 2;
constexpr char kProgram[] = "kelo-pdf-5-shellpop";

int Report(const std::string& subject, const char* what, int status) {
  std::fprintf(stderr, "%s: %s%s%s\n", kProgram, subject.c_str(), subject.empty() ? "" : ": ", what);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      Common::JoinText("Opens a file in ", Common::kProductName, ", which converts it into a PDF document").text,
      kProgram};
  bool convert = false, convertAndMail = false;
  std::vector<std::string> files;
  auto* convertFlag = app.add_flag("--convert", convert, "Convert the first file to PDF");
  auto* mailFlag = app.add_flag("--convert-and-mail", convertAndMail, "Convert the first file to PDF and e-mail it");
  convertFlag->excludes(mailFlag);
  app.add_option("files", files, "The selected files; only the first one is converted");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return Report({}, error.what(), kRefused);
  }
  if (!convert && !convertAndMail) return Report({}, "--convert or --convert-and-mail is required", kRefused);

  // File managers may name the files relative to the folder they show; the workspace program may
  // hand the path to an instance that runs elsewhere, and reads "/..." as no switch.
  std::vector<std::filesystem::path> selection;
  for (const std::string& file : files) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    selection.push_back(error ? std::filesystem::path(file) : absolute);
  }
  const std::string first = files.empty() ? std::string() : files.front();

  Shellpop::CPDFShellpop handler;
  if (handler.Initialize(selection) != Shellpop::kOk) {
    return Report(first,
                  files.empty() ? "no file to convert" : "a PDF file or a name without extension is not converted",
                  kRefused);
  }
  const unsigned offset = convertAndMail ? 2 : 1;
  switch (handler.InvokeCommand({offset})) {
    case Shellpop::kOk: return kStarted;
    case Shellpop::kInvalidArgument: return Report(first, "the command does not apply", kRefused);
    default:
      return Report(first,
                    Common::JoinText(Common::kProductName,
                                     " could not be started: no program in its install folder nor beside this one")
                        .text,
                    kFailed);
  }
}
