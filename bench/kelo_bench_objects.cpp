// kelo-bench-objects: the objects command of kelo-bench, which hands it over to this program so that
// its other commands do not load the workspace library the conversion driver lives in. Arguments,
// output and exit status are those of `kelo-bench objects`.
//
// objects FILE [--password P] [--quiet]: runs the conversion driver over every page with the converter of
// bench/objects_converter.h, which prints per page the page objects in paint order and each
// table's grid.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/console_port.h"
#include "bench/kelo_bench_usage.h"
#include "bench/objects_converter.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"

namespace {

using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kProgram;
using KeloBench::kSuccess;
using KeloBench::UsageError;

int Objects(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench objects FILE";
  std::string path, password;
  bool quiet = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else if (args[i] == "--quiet") {
      quiet = true;
    } else if (args[i].rfind("--", 0) == 0 || !path.empty()) {
      return UsageError(usage);
    } else {
      path = args[i];
    }
  }
  (void)quiet;
  if (path.empty()) return UsageError(usage);
  try {
    KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), document.PasswordProblem().c_str());
      return document.PasswordStatus();
    }
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    // Nobody to ask: nothing is kept after a failure.
    KeloBench::ConsolePort port(path, Converter::ConversionPort::kNo);
    KeloBench::ObjectsConverter converter(document, pages, port, stdout);
    converter.Run();
    return port.failed ? kFailure : kSuccess;
  } catch (const Core::CCore_Exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.GetShortMessage().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), error.what());
  }
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  Graphics::Startup(Graphics::RuntimeParameters{Graphics::RuntimeMode::Software, true}, nullptr);
  const int status = Objects(std::vector<std::string>(argv + 1, argv + argc));
  Graphics::Shutdown();
  return status;
}
