#include "main/document/files/open_file_from_web.h"

#include <system_error>

#include "common/links/link_patterns.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "main/dialogs/files/open_file_dialog.h"
#include "main/document/files/file_open_manager.h"
#include "main/webservices/download_file_with_progress.h"
#include "platform/temp_files.h"
#include "platform/wide_path.h"

namespace Documents {

namespace {

void RemoveQuietly(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

}  // namespace

bool IsWebAddress(const std::wstring& text) { return !text.empty() && Dialogs::IsTypedWebAddress(text); }

std::wstring CreateDownloadFolder() {
  std::filesystem::path root;
  if (Platform::PrivateTempFolder(root) != Platform::Error::Success) return {};
  const std::filesystem::path folder = root / Platform::ToPath(Common::NewUuidString());
  std::error_code error;
  if (!std::filesystem::create_directory(folder, error) || error) return {};
  return Platform::FromPath(folder);
}

std::wstring GetDownloadPathForUrl(const std::wstring& address) {
  std::wstring name = Common::GetFileNameFromUrl(address);
  // A name that would leave the folder, or none, is replaced.
  if (name.empty() || name == L"." || name == L"..") name = L"download";
  const std::wstring folder = CreateDownloadFolder();
  if (folder.empty()) return {};
  return Platform::FromPath(Platform::ToPath(folder) / Platform::ToPath(name));
}

std::shared_ptr<DocumentController> OpenFileFromWeb(const std::wstring& address, FileOpenManager& files,
                                                    std::filesystem::path* folder) {
  if (address.empty()) return nullptr;
  std::wstring path = GetDownloadPathForUrl(address);
  if (path.empty()) {
    WebServices::ReportOpenFromWebError(address);
    return nullptr;
  }
  const std::filesystem::path downloadFolder = Platform::ToPath(path).parent_path();
  // The address goes on as UTF-8: every character of it survives.
  if (!WebServices::DownloadFileWithProgress(Common::WideToUtf8(address), path, true)) {
    RemoveQuietly(downloadFolder);
    return nullptr;
  }
  std::shared_ptr<DocumentController> controller;
  try {
    controller =
        files.Open(Platform::ToPath(path), Platform::FromPath(Platform::ToPath(path).filename()), true, false, false);
  } catch (...) {
    RemoveQuietly(downloadFolder);
    throw;
  }
  if (!controller) {
    RemoveQuietly(downloadFolder);
    return nullptr;
  }
  if (folder) *folder = downloadFolder;
  return controller;
}

}  // namespace Documents
