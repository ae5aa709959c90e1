// ZIP members through the one ZIP reader.

#include <cstring>
#include <string>

#include "common/unzip_reader.h"
#include "main/convert/import/archive_reader.h"

namespace Converter::Import {

namespace {

// Walks the entry list by index: Next moves index_, and Read unpacks the entry it stands on, so a
// member can be skipped without unpacking it.
class CBZReader : public ArchiveReader {
 public:
  explicit CBZReader(const std::filesystem::path& path) {
    auto opened = Zip::UnzipReader::OpenError::None;
    reader_ = Zip::UnzipReader::OpenFile(path, &opened);
    // The detailed reason in opened is not passed on; whatever stopped the opening becomes
    // CannotOpen.
    if (!reader_) error_ = Error::CannotOpen;
  }

  bool Next(ArchiveMember& member) override {
    if (!reader_ || error_ != Error::None) return false;
    // The first call must stay at index 0, hence the flag; without it the first member would be
    // skipped.
    if (started_) ++index_;
    started_ = true;
    const auto& entries = reader_->Entries();
    if (index_ >= entries.size()) {
      // The members before a damaged directory record were read; the rest are lost.
      if (!reader_->DirectoryComplete()) error_ = Error::Damaged;
      return false;
    }
    const Zip::UnzipEntry& entry = entries[index_];
    member.name = entry.name;
    member.size = entry.size;
    member.packedSize = entry.packedSize;
    member.directory = entry.directory;
    return true;
  }

  bool Read(std::uint64_t limit, std::vector<std::uint8_t>& data) override {
    data.clear();
    // A Read before the first Next or after the last member has no entry to unpack and counts as
    // damage.
    if (!reader_ || !started_ || index_ >= reader_->Entries().size()) {
      error_ = Error::Damaged;
      return false;
    }
    // The data arrives in pieces, each appended to data; Unpack is given the limit.
    const auto result = reader_->Unpack(index_, limit, [&data](const char* bytes, std::size_t count) {
      const std::size_t at = data.size();
      data.resize(at + count);
      std::memcpy(data.data() + at, bytes, count);
      return true;
    });
    if (result == Zip::UnzipReader::Result::Ok) return true;
    // Any failure other than the size limit is reported as damage, and the partial data is
    // dropped.
    error_ = result == Zip::UnzipReader::Result::TooLarge ? Error::TooLarge : Error::Damaged;
    data.clear();
    return false;
  }

 private:
  std::unique_ptr<Zip::UnzipReader> reader_;
  std::size_t index_ = 0;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenZipArchive(const std::filesystem::path& path) {
  return std::make_unique<CBZReader>(path);
}

}  // namespace Converter::Import
