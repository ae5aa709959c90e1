#include "common/unzip_reader.h"

#include <iconv.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "common/text_conversion.h"

namespace Zip {

namespace {

// Bit 11 of the general-purpose flags: the name and comment are UTF-8.
constexpr unsigned long kUtf8NameFlag = 1ul << 11;
// A stored name is at most 65,535 bytes (its length field is 16 bits).
constexpr std::size_t kMaxStoredName = 0xFFFF;
constexpr std::size_t kEndRecordSize = 22;

// Where the archive's bytes come from, read through minizip's file functions at offsets of our
// own (a descriptor's own offset is left alone).
struct Source {
  const unsigned char* bytes = nullptr;  // memory
  int descriptor = -1;  // or a descriptor
  std::uint64_t size = 0;
  std::uint64_t position = 0;

  std::size_t ReadAt(std::uint64_t at, void* buffer, std::size_t count) const {
    if (at >= size) return 0;
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - at));
    if (bytes) {
      std::memcpy(buffer, bytes + at, count);
      return count;
    }
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got =
          ::pread(descriptor, static_cast<char*>(buffer) + done, count - done, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }
};

voidpf OpenSource(voidpf opaque, const void*, int) { return opaque; }
uLong ReadSource(voidpf, voidpf stream, void* buffer, uLong size) {
  auto* source = static_cast<Source*>(stream);
  const std::size_t got = source->ReadAt(source->position, buffer, size);
  source->position += got;
  return static_cast<uLong>(got);
}
uLong WriteNothing(voidpf, voidpf, const void*, uLong) { return 0; }
ZPOS64_T TellSource(voidpf, voidpf stream) { return static_cast<Source*>(stream)->position; }
long SeekSource(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* source = static_cast<Source*>(stream);
  const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                             : origin == ZLIB_FILEFUNC_SEEK_CUR ? source->position
                                                                : source->size;
  if (base > source->size || offset > source->size - base) return -1;
  source->position = base + offset;
  return 0;
}
int CloseNothing(voidpf, voidpf) { return 0; }
int NoError(voidpf, voidpf) { return 0; }

// minizip cannot find the end record of an archive that is nothing else (no entries).
bool IsEmptyArchive(const std::string& start) {
  return start.size() == kEndRecordSize && start.compare(0, 4, "PK\x05\x06") == 0 &&
         start.find_first_not_of('\0', 4) == std::string::npos;
}

std::wstring FromCodePage437(const std::string& stored) {
  std::wstring wide;
  iconv_t converter = ::iconv_open("WCHAR_T", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    // Without the converter the ASCII half still reads; the rest is unknown.
    for (const char c : stored) wide += static_cast<unsigned char>(c) < 0x80 ? static_cast<wchar_t>(c) : L'\uFFFD';
    return wide;
  }
  std::string in = stored;
  std::wstring out(stored.size(), L'\0');
  char* from = in.data();
  std::size_t left = in.size();
  char* to = reinterpret_cast<char*>(out.data());
  std::size_t room = out.size() * sizeof(wchar_t);
  // Every one of the 256 bytes has a character in code page 437; what a failure leaves unread
  // stays unknown.
  const bool whole = ::iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
  ::iconv_close(converter);
  out.resize(out.size() - room / sizeof(wchar_t));
  if (!whole) out.append(left, L'\uFFFD');
  return out;
}

}  // namespace

std::wstring DecodeEntryName(const std::string& stored, bool utf8Flag) {
  if (utf8Flag) return Common::Utf8ToWide(stored);
  return FromCodePage437(stored);
}

struct UnzipReader::Impl {
  Source source;
  bool fromFile = false;
  std::filesystem::path path;
  bool empty = false;
  unzFile archive = nullptr;
  std::vector<UnzipEntry> entries;
  std::vector<unz64_file_pos> positions;
  bool complete = true;

  ~Impl() {
    if (archive) unzClose(archive);
  }
};

UnzipReader::UnzipReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
UnzipReader::~UnzipReader() = default;

std::unique_ptr<UnzipReader> UnzipReader::OpenFile(const std::filesystem::path& path, OpenError* error) {
  auto impl = std::make_unique<Impl>();
  impl->fromFile = true;
  impl->path = path;
  return List(std::move(impl), error);
}

std::unique_ptr<UnzipReader> UnzipReader::OpenMemory(const void* address, std::size_t size, OpenError* error) {
  auto impl = std::make_unique<Impl>();
  impl->source.bytes = static_cast<const unsigned char*>(address);
  impl->source.size = address ? size : 0;
  return List(std::move(impl), error);
}

std::unique_ptr<UnzipReader> UnzipReader::OpenDescriptor(int descriptor, OpenError* error) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    if (error) *error = OpenError::CannotOpen;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->source.descriptor = descriptor;
  impl->source.size = static_cast<std::uint64_t>(status.st_size);
  return List(std::move(impl), error);
}

std::unique_ptr<UnzipReader> UnzipReader::List(std::unique_ptr<Impl> impl, OpenError* error) {
  const auto refuse = [error](OpenError why) {
    if (error) *error = why;
    return nullptr;
  };
  std::string start(kEndRecordSize + 1, '\0');
  if (impl->fromFile) {
    std::ifstream in(impl->path, std::ios::binary);
    start.resize(static_cast<std::size_t>(in.read(start.data(), static_cast<std::streamsize>(start.size())).gcount()));
    impl->archive = unzOpen64(impl->path.c_str());
  } else {
    start.resize(impl->source.ReadAt(0, start.data(), start.size()));
    zlib_filefunc64_def functions{OpenSource, ReadSource,   WriteNothing, TellSource,
                                  SeekSource, CloseNothing, NoError,      &impl->source};
    impl->archive = unzOpen2_64("archive", &functions);
  }
  if (!impl->archive) {
    if (!IsEmptyArchive(start)) return refuse(OpenError::CannotOpen);
    if (error) *error = OpenError::None;
    return std::unique_ptr<UnzipReader>(new UnzipReader(std::move(impl)));
  }
  std::string name(kMaxStoredName + 1, '\0');
  for (int result = unzGoToFirstFile(impl->archive); result != UNZ_END_OF_LIST_OF_FILE;
       result = unzGoToNextFile(impl->archive)) {
    unz_file_info64 info{};
    unz64_file_pos position{};
    if (result != UNZ_OK || unzGetFilePos64(impl->archive, &position) != UNZ_OK ||
        unzGetCurrentFileInfo64(impl->archive, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK) {
      impl->complete = false;
      break;
    }
    const std::string stored(name.data(), std::min<std::size_t>(info.size_filename, kMaxStoredName));
    UnzipEntry entry;
    entry.name = DecodeEntryName(stored, (info.flag & kUtf8NameFlag) != 0);
    entry.size = info.uncompressed_size;
    entry.packedSize = info.compressed_size;
    entry.directory = !stored.empty() && stored.back() == '/';
    entry.externalAttributes = static_cast<std::uint32_t>(info.external_fa);
    entry.year = static_cast<int>(info.tmu_date.tm_year);
    entry.month = static_cast<int>(info.tmu_date.tm_mon) + 1;
    entry.day = static_cast<int>(info.tmu_date.tm_mday);
    entry.hour = static_cast<int>(info.tmu_date.tm_hour);
    entry.minute = static_cast<int>(info.tmu_date.tm_min);
    entry.second = static_cast<int>(info.tmu_date.tm_sec);
    impl->entries.push_back(std::move(entry));
    impl->positions.push_back(position);
  }
  if (error) *error = impl->complete ? OpenError::None : OpenError::Damaged;
  return std::unique_ptr<UnzipReader>(new UnzipReader(std::move(impl)));
}

const std::vector<UnzipEntry>& UnzipReader::Entries() const { return impl_->entries; }

bool UnzipReader::DirectoryComplete() const { return impl_->complete; }

UnzipReader::Result UnzipReader::Unpack(std::size_t index, std::uint64_t limit, const Sink& sink,
                                        const std::string& password) {
  if (index >= impl_->entries.size() || !impl_->archive) return Result::Corrupt;
  const UnzipEntry& entry = impl_->entries[index];
  if (entry.size > limit) return Result::TooLarge;
  if (unzGoToFilePos64(impl_->archive, &impl_->positions[index]) != UNZ_OK) return Result::Corrupt;
  const int opened = password.empty() ? unzOpenCurrentFile(impl_->archive)
                                      : unzOpenCurrentFilePassword(impl_->archive, password.c_str());
  if (opened != UNZ_OK) return Result::Corrupt;
  std::vector<char> buffer(64 * 1024);
  std::uint64_t total = 0;
  int read = 0;
  Result result = Result::Ok;
  while ((read = unzReadCurrentFile(impl_->archive, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
    total += static_cast<std::uint64_t>(read);
    if (total > limit) {
      result = Result::TooLarge;
      break;
    }
    if (total > entry.size) {
      result = Result::Corrupt;
      break;
    }
    if (!sink(buffer.data(), static_cast<std::size_t>(read))) {
      result = Result::Stopped;
      break;
    }
  }
  // A CRC mismatch shows only when the entry is closed.
  const int closed = unzCloseCurrentFile(impl_->archive);
  if (result != Result::Ok) return result;
  if (read < 0 || closed != UNZ_OK || total != entry.size) return Result::Corrupt;
  return Result::Ok;
}

}  // namespace Zip
