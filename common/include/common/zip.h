#pragma once
// Writes a ZIP archive from files on disk: each entry deflated (level 8) unless its type is
// compressed already, names in UTF-8 with "/" between folders. The archive is built beside its
// target and takes the target's place only when Close succeeds, so a failed or abandoned archive
// leaves an existing file as it was.

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace Platform {
class AtomicFile;
}

namespace Common {

class ZIP {
 public:
  class CompressError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  // The archive cannot be created ("Cant create zip archive.").
  class CreateError : public CompressError {
   public:
    using CompressError::CompressError;
  };

  // Starts the archive that is to replace `path`. Raises CreateError.
  explicit ZIP(const std::wstring& path);
  // Without a successful Close the archive is dropped and the target stays as it was.
  ~ZIP();
  ZIP(const ZIP&) = delete;
  ZIP& operator=(const ZIP&) = delete;

  // Appends the source file under `name` ("\" becomes "/"). Raises CompressError ("Cant add file
  // to archive: " and the source path) when the name is empty, the source cannot be read or the
  // entry cannot be written; also after Close. A name that is absolute, holds a ".." folder, ends
  // in "/" or was added before is refused before anything is written, the reason in the text.
  void AddFile(const std::wstring& name, const std::wstring& sourcePath);
  // Writes the central directory and puts the archive in place. Raises CompressError ("Cant close
  // zip archive.") when that fails or the archive was closed before.
  void Close();

 private:
  void* archive_ = nullptr;
  // The entry names written so far, as stored.
  std::unordered_set<std::string> names_;
  std::unique_ptr<Platform::AtomicFile> file_;
};

}  // namespace Common
