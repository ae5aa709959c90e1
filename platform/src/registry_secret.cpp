#include "platform/registry_secret.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "platform/registry.h"
#include "registry_store.h"

namespace Platform::Registry {

namespace {

using Detail::StoreError;

StoreError ErrnoError(int err, const std::string& what, const std::filesystem::path& path) {
  return {FromErrno(err), what + " " + path.string() + ": " + std::strerror(err)};
}

// Reads the key file; false when there is none.
bool ReadKey(const std::filesystem::path& file, std::string& key) {
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw ErrnoError(errno, "cannot open the settings key", file);
  }
  std::string bytes(kSecretKeySize + 1, '\0');
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    ssize_t got = read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int err = errno;
      close(fd);
      throw ErrnoError(err, "cannot read the settings key", file);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  close(fd);
  if (filled != kSecretKeySize) {
    throw StoreError{Error::BadDatabase, "the settings key " + file.string() + " is damaged"};
  }
  key = bytes.substr(0, kSecretKeySize);
  return true;
}

std::string RandomKey() {
  std::string key(kSecretKeySize, '\0');
  std::size_t filled = 0;
  while (filled < key.size()) {
    ssize_t got = getrandom(key.data() + filled, key.size() - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw StoreError{FromErrno(errno), std::string("no random source: ") + std::strerror(errno)};
    filled += static_cast<std::size_t>(got);
  }
  return key;
}

// Writes a new key under a temporary name and links it into place, so a key file is never seen
// half written and two processes creating one at once end up sharing the first.
void CreateKey(const std::filesystem::path& file) {
  Detail::EnsureFolder(file.parent_path());
  std::string key = RandomKey();
  std::string temporary = file.string() + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) throw ErrnoError(errno, "cannot create the settings key", file);
  bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
  int err = errno;
  close(fd);
  if (!written) {
    unlink(temporary.c_str());
    throw ErrnoError(err, "cannot write the settings key", file);
  }
  int linked = link(temporary.c_str(), file.c_str());
  err = errno;
  unlink(temporary.c_str());
  if (linked != 0 && err != EEXIST) throw ErrnoError(err, "cannot create the settings key", file);
}

}  // namespace

std::filesystem::path SecretKeyFile() { return StoreFolder() / "settings.key"; }

ErrorCode LoadSecretKey(std::string& key) {
  try {
    const std::filesystem::path file = SecretKeyFile();
    if (!ReadKey(file, key)) {
      CreateKey(file);
      if (!ReadKey(file, key)) throw StoreError{Error::FileNotFound, "the settings key vanished"};
    }
    return Detail::Finish(Error::Success);
  } catch (const StoreError& error) {
    return Detail::Finish(error.code, error.detail);
  } catch (const std::bad_alloc&) {
    return Detail::Finish(Error::NotEnoughMemory, "out of memory");
  }
}

}  // namespace Platform::Registry
