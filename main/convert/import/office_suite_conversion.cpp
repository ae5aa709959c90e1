#include "main/convert/import/office_suite_conversion.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "platform/atomic_file.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"

namespace Converter::Import {

namespace fs = std::filesystem;

namespace {

// A folder of its own in this instance's private temporary folder, removed with all it holds.
class WorkFolder {
 public:
  WorkFolder() {
    try {
      path_ = Core::PDFCore::MakeTempFileName("office");
    } catch (...) {
      Core::LogCaught("main/convert", "no temporary folder for the office suite's conversion");
      return;
    }
    std::error_code error;
    if (!fs::create_directory(path_, error) || error) path_.clear();
  }
  ~WorkFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

std::string FileUrl(const fs::path& folder) {
  // The suite reads the profile's place as a URL: bytes outside the plain set are escaped.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (const unsigned char c : folder.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

bool IsPdfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  char head[5] = {};
  return in.read(head, sizeof head) && std::string(head, sizeof head) == "%PDF-";
}

}  // namespace

bool ConvertWithOfficeSuite(const Common::Conversion::ConversionSettings& settings, const fs::path& source,
                            std::chrono::milliseconds runLimit) {
  if (settings.ChooseFile || settings.SendMailAfterConvert || settings.ShowResultingPDF) return false;
  if (settings.OutputFile.empty() || source.empty()) return false;
  const std::optional<fs::path> suite = Platform::FindProgram("soffice");
  if (!suite) return false;
  std::error_code error;
  // An absolute path can never be read as one of the suite's options.
  const fs::path input = fs::absolute(source, error);
  if (error || !fs::is_regular_file(input, error)) return false;

  WorkFolder work;
  if (work.Path().empty()) return false;
  const fs::path output = work.Path() / "out";
  const Platform::ProgramResult run =
      Platform::RunProgram(*suite,
                           {"--headless", "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                            "-env:UserInstallation=" + FileUrl(work.Path() / "profile"), "--convert-to", "pdf",
                            "--outdir", output.string(), input.string()},
                           work.Path(), runLimit);
  if (run.error == Platform::Error::Timeout) {
    std::fprintf(stderr, "LibreOffice (soffice) had not converted %s after %lld seconds and was stopped\n",
                 input.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(runLimit).count()));
  }
  if (run.error != Platform::Error::Success || run.exitStatus != 0) return false;
  // The suite names its output after the source's stem.
  const fs::path made = output / input.filename().replace_extension(".pdf");
  if (!IsPdfFile(made)) return false;
  return Platform::CopyFileOver(made, Platform::ToPath(settings.OutputFile)) == Platform::Error::Success;
}

bool IsOfficeSuiteModuleInstalled(OfficeSuiteModule module) {
  const std::optional<fs::path> suite = Platform::FindProgram("soffice");
  if (!suite) return false;
  std::error_code error;
  // soffice is a link on the PATH to <suite>/program/soffice.
  const fs::path program = fs::canonical(*suite, error);
  if (error) return false;
  const char* name = module == OfficeSuiteModule::Writer ? "writer.xcd"
                     : module == OfficeSuiteModule::Calc ? "calc.xcd"
                                                         : "impress.xcd";
  return fs::is_regular_file(program.parent_path().parent_path() / "share" / "registry" / name, error);
}

}  // namespace Converter::Import
