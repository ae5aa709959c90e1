#include "common/zip.h"

#include <minizip/zip.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include "common/text_conversion.h"
#include "files/wide_path.h"
#include "platform/atomic_file.h"
#include "platform/local_time.h"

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

// The entry's time: the source's modification time in local time.
zip_fileinfo EntryInfo(const fs::path& source) {
  zip_fileinfo info{};
  info.external_fa = kFileAttributes;
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(source, error);
  if (error) return info;
  const auto moment = std::chrono::file_clock::to_sys(written);
  if (const auto local =
          Platform::ToLocalTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment))) {
    // The DOS date of a ZIP entry starts in 1980.
    if (local->year < 1980) return info;
    info.tmz_date.tm_year = static_cast<uInt>(local->year);
    info.tmz_date.tm_mon = static_cast<uInt>(local->month - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(local->day);
    info.tmz_date.tm_hour = static_cast<uInt>(local->hour);
    info.tmz_date.tm_min = static_cast<uInt>(local->minute);
    info.tmz_date.tm_sec = static_cast<uInt>(local->second);
  }
  return info;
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

}  // namespace

ZIP::ZIP(const std::wstring& path) : file_(std::make_unique<Platform::AtomicFile>()) {
  if (path.empty() || file_->Create(ToPath(path)) != Platform::Error::Success) {
    throw CreateError("Cant create zip archive.");
  }
  archive_ = zipOpen64(file_->TemporaryPath().c_str(), APPEND_STATUS_CREATE);
  if (!archive_) {
    file_->Discard();
    throw CreateError("Cant create zip archive.");
  }
}

ZIP::~ZIP() {
  if (archive_) zipClose(static_cast<zipFile>(archive_), nullptr);
  // An archive that was not closed is discarded with its temporary file.
}

void ZIP::AddFile(const std::wstring& name, const std::wstring& sourcePath) {
  const auto fail = [&] { throw CompressError("Cant add file to archive: " + WideToUtf8(sourcePath)); };
  if (!archive_ || name.empty()) fail();
  std::wstring entryName = name;
  std::replace(entryName.begin(), entryName.end(), L'\\', L'/');
  const std::string entryBytes = WideToUtf8(entryName);
  if (entryBytes.size() > kMaxNameBytes) fail();
  const char* fault = NameFault(entryBytes);
  if (!fault && names_.contains(entryBytes)) fault = "is in the archive already";
  if (fault) {
    throw CompressError("Cant add file to archive: " + WideToUtf8(sourcePath) + " (the entry name \"" + entryBytes +
                        "\" " + fault + ")");
  }

  const fs::path source = ToPath(sourcePath);
  std::ifstream input(source, std::ios::binary);
  std::error_code error;
  if (!input || !fs::is_regular_file(source, error)) fail();
  const std::uintmax_t size = fs::file_size(source, error);
  if (error) fail();

  auto* zip = static_cast<zipFile>(archive_);
  const zip_fileinfo info = EntryInfo(source);
  const bool stored = IsStoredType(entryName);
  // Zip64 records only where the sizes need them, so that every reader opens small archives.
  const int zip64 = size >= 0xFFFFFFFFu ? 1 : 0;
  if (zipOpenNewFileInZip4_64(zip, entryBytes.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, stored ? 0 : Z_DEFLATED,
                              stored ? 0 : kCompressionLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                              0, kVersionMadeBy, kUtf8NamesFlag, zip64) != ZIP_OK) {
    fail();
  }
  names_.insert(entryBytes);
  std::vector<char> chunk(kChunkSize);
  bool written = true;
  while (written && input) {
    input.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<unsigned>(input.gcount());
    if (got > 0) written = zipWriteInFileInZip(zip, chunk.data(), got) == ZIP_OK;
  }
  const bool readAll = input.eof() && !input.bad();
  const bool closed = zipCloseFileInZip(zip) == ZIP_OK;
  if (!written || !readAll || !closed) fail();
}

void ZIP::Close() {
  if (!archive_) throw CompressError("Cant close zip archive.");
  const int closed = zipClose(static_cast<zipFile>(archive_), nullptr);
  archive_ = nullptr;
  if (closed != ZIP_OK || file_->Commit() != Platform::Error::Success) {
    file_->Discard();
    throw CompressError("Cant close zip archive.");
  }
}

}  // namespace Common
