#pragma once
// Writes a ZIP archive: each entry deflated (level 8) unless its type is compressed already, names
// in UTF-8 with "/" between folders. An archive for a path is built beside its target and takes the
// target's place only when Close succeeds, so a failed or abandoned archive leaves an existing file
// as it was. An archive may also be built in memory, or written to a seekable descriptor that the
// caller opened (and closes).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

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
  // Starts an archive in memory of at most `limit` bytes; an entry or close that would pass it
  // raises CompressError.
  static std::unique_ptr<ZIP> InMemory(std::size_t limit);
  // Starts an archive written to `descriptor` from its present offset; the descriptor must be
  // seekable and stays the caller's. Raises CreateError.
  static std::unique_ptr<ZIP> OnDescriptor(int descriptor);
  // Without a successful Close the archive is dropped and the target stays as it was.
  ~ZIP();
  ZIP(const ZIP&) = delete;
  ZIP& operator=(const ZIP&) = delete;

  // Appends the source file under `name` ("\" becomes "/"). Raises CompressError ("Cant add file
  // to archive: " and the source path) when the name is empty, the source cannot be read or the
  // entry cannot be written; also after Close. A name that is absolute, holds a ".." folder, ends
  // in "/" or was added before is refused before anything is written, the reason in the text.
  void AddFile(const std::wstring& name, const std::wstring& sourcePath);
  // The same for `size` bytes at `data` ("Cant add data to archive: " and the name).
  void AddData(const std::wstring& name, const void* data, std::size_t size);
  // The same for what `descriptor` reads up to its end ("Cant add descriptor to archive: ").
  void AddDescriptor(const std::wstring& name, int descriptor);
  // A folder entry: the name with "/" at its end (added when missing), no data.
  void AddFolder(const std::wstring& name);
  // Writes the central directory and puts the archive in place. Raises CompressError ("Cant close
  // zip archive.") when that fails or the archive was closed before.
  void Close();
  // The bytes of an archive in memory, complete once Close succeeded; empty for other targets.
  const std::vector<unsigned char>& Memory() const;
  // An archive in memory could not take more bytes within its limit.
  bool OutgrewMemory() const;

  // Where the archive's bytes go other than a file beside a path.
  struct Sink;

 private:
  explicit ZIP(std::unique_ptr<Sink> sink);

  void* archive_ = nullptr;
  std::unique_ptr<Sink> sink_;
  // The entry names written so far, as stored.
  std::unordered_set<std::string> names_;
  std::unique_ptr<Platform::AtomicFile> file_;
};

}  // namespace Common
