#include "common/zip.h"

#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "common/text_conversion.h"
#include "platform/atomic_file.h"
#include "platform/local_time.h"
#include "platform/wide_path.h"

namespace Common {

namespace {

namespace fs = std::filesystem;

constexpr int kCompressionLevel = 8;
// General-purpose flag bit 11: the entry's name is UTF-8.
constexpr uLong kUtf8NamesFlag = 0x800;
// Made by: Unix, format version 2.0. Readers translate the names of entries made on MS-DOS from an
// OEM code page, which would garble UTF-8 names.
constexpr uLong kVersionMadeBy = (3 << 8) | 20;
// Unix mode of a plain file readable by everyone, in the high half of the external attributes.
constexpr uLong kFileAttributes = uLong{0100644} << 16;
constexpr std::size_t kChunkSize = 64 * 1024;
// The name field of an entry holds at most this many bytes.
constexpr std::size_t kMaxNameBytes = 0xFFFF;

// Types whose content is compressed already: stored as they are.
bool IsStoredType(const std::wstring& name) {
  static constexpr std::array<std::wstring_view, 8> kStored = {L".z",   L".zip", L".zoo", L".arc",
                                                               L".lzh", L".arj", L".gz",  L".tgz"};
  std::wstring lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  return std::any_of(kStored.begin(), kStored.end(), [&](std::wstring_view suffix) { return lower.ends_with(suffix); });
}

// An entry of the given attributes dated `moment` in local time; undated before 1980, where the DOS
// date of a ZIP entry starts.
zip_fileinfo DatedInfo(uLong attributes, std::chrono::system_clock::time_point moment) {
  zip_fileinfo info{};
  info.external_fa = attributes;
  if (const auto local = Platform::ToLocalTime(moment); local && local->year >= 1980) {
    info.tmz_date.tm_year = static_cast<uInt>(local->year);
    info.tmz_date.tm_mon = static_cast<uInt>(local->month - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(local->day);
    info.tmz_date.tm_hour = static_cast<uInt>(local->hour);
    info.tmz_date.tm_min = static_cast<uInt>(local->minute);
    info.tmz_date.tm_sec = static_cast<uInt>(local->second);
  }
  return info;
}

// The entry's time: the source's modification time.
zip_fileinfo EntryInfo(const fs::path& source) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(source, error);
  if (error) {
    zip_fileinfo info{};
    info.external_fa = kFileAttributes;
    return info;
  }
  const auto moment = std::chrono::file_clock::to_sys(written);
  return DatedInfo(kFileAttributes, std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
}

// Why an entry name cannot be stored, or nothing when it can. The name has "/" between folders.
// A name that an extractor would place outside its target folder is refused, as is a folder name
// given to data.
const char* NameFault(const std::string& name) {
  if (name.front() == '/') return "is an absolute path";
  if (name.back() == '/') return "names a folder";
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.compare(start, end - start, "..") == 0) return "climbs out of the archive";
    start = end + 1;
  }
  return nullptr;
}

// Hands over an entry's bytes chunk by chunk: the count read, 0 at the end, -1 on failure.
using ChunkReader = std::function<long(char* buffer, std::size_t size)>;

}  // namespace

// The archive in memory (bounded by `limit`) or on a caller's descriptor, as minizip's file
// functions see it.
struct ZIP::Sink {
  int descriptor = -1;
  std::vector<unsigned char> memory;
  std::size_t limit = 0;
  std::uint64_t position = 0;
  bool failed = false;
};

namespace {

voidpf OpenSink(voidpf opaque, const void*, int) { return opaque; }
uLong ReadSink(voidpf, voidpf, void*, uLong) { return 0; }
uLong WriteSink(voidpf, voidpf stream, const void* buffer, uLong size) {
  auto* sink = static_cast<ZIP::Sink*>(stream);
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  if (sink->descriptor < 0) {
    if (sink->position > sink->limit || size > sink->limit - sink->position) {
      sink->failed = true;
      return 0;
    }
    const std::size_t end = static_cast<std::size_t>(sink->position) + size;
    if (end > sink->memory.size()) sink->memory.resize(end);
    std::memcpy(sink->memory.data() + sink->position, bytes, size);
    sink->position = end;
    return size;
  }
  uLong done = 0;
  while (done < size) {
    const ssize_t written =
        ::pwrite(sink->descriptor, bytes + done, size - done, static_cast<off_t>(sink->position + done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      sink->failed = true;
      break;
    }
    done += static_cast<uLong>(written);
  }
  sink->position += done;
  return done;
}
ZPOS64_T TellSink(voidpf, voidpf stream) { return static_cast<ZIP::Sink*>(stream)->position; }
long SeekSink(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* sink = static_cast<ZIP::Sink*>(stream);
  std::uint64_t end = sink->memory.size();
  if (sink->descriptor >= 0) {
    struct stat status {};
    if (::fstat(sink->descriptor, &status) != 0) return -1;
    end = static_cast<std::uint64_t>(status.st_size);
  }
  const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET   ? 0
                             : origin == ZLIB_FILEFUNC_SEEK_CUR ? sink->position
                                                                : end;
  sink->position = base + offset;
  return 0;
}
int CloseSink(voidpf, voidpf) { return 0; }
int ErrorSink(voidpf, voidpf stream) { return static_cast<ZIP::Sink*>(stream)->failed ? 1 : 0; }

// Writes one entry. `what` begins the error text.
void WriteEntry(zipFile zip, std::unordered_set<std::string>& names, const std::string& what, std::wstring entryName,
                bool folder, std::uint64_t size, const zip_fileinfo& info, const ChunkReader& read) {
  const auto fail = [&] { throw ZIP::CompressError(what); };
  if (!zip || entryName.empty()) fail();
  std::replace(entryName.begin(), entryName.end(), L'\\', L'/');
  if (folder && entryName.back() != L'/') entryName += L'/';
  const std::string entryBytes = WideToUtf8(entryName);
  if (entryBytes.size() > kMaxNameBytes) fail();
  // A folder is named by its "/"; the rest of its name follows the rules of data entries.
  const char* fault = NameFault(folder ? entryBytes.substr(0, entryBytes.size() - 1) : entryBytes);
  if (folder && entryBytes == "/") fault = "is an absolute path";
  if (!fault && names.contains(entryBytes)) fault = "is in the archive already";
  if (fault) throw ZIP::CompressError(what + " (the entry name \"" + entryBytes + "\" " + fault + ")");

  const bool stored = folder || IsStoredType(entryName);
  // Zip64 records only where the sizes need them, so that every reader opens small archives.
  const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
  if (zipOpenNewFileInZip4_64(zip, entryBytes.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                              stored ? 0 : kCompressionLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                              0, kVersionMadeBy, kUtf8NamesFlag, zip64) != ZIP_OK) {
    fail();
  }
  names.insert(entryBytes);
  std::vector<char> chunk(kChunkSize);
  bool written = true;
  long got = 0;
  while (written && (got = read(chunk.data(), chunk.size())) > 0)
    written = zipWriteInFileInZip(zip, chunk.data(), static_cast<unsigned>(got)) == ZIP_OK;
  const bool closed = zipCloseFileInZip(zip) == ZIP_OK;
  if (!written || got < 0 || !closed) fail();
}

// Unix mode of a folder readable by everyone, with the MS-DOS folder bit.
constexpr uLong kFolderAttributes = (uLong{040755} << 16) | 0x10;

}  // namespace

ZIP::ZIP(const std::wstring& path) : file_(std::make_unique<Platform::AtomicFile>()) {
  if (path.empty() || file_->Create(Platform::ToPath(path)) != Platform::Error::Success) {
    throw CreateError("Cant create zip archive.");
  }
  archive_ = zipOpen64(file_->TemporaryPath().c_str(), APPEND_STATUS_CREATE);
  if (!archive_) {
    file_->Discard();
    throw CreateError("Cant create zip archive.");
  }
}

ZIP::ZIP(std::unique_ptr<Sink> sink) : sink_(std::move(sink)) {
  zlib_filefunc64_def functions{OpenSink, ReadSink, WriteSink, TellSink, SeekSink, CloseSink, ErrorSink, sink_.get()};
  archive_ = zipOpen2_64("archive", APPEND_STATUS_CREATE, nullptr, &functions);
  if (!archive_) throw CreateError("Cant create zip archive.");
}

std::unique_ptr<ZIP> ZIP::InMemory(std::size_t limit) {
  auto sink = std::make_unique<Sink>();
  sink->limit = limit;
  return std::unique_ptr<ZIP>(new ZIP(std::move(sink)));
}

std::unique_ptr<ZIP> ZIP::OnDescriptor(int descriptor) {
  const off_t start = descriptor < 0 ? -1 : ::lseek(descriptor, 0, SEEK_CUR);
  if (start < 0) throw CreateError("Cant create zip archive.");
  auto sink = std::make_unique<Sink>();
  sink->descriptor = descriptor;
  sink->position = static_cast<std::uint64_t>(start);
  return std::unique_ptr<ZIP>(new ZIP(std::move(sink)));
}

const std::vector<unsigned char>& ZIP::Memory() const {
  static const std::vector<unsigned char> none;
  return sink_ && sink_->descriptor < 0 ? sink_->memory : none;
}

bool ZIP::OutgrewMemory() const { return sink_ && sink_->descriptor < 0 && sink_->failed; }

ZIP::~ZIP() {
  if (archive_) zipClose(static_cast<zipFile>(archive_), nullptr);
  // An archive that was not closed is discarded with its temporary file.
}

void ZIP::AddFile(const std::wstring& name, const std::wstring& sourcePath) {
  const std::string what = "Cant add file to archive: " + WideToUtf8(sourcePath);
  const fs::path source = Platform::ToPath(sourcePath);
  std::ifstream input(source, std::ios::binary);
  std::error_code error;
  if (!archive_ || name.empty() || !input || !fs::is_regular_file(source, error)) throw CompressError(what);
  const std::uintmax_t size = fs::file_size(source, error);
  if (error) throw CompressError(what);
  WriteEntry(static_cast<zipFile>(archive_), names_, what, name, false, size, EntryInfo(source),
             [&input](char* buffer, std::size_t count) -> long {
               input.read(buffer, static_cast<std::streamsize>(count));
               if (input.bad()) return -1;
               return static_cast<long>(input.gcount());
             });
}

void ZIP::AddData(const std::wstring& name, const void* data, std::size_t size) {
  const std::string what = "Cant add data to archive: " + WideToUtf8(name);
  if (!data && size != 0) throw CompressError(what);
  const auto* bytes = static_cast<const char*>(data);
  std::size_t used = 0;
  WriteEntry(static_cast<zipFile>(archive_), names_, what, name, false, size,
             DatedInfo(kFileAttributes, std::chrono::system_clock::now()),
             [&](char* buffer, std::size_t count) -> long {
               const std::size_t take = std::min(count, size - used);
               std::memcpy(buffer, bytes + used, take);
               used += take;
               return static_cast<long>(take);
             });
}

void ZIP::AddDescriptor(const std::wstring& name, int descriptor) {
  const std::string what = "Cant add descriptor to archive: " + WideToUtf8(name);
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0) throw CompressError(what);
  // A pipe's size is unknown: the entry is written without Zip64 records unless a file says so.
  const std::uint64_t size = S_ISREG(status.st_mode) ? static_cast<std::uint64_t>(status.st_size) : 0;
  WriteEntry(static_cast<zipFile>(archive_), names_, what, name, false, size,
             DatedInfo(kFileAttributes, std::chrono::system_clock::now()),
             [descriptor](char* buffer, std::size_t count) -> long {
               for (;;) {
                 const ssize_t got = ::read(descriptor, buffer, count);
                 if (got < 0 && errno == EINTR) continue;
                 return got < 0 ? -1 : static_cast<long>(got);
               }
             });
}

void ZIP::AddFolder(const std::wstring& name) {
  const std::string what = "Cant add folder to archive: " + WideToUtf8(name);
  WriteEntry(static_cast<zipFile>(archive_), names_, what, name, true, 0,
             DatedInfo(kFolderAttributes, std::chrono::system_clock::now()),
             [](char*, std::size_t) -> long { return 0; });
}

void ZIP::Close() {
  if (!archive_) throw CompressError("Cant close zip archive.");
  const int closed = zipClose(static_cast<zipFile>(archive_), nullptr);
  archive_ = nullptr;
  if (sink_) {
    if (closed != ZIP_OK || sink_->failed) throw CompressError("Cant close zip archive.");
    return;
  }
  if (closed != ZIP_OK || file_->Commit() != Platform::Error::Success) {
    file_->Discard();
    throw CompressError("Cant close zip archive.");
  }
}

}  // namespace Common
