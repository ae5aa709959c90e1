#include "core/objects/base/pdf_core.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "platform/http_post.h"
#include "platform/http_transfer.h"
#include "platform/temp_files.h"
#include "platform/user_folders.h"
#include "platform/wide_path.h"

namespace Core::PDFCore {

namespace {
namespace fs = std::filesystem;

// Written only by Initialize on the main thread before other threads use the core.
struct Environment {
  Callbacks callbacks;
  std::string version;
  std::wstring productName;
};

Environment& Env() {
  static Environment env;
  return env;
}

fs::path EnsureFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) return {};
  return folder;
}

fs::path AppDataSubFolder(const fs::path& name) {
  const fs::path appData = GetAppDataFolder();
  // Without a data folder there is no sensible place: never fall back to the working folder.
  return appData.empty() ? fs::path() : EnsureFolder(appData / name);
}
}  // namespace

bool Initialize(const Callbacks& callbacks, const std::string& version, const std::wstring& productName) {
  ClearTempDirectory();
  Environment& env = Env();
  env.callbacks = callbacks;
  env.version = version;
  env.productName = productName;
  return true;
}

void Shutdown() {
  Platform::StopHttp();
  ClearTempDirectory();
  Platform::ReleaseInstanceTempFolder();
}

void Notify(int code) {
  const auto& notify = Env().callbacks.notify;
  if (notify) notify(code);
}

std::string GetProductVersion() { return Env().version; }

fs::path GetTempDirectory() {
  const fs::path folder = Platform::InstanceTempFolder();
  if (folder.empty()) {
    KELO_CORE_THROW(CFile_Exception, FileError::SystemResourceMissing, "Core::PDFCore::GetTempDirectory",
                    "No temporary directory found");
  }
  return folder;
}

fs::path MakeTempFileName(std::string_view extension) {
  return GetTempDirectory() / (NewUniqueName() + "." + std::string(extension));
}

std::string NewGuidString() {
  try {
    static thread_local boost::uuids::random_generator generator;
    std::string text = boost::uuids::to_string(generator());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  } catch (const std::exception&) {
    return {};  // no entropy source
  }
}

std::string NewUniqueName() {
  std::string name = NewGuidString();
  std::erase(name, '-');
  return name;
}

void ClearTempDirectory() {
  GetTempDirectory();  // raises when there is no temporary folder
  Platform::ClearInstanceTempFolder();
}

void RemoveDirectoryContents(const fs::path& folder) { Platform::RemoveFolderContents(folder); }

fs::path GetAppDataFolder() {
  const fs::path data = Platform::GetUserDataFolder();
  return data.empty() ? fs::path() : EnsureFolder(data / "ZOD Edodurov");
}

fs::path GetOptimizationSettingsFolder() { return AppDataSubFolder("OptimizationSettings"); }
fs::path GetCustomStampsFolder() { return AppDataSubFolder(fs::path("Stamps") / "Custom"); }
fs::path GetDynamicStampsFolder() { return AppDataSubFolder(fs::path("Stamps") / "Dynamic"); }
fs::path GetImportedSignaturesFolder() { return AppDataSubFolder("ImportedSignatures"); }
fs::path GetThumbnailsFolder() { return AppDataSubFolder("Thumbnails"); }

fs::path GetDocumentsFolder() {
  const fs::path documents = Platform::GetDocumentsFolder();
  if (documents.empty()) return {};
  return EnsureFolder(documents / Platform::ToPath(Env().productName + L" Files"));
}

bool PostFile(const std::string& address, const fs::path& path, const std::string& contentType,
              const std::function<bool()>& cancelled) {
  // Read the whole file first: a file that cannot be read is not sent as an empty body.
  FileHandle file;
  if (!file.Open(path, true)) return false;
  std::string body(file.GetSize(), '\0');
  std::size_t got = 0;
  if (!body.empty() && (!file.ReadAt(body.data(), body.size(), 0, got) || got != body.size())) return false;
  file.Close();

  // The answer is read and dropped.
  Platform::HttpTransfer transfer(Platform::HttpLimits{kAnswerBytes, kPostDeadline});
  Platform::HttpCallbacks callbacks;
  callbacks.body = [](const char*, std::size_t) { return true; };
  if (cancelled)
    callbacks.progress = [&](std::int64_t, std::int64_t, std::int64_t, std::int64_t) { return !cancelled(); };
  return transfer.Post(address, body,
                       {"Content-Type: " + contentType,
                        "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US)AppleWebKit/523.15 "
                        "(KHTML, like Gecko) Version/3.0 Safari/523.15",
                        "Connection: Keep-Alive", "Cache-Control: no-cache"},
                       {}, callbacks) == Platform::HttpResult::Ok;
}

}  // namespace Core::PDFCore
