#include "core/objects/base/instance_temp_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

namespace Core::InstanceTempFolder {

namespace {
namespace fs = std::filesystem;

constexpr const char* kFolderName = "Temporary PDF Files";
constexpr const char* kLockSuffix = ".lock";
constexpr int kMaxDepth = 256;  // each level holds one open folder

struct State {
  std::mutex mutex;
  fs::path userFolder;
  fs::path instanceFolder;
  int lockFd = -1;
};

State& Instance() {
  static State state;
  return state;
}

std::vector<std::string> EntryNames(int dirFd) {
  std::vector<std::string> names;
  const int listFd = ::dup(dirFd);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

void RemoveContentsAt(int dirFd, int depth) {
  for (const std::string& name : EntryNames(dirFd)) {
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) continue;  // files and links, never followed
    if (errno != EISDIR && errno != EPERM) continue;
    if (depth >= kMaxDepth) continue;
    const int sub = ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) continue;
    RemoveContentsAt(sub, depth + 1);
    ::close(sub);
    ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
  }
}

void RemoveFolderAt(int parentFd, const std::string& name) {
  const int fd = ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    RemoveContentsAt(fd, 1);
    ::close(fd);
  }
  ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR);
}

// The folder of all instances, created when missing and checked: a real folder (not a link)
// owned by this user with no access for others. Returns an open descriptor, or -1.
int OpenUserFolder(const fs::path& userFolder) {
  if (::mkdir(userFolder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::open(userFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      ((info.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0)) {
    ::close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

std::string NewInstanceId() {
  static thread_local boost::uuids::random_generator generator;
  std::string id = boost::uuids::to_string(generator());
  std::erase(id, '-');
  return id;
}

// Claims a new instance folder inside the user's folder: first the lock file, locked at once,
// then the folder. Another instance's cleanup that takes the lock between the two steps makes the
// claim fail, and a new name is tried.
bool Claim(State& state, int userFd) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string id = NewInstanceId();
    const std::string lockName = id + kLockSuffix;
    const int lockFd = ::openat(userFd, lockName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0) continue;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(lockFd);  // the instance that holds it removes the file
      continue;
    }
    if (::mkdirat(userFd, id.c_str(), 0700) != 0) {
      ::unlinkat(userFd, lockName.c_str(), 0);
      ::close(lockFd);
      continue;
    }
    state.lockFd = lockFd;
    state.instanceFolder = state.userFolder / id;
    return true;
  }
  return false;
}

void ReleaseLocked(State& state) {
  if (state.lockFd < 0) return;
  const int userFd = ::open(state.userFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (userFd >= 0) {
    const std::string id = state.instanceFolder.filename().string();
    RemoveFolderAt(userFd, id);
    ::unlinkat(userFd, (id + kLockSuffix).c_str(), 0);
    ::close(userFd);
  }
  ::close(state.lockFd);
  state.lockFd = -1;
  state.instanceFolder.clear();
  state.userFolder.clear();
}

fs::path GetLocked(State& state, const fs::path& base) {
  if (base.empty()) return {};
  const fs::path userFolder = base / kFolderName;
  if (state.lockFd >= 0 && state.userFolder == userFolder) {
    // Still ours? Someone may have removed the folder from outside.
    struct stat info {};
    if (::lstat(state.instanceFolder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return state.instanceFolder;
  }
  ReleaseLocked(state);

  const int userFd = OpenUserFolder(userFolder);
  if (userFd < 0) return {};
  state.userFolder = userFolder;
  const bool claimed = Claim(state, userFd);
  ::close(userFd);
  if (!claimed) {
    state.userFolder.clear();
    return {};
  }
  return state.instanceFolder;
}

// Removes the folders of ended instances: their lock can be taken, or they have no lock file.
void RemoveEnded(const State& state, int userFd) {
  const std::string own = state.instanceFolder.filename().string();
  const std::vector<std::string> names = EntryNames(userFd);
  for (const std::string& name : names) {
    if (name == own || name == own + kLockSuffix) continue;
    const bool isLock =
        name.size() > std::string(kLockSuffix).size() &&
        name.compare(name.size() - std::string(kLockSuffix).size(), std::string::npos, kLockSuffix) == 0;
    if (isLock) {
      const int fd = ::openat(userFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        RemoveFolderAt(userFd, name.substr(0, name.size() - std::string(kLockSuffix).size()));
        ::unlinkat(userFd, name.c_str(), 0);
      }
      ::close(fd);
      continue;
    }
    struct stat info {};
    if (::fstatat(userFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) continue;
    // A live instance creates its lock file before its folder.
    struct stat lockInfo {};
    if (::fstatat(userFd, (name + kLockSuffix).c_str(), &lockInfo, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
      RemoveFolderAt(userFd, name);
    }
  }
}
}  // namespace

fs::path Get(const fs::path& base) {
  State& state = Instance();
  std::lock_guard guard(state.mutex);
  return GetLocked(state, base);
}

void Clear(const fs::path& base) {
  State& state = Instance();
  std::lock_guard guard(state.mutex);
  const fs::path folder = GetLocked(state, base);
  if (folder.empty()) return;
  RemoveContents(folder);
  const int userFd = ::open(state.userFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (userFd < 0) return;
  RemoveEnded(state, userFd);
  ::close(userFd);
}

void Release() {
  State& state = Instance();
  std::lock_guard guard(state.mutex);
  ReleaseLocked(state);
}

void RemoveContents(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  RemoveContentsAt(fd, 1);
  ::close(fd);
}

}  // namespace Core::InstanceTempFolder
