#pragma once
// The conversion-driver commands of kelo-bench (extract, objects), each a program of its own that
// kelo-bench hands the command to: FILE [--password P] [--quiet] runs the conversion driver over
// every page with one converter printing to standard output; output and exit status are those of
// `kelo-bench NAME`.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/console_port.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"

namespace KeloBench {

// `PageConverter` is made from (document, pages, port, stdout) and has Run().
template <class PageConverter>
int RunConverterCommand(const std::string& name, const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench " + name + " FILE";
  std::string path, password;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else if (args[i] == "--quiet") {
      // Accepted as the other commands accept it: the converters print only their findings.
    } else if (args[i].rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(usage);
    } else {
      path = args[i];
    }
  }
  if (path.empty()) return UsageError(usage);
  try {
    CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), document.PasswordProblem().c_str());
      return document.PasswordStatus();
    }
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    // Nobody to ask: nothing is kept after a failure.
    ConsolePort port(path, Converter::ConversionPort::kNo);
    PageConverter converter(document, pages, port, stdout);
    converter.Run();
    return port.failed ? kFailure : kSuccess;
  } catch (const Core::CCore_Exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.GetShortMessage().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.what());
  }
  return kFailure;
}

template <class PageConverter>
int ConverterCommandMain(const std::string& name, int argc, char** argv) {
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = RunConverterCommand<PageConverter>(name, std::vector<std::string>(argv + 1, argv + argc));
  Graphics::Shutdown();
  return status;
}

}  // namespace KeloBench
