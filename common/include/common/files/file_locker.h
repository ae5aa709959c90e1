#pragma once
// Keeps files open and marked in use, so that other users of the system leave them in place while
// this program works with them.

#include <boost/core/noncopyable.hpp>
#include <map>
#include <memory>
#include <string>

namespace Platform {
class FileLock;
}

namespace Common {

class FileLocker : private boost::noncopyable {
 public:
  FileLocker();
  virtual ~FileLocker();

  // Holds the file open for reading under a shared lock: others may read and write it, but every
  // opener that tests the locks sees it in use. Paths are keys exactly as given (no folding), so
  // two spellings of one file are two keys. True when held (already or now); false when the file
  // cannot be opened or someone holds it exclusively.
  bool Lock(const std::wstring& path);
  // Creates the file empty (emptying an existing file nobody holds), then Lock.
  bool LockForWriting(const std::wstring& path);
  // Releases the path's hold; false when that exact path is not held.
  bool Unlock(const std::wstring& path);

 private:
  std::map<std::wstring, std::shared_ptr<Platform::FileLock>> locks_;
};

}  // namespace Common
