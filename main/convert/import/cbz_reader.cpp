// ZIP members through minizip's unzip API.

#include <minizip/unzip.h>

#include <string>

#include "common/text_conversion.h"
#include "main/convert/import/archive_reader.h"

namespace Converter::Import {

namespace {

// Bit 11 of the general-purpose flags: the name is UTF-8. Other names are widened byte by byte.
constexpr unsigned long kUtf8Name = 1u << 11;

std::wstring MemberName(const std::string& stored, unsigned long flags) {
  if ((flags & kUtf8Name) != 0) return Common::Utf8ToWide(stored);
  std::wstring wide;
  for (char c : stored) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;
}

class CBZReader : public ArchiveReader {
 public:
  explicit CBZReader(const std::filesystem::path& path) : file_(unzOpen64(path.c_str())) {
    if (file_ == nullptr) error_ = Error::CannotOpen;
  }
  ~CBZReader() override {
    if (file_ != nullptr) unzClose(file_);
  }

  bool Next(ArchiveMember& member) override {
    if (file_ == nullptr || error_ != Error::None) return false;
    const int moved = started_ ? unzGoToNextFile(file_) : unzGoToFirstFile(file_);
    started_ = true;
    if (moved == UNZ_END_OF_LIST_OF_FILE) return false;
    unz_file_info64 info{};
    std::string name(1024, '\0');
    if (moved != UNZ_OK ||
        unzGetCurrentFileInfo64(file_, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
      error_ = Error::Damaged;
      return false;
    }
    name.resize(std::min<std::size_t>(info.size_filename, name.size()));
    member.name = MemberName(name, info.flag);
    member.size = info.uncompressed_size;
    member.packedSize = info.compressed_size;
    member.directory = !name.empty() && name.back() == '/';
    return true;
  }

  bool Read(std::uint64_t limit, std::vector<std::uint8_t>& data) override {
    data.clear();
    if (file_ == nullptr || unzOpenCurrentFile(file_) != UNZ_OK) {
      error_ = Error::Damaged;
      return false;
    }
    // The declared size only sizes the first block; the bound holds for what actually unpacks.
    constexpr std::size_t kBlock = 1 << 16;
    std::vector<std::uint8_t> block(kBlock);
    bool ok = true;
    for (;;) {
      const int got = unzReadCurrentFile(file_, block.data(), kBlock);
      if (got == 0) break;
      if (got < 0) {
        error_ = Error::Damaged;
        ok = false;
        break;
      }
      if (data.size() + static_cast<std::size_t>(got) > limit) {
        error_ = Error::TooLarge;
        ok = false;
        break;
      }
      data.insert(data.end(), block.begin(), block.begin() + got);
    }
    // A CRC mismatch shows only when the member is closed.
    if (unzCloseCurrentFile(file_) != UNZ_OK && ok) {
      error_ = Error::Damaged;
      ok = false;
    }
    if (!ok) data.clear();
    return ok;
  }

 private:
  unzFile file_;
  bool started_ = false;
};

}  // namespace

std::unique_ptr<ArchiveReader> OpenZipArchive(const std::filesystem::path& path) {
  return std::make_unique<CBZReader>(path);
}

}  // namespace Converter::Import
