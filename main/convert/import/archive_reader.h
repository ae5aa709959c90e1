#pragma once
// Reads the members of an archive one after the other, in the order the archive stores them. A
// member's data is read into memory with a size bound that the reader enforces while unpacking,
// whatever size the archive declares, so a member that claims little and unpacks to much is
// refused as surely as one that claims too much. Member names are only reported: nothing here
// touches the file system apart from reading the archive.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Converter::Import {

struct ArchiveMember {
  // The stored name, folders included, as the archive gives it (UTF-8 where it says so).
  std::wstring name;
  // The unpacked size the archive declares, and the size of its stored data.
  std::uint64_t size = 0;
  std::uint64_t packedSize = 0;
  bool directory = false;
};

class ArchiveReader {
 public:
  enum class Error { None, CannotOpen, Damaged, TooLarge };

  virtual ~ArchiveReader() = default;

  // Moves to the next member; false at the end of the archive or when it cannot be read further
  // (then GetError() says why).
  virtual bool Next(ArchiveMember& member) = 0;
  // The current member's whole data; false when it is larger than `limit` bytes, or fails to
  // unpack (GetError() says which), leaving `data` empty.
  virtual bool Read(std::uint64_t limit, std::vector<std::uint8_t>& data) = 0;

  Error GetError() const { return error_; }

 protected:
  Error error_ = Error::None;
};

// ZIP archives through the one ZIP reader; RAR archives through libarchive. Never null: an archive that
// cannot be opened gives a reader whose first Next answers false with CannotOpen.
std::unique_ptr<ArchiveReader> OpenZipArchive(const std::filesystem::path& path);
std::unique_ptr<ArchiveReader> OpenRarArchive(const std::filesystem::path& path);

}  // namespace Converter::Import
