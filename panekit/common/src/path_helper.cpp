#include "panekit/common/path_helper.h"

#include <dlfcn.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "platform/module_path.h"
#include "platform/user_folders.h"
#include "platform/wide_path.h"

namespace Common {
namespace {

void Walk(const std::filesystem::path& folder, std::vector<std::filesystem::path>* files,
          const boost::shared_ptr<PathHelper::IFileFilter>& filter, bool recursive) {
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  // Each level stops at its own error; the parent's walk goes on.
  for (; !error && it != end; it.increment(error)) {
    const bool isFolder = it->is_directory(error);
    if (error) return;
    if (isFolder) {
      if (recursive) Walk(it->path(), files, filter, true);
    } else if (!filter || filter->Accept(it->path())) {
      files->push_back(it->path());
    }
  }
}

std::wstring WithSlash(std::filesystem::path path) {
  std::wstring text = Platform::FromPath(path.generic_string());
  if (text.empty() || text.back() != L'/') text += L'/';
  return text;
}

}  // namespace

void PathHelper::QueryFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>* files,
                            boost::shared_ptr<IFileFilter> filter) {
  Walk(folder, files, filter, false);
}

void PathHelper::QueryFilesRecursive(const std::filesystem::path& folder, std::vector<std::filesystem::path>* files,
                                     boost::shared_ptr<IFileFilter> filter) {
  Walk(folder, files, filter, true);
}

std::wstring PathHelper::GetModuleFileNameW(const void* module) {
  if (module) {
    Dl_info info{};
    if (!dladdr(module, &info) || !info.dli_fname) throw std::runtime_error("GetModuleFileName fails");
    if (info.dli_fname[0] == '/') return Platform::FromPath(std::filesystem::path(info.dli_fname));
  }
  // The running program itself, which the loader may name only relatively.
  const auto path = Platform::ExecutablePath();
  if (!path) throw std::runtime_error("GetModuleFileName fails");
  return Platform::FromPath(*path);
}

std::wstring PathHelper::GetModuleLocation(const void* module) {
  return WithSlash(Platform::ToPath(GetModuleFileNameW(module)).parent_path());
}

std::wstring PathHelper::GetCommonAppDataPath() {
  const std::filesystem::path folder = Platform::GetUserDataFolder();
  if (folder.empty()) throw std::runtime_error("PathToolkit::GetCommonAppDataPath failed");
  return Platform::FromPath(folder);
}

std::wstring PathHelper::GetUserAppDataPath() {
  const std::filesystem::path folder = Platform::GetUserDataFolder();
  if (folder.empty()) throw std::runtime_error("PathToolkit::GetUserAppDataPath failed");
  return Platform::FromPath(folder);
}

std::wstring PathHelper::GetSpecialFolderPath(int folderId) {
  std::filesystem::path folder;
  if (folderId == 26) folder = Platform::GetUserDataFolder();
  if (folderId == 5) folder = Platform::GetDocumentsFolder();
  if (folderId == 40 && std::getenv("HOME")) folder = std::getenv("HOME");
  if (folder.empty()) throw std::runtime_error("PathToolkit::GetSpecialFolderPath fail use GetLastError");
  return Platform::FromPath(folder);
}

bool PathHelper::IsNtfsSymlink(const std::filesystem::path&) { return false; }

}  // namespace Common
