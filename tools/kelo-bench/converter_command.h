#pragma once
// The conversion-driver commands of kelo-bench (extract, objects), each a program of its own that
// kelo-bench hands the command to: FILE [--password P] [--quiet] runs the conversion driver over
// every page with one converter printing to standard output; output and exit status are those of
// `kelo-bench NAME`.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"
#include "tools/kelo-bench/command_line.h"
#include "tools/kelo-bench/command_line_document.h"
#include "tools/kelo-bench/console_port.h"
#include "tools/kelo-bench/end_with_parent.h"
#include "tools/kelo-bench/kelo_bench_usage.h"

namespace KeloBench {

// `PageConverter` is made from (document, pages, port, stdout) and has Run().
template <class PageConverter>
int RunConverterCommand(const std::string& name, const FileOptions& options) {
  if (options.paths.size() != 1) return UsageError("kelo-bench " + name + " FILE");
  const std::string& path = options.paths[0];
  const std::string& password = options.password;
  try {
    CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) return ErrorLine(path, document.PasswordProblem(), document.PasswordStatus());
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    // Nobody to ask: nothing is kept after a failure.
    ConsolePort port(path, Converter::ConversionPort::kNo);
    PageConverter converter(document, pages, port, stdout);
    converter.Run();
    return port.failed ? kFailure : kSuccess;
  } catch (const Core::CCore_Exception& error) {
    return ErrorLine(path, error.GetShortMessage());
  } catch (const std::exception& error) {
    return ErrorLine(path, error.what());
  }
}

// `description` is the command's help. --quiet is accepted as the other commands accept it: the
// converters print only their findings.
template <class PageConverter>
int ConverterCommandMain(const std::string& name, const std::string& description, int argc, char** argv) {
  EndWithParent();
  CLI::App app{description, "kelo-bench " + name};
  PrepareCommandLine(app);
  FileOptions options;
  AddFileOptions(app, options, "FILE", "The PDF file");
  if (const auto status = ParseCommandLine(app, "kelo-bench " + name + " FILE", argc, argv)) return *status;
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = RunConverterCommand<PageConverter>(name, options);
  Graphics::Shutdown();
  return status;
}

}  // namespace KeloBench
