#include "platform/temp_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace Platform {

std::filesystem::path TempFolder() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec || folder.empty()) return "/tmp";
  return folder;
}

ErrorCode PrivateTempFolder(std::filesystem::path& folder) {
  const uid_t user = geteuid();
  std::filesystem::path candidate = TempFolder() / ("kelo-pdf-5-" + std::to_string(user));
  if (mkdir(candidate.c_str(), 0700) != 0 && errno != EEXIST) return FromErrno(errno);
  struct stat info {};
  if (lstat(candidate.c_str(), &info) != 0) return FromErrno(errno);
  // Someone else may have made the name first: use it only when it is ours alone.
  if (!S_ISDIR(info.st_mode) || info.st_uid != user || (info.st_mode & 077) != 0) return Error::AccessDenied;
  folder = std::move(candidate);
  return Error::Success;
}

ErrorCode CreateNewFile(const std::filesystem::path& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return FromErrno(errno);
  close(fd);
  return Error::Success;
}

}  // namespace Platform
