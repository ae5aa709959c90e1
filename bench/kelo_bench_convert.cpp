// kelo-bench-convert: the convert command of kelo-bench, which hands it over to this program so
// that its other commands do not load the workspace library the converters live in. Arguments,
// output and exit status are those of `kelo-bench convert`.
//
// convert --to txt|png FILE OUT [--password P] [--quiet]: converts every page of FILE without the
// GUI: to one plain-text file OUT (laid out as the page shows it, UTF-16 with CR LF, a line break
// after each page), or to PNG files at 96 dots per inch in the folder OUT ("<name>_Page_<n>.png").
// Prints "pages N" on success. Nothing is asked: an existing file is replaced.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/command_line_document.h"
#include "bench/console_port.h"
#include "bench/kelo_bench_usage.h"
#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/engine/engine_services.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/file/pdf_file.h"
#include "graphics/startup.h"
#include "main/convert/conversion_port.h"
#include "main/convert/convert_commands.h"
#include "main/convert/image/image_converter.h"
#include "main/convert/text/txt_converter.h"

namespace {

using KeloBench::kFailure;
using KeloBench::kPasswordProblem;
using KeloBench::kProgram;
using KeloBench::kSuccess;
using KeloBench::UsageError;

int Convert(const std::vector<std::string>& args) {
  const std::string usage = "kelo-bench convert --to txt|png FILE OUT";
  std::string to, password;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--to" && i + 1 < args.size()) {
      to = args[++i];
    } else if (args[i] == "--password" && i + 1 < args.size()) {
      password = args[++i];
    } else if (args[i] == "--quiet") {
      continue;
    } else if (args[i].rfind("--", 0) == 0) {
      return UsageError(usage);
    } else {
      paths.push_back(args[i]);
    }
  }
  if ((to != "txt" && to != "png") || paths.size() != 2) return UsageError(usage);
  const std::string& path = paths[0];
  try {
    KeloBench::CommandLineDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(), document.PasswordProblem().c_str());
      return document.PasswordStatus();
    }
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    // Nobody to ask: an existing file is replaced.
    KeloBench::ConsolePort port(path, Converter::ConversionPort::kYes);
    const std::wstring out = Common::Utf8ToWide(std::filesystem::absolute(paths[1]).string());
    if (to == "txt") {
      Converter::TxtConverter::Converter converter(
          document, pages, out, false, true,
          Converter::TxtConverter::FindOrCreateDivider(Converter::TxtConverter::CreatePageDividers(), L"Line break"),
          nullptr, port);
      converter.Run();
    } else {
      Converter::ImageConverter::Converter converter(
          document, pages, out, Converter::ImageBaseName(Common::Utf8ToWide(path)), L"png", false, port);
      converter.Run();
    }
    if (port.failed) return kFailure;
    std::printf("pages %zu\n", pages.size());
    return kSuccess;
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
  const int status = Convert(std::vector<std::string>(argv + 1, argv + argc));
  Graphics::Shutdown();
  return status;
}
