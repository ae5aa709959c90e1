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

using KeloBench::kProgram;
using KeloBench::UsageError;
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kPasswordProblem = 3;

class ConvertDocument : public Core::Document {
 public:
  explicit ConvertDocument(std::wstring password)
      : Core::Document(Core::EngineServices()), password_(std::move(password)) {}
  bool handlerFound = true;

 protected:
  bool RequestPassword() override {
    if (!IsEncrypted()) return true;
    const auto handler = GetPDFFile().GetSecurityHandler();
    handlerFound = handler != nullptr;
    if (!handler) return false;
    return handler->AuthenticateUser(L"") || handler->AuthenticateUser(password_) ||
           handler->AuthenticateOwner(password_);
  }

 private:
  std::wstring password_;
};

// Messages reach standard error; questions are answered Yes: an existing file is replaced.
class ConsolePort : public Converter::ConversionPort {
 public:
  explicit ConsolePort(std::string file) : file_(std::move(file)) {}
  void ShowMessage(const std::wstring& text, unsigned, std::stop_token) override {
    std::fprintf(stderr, "%s: %s: %s\n", kProgram, file_.c_str(), Common::WideToUtf8(text).c_str());
    failed = true;
  }
  int Ask(const std::wstring&, const std::vector<int>&, unsigned, std::stop_token) override { return kYes; }
  bool failed = false;

 private:
  std::string file_;
};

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
    ConvertDocument document(Common::Utf8ToWide(password));  // arguments are UTF-8
    if (!document.Load(path)) {
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, path.c_str(),
                   !document.handlerFound ? "the file is encrypted and no security handler can read it"
                   : password.empty()     ? "a password is needed"
                                          : "the password is wrong");
      return document.handlerFound ? kPasswordProblem : kFailure;
    }
    std::vector<int> pages;
    for (int i = 0; i < document.GetPageCount(); ++i) pages.push_back(i);
    ConsolePort port(path);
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
