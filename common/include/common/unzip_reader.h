#pragma once
// The one reader of ZIP archives (over minizip): a file, bytes in memory or a descriptor the
// caller keeps open. The central directory is listed once when the archive opens, each name
// decoded as ZIP says: UTF-8 when the entry's flag says so, else code page 437. Unpacking streams
// an entry to a sink and never accepts more than the entry declares nor more than the caller's
// limit, whatever minizip is told by the archive; a short entry or a wrong CRC is corrupt.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zip {

struct UnzipEntry {
  // The stored name decoded (folders kept, "/" or "\" as stored).
  std::wstring name;
  std::uint64_t size = 0;  // unpacked, as declared
  std::uint64_t packedSize = 0;
  bool directory = false;  // the stored name ends in "/"
  std::uint32_t externalAttributes = 0;
  // The entry's local date and time as written.
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

class UnzipReader {
 public:
  enum class OpenError { None, CannotOpen, Damaged };
  enum class Result { Ok, TooLarge, Corrupt, Stopped };
  // Answers false to stop unpacking.
  using Sink = std::function<bool(const char* data, std::size_t count)>;

  // Null when the archive cannot be opened (`error` says whether it was found but its directory
  // is damaged).
  static std::unique_ptr<UnzipReader> OpenFile(const std::filesystem::path& path, OpenError* error = nullptr);
  // The bytes must outlive the reader.
  static std::unique_ptr<UnzipReader> OpenMemory(const void* address, std::size_t size, OpenError* error = nullptr);
  // A regular file the caller opened and keeps open; its offset is not moved.
  static std::unique_ptr<UnzipReader> OpenDescriptor(int descriptor, OpenError* error = nullptr);

  ~UnzipReader();
  UnzipReader(const UnzipReader&) = delete;
  UnzipReader& operator=(const UnzipReader&) = delete;

  const std::vector<UnzipEntry>& Entries() const;
  // The entries after which the directory could not be read further: an archive that opened is
  // listed up to its first damaged directory record (DirectoryComplete() is false then).
  bool DirectoryComplete() const;

  // Streams entry `index` to `sink`: TooLarge past `limit` unpacked bytes, Corrupt for damaged
  // data, Stopped when the sink answered false. An empty password for none.
  Result Unpack(std::size_t index, std::uint64_t limit, const Sink& sink, const std::string& password = {});

 private:
  struct Impl;
  explicit UnzipReader(std::unique_ptr<Impl> impl);
  static std::unique_ptr<UnzipReader> List(std::unique_ptr<Impl> impl, OpenError* error);
  std::unique_ptr<Impl> impl_;
};

// A stored name as ZIP specifies it: UTF-8 with general-purpose flag bit 11, else code page 437.
std::wstring DecodeEntryName(const std::string& stored, bool utf8Flag);

}  // namespace Zip
