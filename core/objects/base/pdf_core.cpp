#include "core/objects/base/pdf_core.h"

#include <curl/curl.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include "core/content/color/icc_profile.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/file_handle.h"
#include "core/objects/base/instance_temp_folder.h"
#include "platform/temp_files.h"
#include "platform/user_folders.h"

namespace Core::PDFCore {

namespace {
namespace fs = std::filesystem;

// The free CMYK profile that stands in for the US Web Coated (SWOP) profile.
constexpr const char* kCmykProfilePath = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kTransferTimeoutSeconds = 600;

// Written only by Initialize on the main thread before other threads use the core.
struct Environment {
  Callbacks callbacks;
  std::string version;
  std::wstring productName;
  std::shared_ptr<IccProfile> grayProfile;
  std::shared_ptr<IccProfile> rgbProfile;
  std::shared_ptr<IccProfile> cmykProfile;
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

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }
}  // namespace

bool Initialize(const Callbacks& callbacks, const std::string& version, const std::wstring& productName) {
  ClearTempDirectory();
  Environment& env = Env();
  env.callbacks = callbacks;
  env.version = version;
  env.productName = productName;
  curl_global_init(CURL_GLOBAL_ALL);
  env.grayProfile = IccProfile::CreateGrayProfile({0.9642, 1.0, 0.8249}, {}, 2.2);
  env.rgbProfile = IccProfile::CreateSrgbProfile();
  env.cmykProfile = std::make_shared<IccProfile>(kCmykProfilePath);
  return true;
}

void Shutdown() {
  curl_global_cleanup();
  ClearTempDirectory();
  InstanceTempFolder::Release();
}

void Notify(int code) {
  const auto& notify = Env().callbacks.notify;
  if (notify) notify(code);
}

std::string GetProductVersion() { return Env().version; }

const std::shared_ptr<IccProfile>& DefaultGrayProfile() { return Env().grayProfile; }
const std::shared_ptr<IccProfile>& DefaultRgbProfile() { return Env().rgbProfile; }
const std::shared_ptr<IccProfile>& DefaultCmykProfile() { return Env().cmykProfile; }

fs::path GetTempDirectory() {
  fs::path privateFolder;
  fs::path folder;
  if (Platform::PrivateTempFolder(privateFolder) == Platform::Error::Success) {
    folder = InstanceTempFolder::Get(privateFolder);
  }
  if (folder.empty()) {
    KELO_CORE_THROW(CFile_Exception, Core::FileError::SystemResourceMissing, "Core::PDFCore::GetTempDirectory",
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
  // Raises when there is no temporary folder.
  InstanceTempFolder::Clear(GetTempDirectory().parent_path().parent_path());
}

void RemoveDirectoryContents(const fs::path& folder) { InstanceTempFolder::RemoveContents(folder); }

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
  return EnsureFolder(documents / (Env().productName + L" Files"));
}

bool PostFile(const std::string& address, const fs::path& path, const std::string& contentType) {
  // Read the whole file first: a file that cannot be read is not sent as an empty body.
  FileHandle file;
  if (!file.Open(path, true)) return false;
  std::vector<char> body(file.GetSize());
  std::size_t got = 0;
  if (!body.empty() && (!file.ReadAt(body.data(), body.size(), 0, got) || got != body.size())) return false;
  file.Close();

  CURL* curl = curl_easy_init();
  if (!curl) return false;
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  headers = curl_slist_append(headers,
                              "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; en-US)AppleWebKit/523.15 "
                              "(KHTML, like Gecko) Version/3.0 Safari/523.15");
  headers = curl_slist_append(headers, "Connection: Keep-Alive");
  headers = curl_slist_append(headers, "Cache-Control: no-cache");

  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTransferTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
  // An error status from the server is a failed post, not a success.
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);

  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  curl_slist_free_all(headers);
  return result == CURLE_OK;
}

}  // namespace Core::PDFCore
