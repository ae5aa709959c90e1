#include "addins/recastlink/office_suite_manager.h"

#include <stdlib.h>

#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/child_process.h"
#include "platform/wide_path.h"

namespace RecasterLib {

namespace fs = std::filesystem;

namespace {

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

fs::path MakePrivateFolder() {
  std::error_code error;
  const fs::path base = fs::temp_directory_path(error);
  if (error) return {};
  std::string pattern = (base / "kelo-recastlink-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return {};
  return fs::path(buffer.data());
}

}  // namespace

OfficeSuiteManager::OfficeSuiteManager(std::string queue, std::chrono::milliseconds runLimit)
    : queue_(std::move(queue)), runLimit_(runLimit) {}

OfficeSuiteManager::~OfficeSuiteManager() {
  CloseAllDocuments();
  std::error_code error;
  if (!profile_.empty()) fs::remove_all(profile_, error);
}

bool OfficeSuiteManager::PrintDocument(const std::wstring& path) {
  const std::optional<fs::path> suite = Platform::FindProgram("soffice");
  if (!suite || path.empty()) return false;
  std::error_code error;
  // An absolute path can never be read as one of the suite's options.
  const fs::path input = fs::absolute(Platform::ToPath(path), error);
  if (error || !fs::is_regular_file(input, error)) return false;
  if (profile_.empty()) profile_ = MakePrivateFolder();
  if (profile_.empty()) return false;
  Remember(Platform::FromPath(input.filename()));
  const Platform::ProgramResult run =
      Platform::RunProgram(*suite,
                           {"--headless", "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
                            "-env:UserInstallation=" + FileUrl(profile_ / "profile"), "-pt", queue_, input.string()},
                           profile_, runLimit_);
  if (run.error == Platform::Error::Timeout) {
    std::fprintf(stderr, "LibreOffice (soffice) had not printed %s after %lld seconds and was stopped\n", input.c_str(),
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(runLimit_).count()));
  }
  return run.error == Platform::Error::Success && run.exitStatus == 0;
}

// The suite that printed the document has ended with its print: nothing is left open.
void OfficeSuiteManager::CloseDocument(const std::wstring&) {}

}  // namespace RecasterLib
