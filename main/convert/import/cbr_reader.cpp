// RAR members through libarchive, which reads the RAR 4 and RAR 5 formats.

#include <archive.h>
#include <archive_entry.h>

#include <string>

#include "common/text_conversion.h"
#include "main/convert/import/archive_reader.h"

namespace Converter::Import {

namespace {

// Reads forward over one libarchive handle: Next moves to a header, and Read consumes the data
// that follows it, so a member can be read once. An error from either method sticks, and Next
// answers false from then on.
class CBRReader : public ArchiveReader {
 public:
  explicit CBRReader(const std::filesystem::path& path) : archive_(archive_read_new()) {
    archive_read_support_format_rar(archive_);
    // Just the two RAR formats are enabled, so an archive of another kind is refused even when it
    // is named .cbr.
    archive_read_support_format_rar5(archive_);
    if (archive_read_open_filename(archive_, path.c_str(), 1 << 16) != ARCHIVE_OK) error_ = Error::CannotOpen;
  }
  ~CBRReader() override { archive_read_free(archive_); }

  bool Next(ArchiveMember& member) override {
    if (error_ != Error::None) return false;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_, &entry);
    // A plain end leaves error_ at None, which is how callers tell it from damage.
    if (status == ARCHIVE_EOF) return false;
    // A warning still delivers a usable entry.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      error_ = Error::Damaged;
      return false;
    }
    const char* utf8 = archive_entry_pathname_utf8(entry);
    const char* raw = archive_entry_pathname(entry);
    member.name = Common::Utf8ToWide(utf8 != nullptr ? utf8 : raw != nullptr ? raw : "");
    // An unknown size is reported as 0 and passes the caller's check of declared sizes; the limit
    // in Read then has to stop it.
    member.size = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
    member.packedSize = 0;
    member.directory = archive_entry_filetype(entry) == AE_IFDIR;
    return true;
  }

  bool Read(std::uint64_t limit, std::vector<std::uint8_t>& data) override {
    data.clear();
    std::vector<std::uint8_t> block(1 << 16);
    for (;;) {
      // The sum is checked before the block is appended: with a limit of 100000, a first block of
      // 65536 bytes is kept and a second one, making 131072, ends in TooLarge.
      const la_ssize_t got = archive_read_data(archive_, block.data(), block.size());
      if (got == 0) return true;
      // Encrypted members, members continued in another volume and damaged data end here.
      if (got < 0 || data.size() + static_cast<std::size_t>(got) > limit) {
        error_ = got < 0 ? Error::Damaged : Error::TooLarge;
        data.clear();
        return false;
      }
      data.insert(data.end(), block.begin(), block.begin() + got);
    }
  }

 private:
  archive* archive_;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenRarArchive(const std::filesystem::path& path) {
  return std::make_unique<CBRReader>(path);
}

}  // namespace Converter::Import
