#include "platform/temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

namespace {
namespace fs = std::filesystem;

constexpr const char* kInstancesFolderName = "Temporary PDF Files";
constexpr const char* kLockSuffix = ".lock";
constexpr int kMaxDepth = 256;  // each level holds one open folder

// Whether others may keep what access they have to a folder of ours.
enum class OthersAccess { Refuse, TakeAway };

// Opens `path` as a folder of this user alone: made with mode 0700 when missing, a real folder (a
// link is never followed) owned by this user. Access for others refuses it or is taken away, as
// `others` says. Returns Error::Success with the open descriptor in `fd`.
ErrorCode OpenPrivateFolder(const fs::path& path, OthersAccess others, int& fd) {
  fd = -1;
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return FromErrno(errno);
  const int opened = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (opened < 0) {
    // A link or a file where the folder should be.
    return errno == ELOOP || errno == ENOTDIR ? Error::AccessDenied : FromErrno(errno);
  }
  struct stat info {};
  // Someone else may have made the name first: use it only when it is ours alone.
  if (::fstat(opened, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      ((info.st_mode & 0077) != 0 && (others == OthersAccess::Refuse || ::fchmod(opened, 0700) != 0))) {
    ::close(opened);
    return Error::AccessDenied;
  }
  fd = opened;
  return Error::Success;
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

bool IsLockName(const std::string& name) {
  const std::string suffix = kLockSuffix;
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), std::string::npos, suffix) == 0;
}

// The folder of this process and the lock that marks it as alive.
struct Instance {
  std::mutex mutex;
  fs::path instancesFolder;
  fs::path folder;
  int lockFd = -1;
  // The process that made the folder: a child forked from it must not remove it when it exits.
  pid_t owner = -1;
};

void ReleaseLocked(Instance& instance);

// Never destroyed: what runs at exit after the release may still ask for a folder.
Instance& TheInstance() {
  static Instance* const instance = new Instance;
  return *instance;
}

// A process that ends normally takes its folder with it, whether or not it released it itself
// (a tool or test that never shuts the core down). One that crashes or is killed leaves it, for
// the next process to find its copies; that one removes it once it sees the process ended.
void ReleaseAtExit() {
  Instance& instance = TheInstance();
  // A thread caught holding it at exit keeps the folder rather than hang the exit.
  std::unique_lock guard(instance.mutex, std::try_to_lock);
  if (guard.owns_lock() && instance.owner == ::getpid()) ReleaseLocked(instance);
}

std::string NewInstanceId() {
  static thread_local boost::uuids::random_generator generator;
  std::string id = boost::uuids::to_string(generator());
  std::erase(id, '-');
  return id;
}

// Claims a new folder inside the folder of all instances: first the lock file, locked at once,
// then the folder. Another process's cleanup that takes the lock between the two steps makes the
// claim fail, and a new name is tried.
bool Claim(Instance& instance, int instancesFd) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string id = NewInstanceId();
    const std::string lockName = id + kLockSuffix;
    const int lockFd =
        ::openat(instancesFd, lockName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lockFd < 0) continue;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
      ::close(lockFd);  // the process that holds it removes the file
      continue;
    }
    // A cleanup may have taken the lock, unlinked the file and let go of it before this process
    // locked it: the lock then holds a file that no longer has the name, and the folder made next
    // would look ended to every later cleanup, which would remove it under this process.
    struct stat locked {};
    struct stat named {};
    if (::fstat(lockFd, &locked) != 0 || ::fstatat(instancesFd, lockName.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        locked.st_dev != named.st_dev || locked.st_ino != named.st_ino) {
      ::close(lockFd);
      continue;
    }
    if (::mkdirat(instancesFd, id.c_str(), 0700) != 0) {
      ::unlinkat(instancesFd, lockName.c_str(), 0);
      ::close(lockFd);
      continue;
    }
    instance.lockFd = lockFd;
    instance.folder = instance.instancesFolder / id;
    instance.owner = ::getpid();
    static const bool registered = std::atexit(ReleaseAtExit) == 0;
    (void)registered;
    return true;
  }
  return false;
}

void ReleaseLocked(Instance& instance) {
  if (instance.lockFd < 0) return;
  const int instancesFd = ::open(instance.instancesFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (instancesFd >= 0) {
    const std::string id = instance.folder.filename().string();
    RemoveFolderAt(instancesFd, id);
    ::unlinkat(instancesFd, (id + kLockSuffix).c_str(), 0);
    ::close(instancesFd);
  }
  ::close(instance.lockFd);
  instance.lockFd = -1;
  instance.folder.clear();
  instance.instancesFolder.clear();
}

fs::path FolderLocked(Instance& instance) {
  fs::path privateFolder;
  if (PrivateTempFolder(privateFolder) != Error::Success) return {};
  const fs::path instancesFolder = privateFolder / kInstancesFolderName;
  if (instance.lockFd >= 0 && instance.instancesFolder == instancesFolder) {
    // Still ours? Someone may have removed the folder from outside.
    struct stat info {};
    if (::lstat(instance.folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return instance.folder;
  }
  ReleaseLocked(instance);

  int instancesFd = -1;
  if (OpenPrivateFolder(instancesFolder, OthersAccess::TakeAway, instancesFd) != Error::Success) return {};
  instance.instancesFolder = instancesFolder;
  const bool claimed = Claim(instance, instancesFd);
  ::close(instancesFd);
  if (!claimed) {
    instance.instancesFolder.clear();
    return {};
  }
  return instance.folder;
}

// Removes the folders of ended processes: their lock can be taken, or they have no lock file.
void RemoveEnded(const Instance& instance, int instancesFd) {
  const std::string own = instance.folder.filename().string();
  for (const std::string& name : EntryNames(instancesFd)) {
    if (name == own || name == own + kLockSuffix) continue;
    if (IsLockName(name)) {
      const int fd = ::openat(instancesFd, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        RemoveFolderAt(instancesFd, name.substr(0, name.size() - std::string(kLockSuffix).size()));
        ::unlinkat(instancesFd, name.c_str(), 0);
      }
      ::close(fd);
      continue;
    }
    struct stat info {};
    if (::fstatat(instancesFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode)) continue;
    // A live process creates its lock file before its folder.
    struct stat lockInfo {};
    if (::fstatat(instancesFd, (name + kLockSuffix).c_str(), &lockInfo, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
      RemoveFolderAt(instancesFd, name);
    }
  }
}
}  // namespace

fs::path TempFolder() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  if (ec || folder.empty()) return "/tmp";
  return folder;
}

ErrorCode PrivateTempFolder(fs::path& folder) {
  fs::path candidate = TempFolder() / ("kelo-pdf-5-" + std::to_string(::geteuid()));
  int fd = -1;
  if (const ErrorCode error = OpenPrivateFolder(candidate, OthersAccess::Refuse, fd); error != Error::Success) {
    return error;
  }
  ::close(fd);
  folder = std::move(candidate);
  return Error::Success;
}

ErrorCode CreateNewFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return FromErrno(errno);
  ::close(fd);
  return Error::Success;
}

fs::path InstanceTempFolder() {
  Instance& instance = TheInstance();
  std::lock_guard guard(instance.mutex);
  return FolderLocked(instance);
}

void ClearInstanceTempFolder() {
  Instance& instance = TheInstance();
  std::lock_guard guard(instance.mutex);
  const fs::path folder = FolderLocked(instance);
  if (folder.empty()) return;
  RemoveFolderContents(folder);
  const int instancesFd = ::open(instance.instancesFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (instancesFd < 0) return;
  RemoveEnded(instance, instancesFd);
  ::close(instancesFd);
}

void ReleaseInstanceTempFolder() {
  Instance& instance = TheInstance();
  std::lock_guard guard(instance.mutex);
  ReleaseLocked(instance);
}

void RemoveFolderContents(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  RemoveContentsAt(fd, 1);
  ::close(fd);
}

}  // namespace Platform
