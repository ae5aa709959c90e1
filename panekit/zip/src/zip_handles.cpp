#include "panekit/zip/zip_handles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/unzip_reader.h"
#include "common/zip.h"
#include "platform/atomic_file.h"
#include "platform/wide_path.h"

namespace {

namespace fs = std::filesystem;

enum class Kind : std::uint32_t { Reader = 0x5A495052, Writer = 0x5A495057 };

struct Handle {
  explicit Handle(Kind handleKind) : kind(handleKind) {}
  Kind kind;
  // Reader.
  std::unique_ptr<Zip::UnzipReader> reader;
  std::string password;
  fs::path baseDir;

  std::size_t Count() const { return reader ? reader->Entries().size() : 0; }
  // Writer. A memory archive's bytes, once handed out, stay here until the handle closes.
  std::unique_ptr<Common::ZIP> writer;
  bool inMemory = false;
  std::vector<unsigned char> memoryArchive;
  void* callerBuffer = nullptr;
  unsigned int callerSize = 0;
};

std::atomic<ZRESULT> lastUnzip{ZR_OK};
std::atomic<ZRESULT> lastZip{ZR_OK};

ZRESULT Unzipped(ZRESULT code) {
  lastUnzip = code;
  return code;
}
ZRESULT Zipped(ZRESULT code) {
  lastZip = code;
  return code;
}

Handle* AsHandle(HZIP zip) {
  auto* handle = static_cast<Handle*>(zip);
  if (handle && handle->kind != Kind::Reader && handle->kind != Kind::Writer) return nullptr;
  return handle;
}

// The reader of a handle, or the code that refuses it.
ZRESULT CheckReader(HZIP zip, Handle*& handle) {
  handle = AsHandle(zip);
  if (!handle) return ZR_ARGS;
  return handle->kind == Kind::Reader ? ZR_OK : ZR_ZMODE;
}

// The reader's entries, reached by index, or the code that refuses the archive.
HZIP Open(std::unique_ptr<Zip::UnzipReader> reader, Zip::UnzipReader::OpenError error, const char* password) {
  if (!reader || error != Zip::UnzipReader::OpenError::None) {
    Unzipped(error == Zip::UnzipReader::OpenError::Damaged ? ZR_CORRUPT : ZR_NOFILE);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>(Kind::Reader);
  handle->reader = std::move(reader);
  if (password) handle->password = password;
  Unzipped(ZR_OK);
  return handle.release();
}

// Ticks of 100 ns since 1601 for the entry's local date and time, read as written.
FILETIME EntryTime(const Zip::UnzipEntry& t) {
  const auto days = [](int y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
  };
  const long long unixSeconds = days(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) * 86400 +
                                t.hour * 3600 + t.minute * 60 + t.second;
  const auto ticks = static_cast<std::uint64_t>((unixSeconds + 11644473600LL) * 10000000LL);
  return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

void Fill(const Handle& handle, int index, ZIPENTRYW* entry) {
  const Zip::UnzipEntry& source = handle.reader->Entries()[static_cast<std::size_t>(index)];
  entry->index = index;
  const std::size_t count = std::min<std::size_t>(source.name.size(), 259);
  std::wmemcpy(entry->name, source.name.data(), count);
  entry->name[count] = L'\0';
  entry->attr = source.externalAttributes;
  entry->atime = entry->ctime = entry->mtime = EntryTime(source);
  entry->comp_size = static_cast<long>(source.packedSize);
  entry->unc_size = static_cast<long>(source.size);
}

void Clear(ZIPENTRYW* entry) {
  if (!entry) return;
  entry->index = 0;
  entry->name[0] = L'\0';
  entry->unc_size = 0;
}

// Streams one entry to `sink`, which answers false to stop.
ZRESULT Unpack(Handle& handle, int index, std::uint64_t limit, const Zip::UnzipReader::Sink& sink) {
  if (index < 0 || static_cast<std::size_t>(index) >= handle.Count()) return ZR_ARGS;
  switch (handle.reader->Unpack(static_cast<std::size_t>(index), limit, sink, handle.password)) {
    case Zip::UnzipReader::Result::Ok: return ZR_OK;
    case Zip::UnzipReader::Result::TooLarge: return ZR_TOOLARGE;
    case Zip::UnzipReader::Result::Stopped: return ZR_WRITE;
    case Zip::UnzipReader::Result::Corrupt: break;
  }
  return ZR_CORRUPT;
}

// The entry's path under the base folder, or nothing for a name that would leave it.
std::optional<fs::path> TargetPath(const Handle& handle, const std::wstring& name) {
  std::wstring generic = name;
  std::replace(generic.begin(), generic.end(), L'\\', L'/');
  if (generic.empty() || generic.front() == L'/' || generic.find(L'\0') != std::wstring::npos) return std::nullopt;
  // A drive or any other colon form.
  if (generic.find(L':') != std::wstring::npos) return std::nullopt;
  const fs::path relative = Platform::ToPath(generic);
  for (const fs::path& part : relative)
    if (part == "..") return std::nullopt;
  return (handle.baseDir.empty() ? fs::current_path() : handle.baseDir) / relative;
}

}  // namespace

HZIP OpenZip(const wchar_t* fileName, const char* password) {
  if (!fileName) {
    Unzipped(ZR_ARGS);
    return nullptr;
  }
  auto error = Zip::UnzipReader::OpenError::None;
  auto reader = Zip::UnzipReader::OpenFile(Platform::ToPath(fileName), &error);
  return Open(std::move(reader), error, password);
}

HZIP OpenZip(const void* address, unsigned int size, const char* password) {
  if (!address) {
    Unzipped(ZR_ARGS);
    return nullptr;
  }
  auto error = Zip::UnzipReader::OpenError::None;
  auto reader = Zip::UnzipReader::OpenMemory(address, size, &error);
  return Open(std::move(reader), error, password);
}

HZIP OpenZipHandle(int descriptor, const char* password) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    Unzipped(ZR_ARGS);
    return nullptr;
  }
  auto error = Zip::UnzipReader::OpenError::None;
  auto reader = Zip::UnzipReader::OpenDescriptor(descriptor, &error);
  return Open(std::move(reader), error, password);
}

ZRESULT GetZipItem(HZIP zip, int index, ZIPENTRYW* entry) {
  Clear(entry);
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  if (!entry) return Unzipped(ZR_ARGS);
  if (index == -1) {
    entry->index = static_cast<int>(handle->Count());
    entry->comp_size = 0;
    return Unzipped(ZR_OK);
  }
  if (index < 0 || static_cast<std::size_t>(index) >= handle->Count()) return Unzipped(ZR_ARGS);
  Fill(*handle, index, entry);
  return Unzipped(ZR_OK);
}

ZRESULT FindZipItem(HZIP zip, const wchar_t* name, bool ignoreCase, int* index, ZIPENTRYW* entry) {
  if (index) *index = -1;
  Clear(entry);
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  if (!name) return Unzipped(ZR_ARGS);
  const auto fold = [ignoreCase](std::wstring text) {
    std::replace(text.begin(), text.end(), L'\\', L'/');
    if (ignoreCase)
      for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
  };
  const std::wstring wanted = fold(name);
  for (std::size_t i = 0; i < handle->Count(); ++i) {
    if (fold(handle->reader->Entries()[i].name) != wanted) continue;
    if (index) *index = static_cast<int>(i);
    if (entry) Fill(*handle, static_cast<int>(i), entry);
    return Unzipped(ZR_OK);
  }
  return Unzipped(ZR_NOTFOUND);
}

ZRESULT UnzipItem(HZIP zip, int index, void* buffer, unsigned int size) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  if (!buffer && size != 0) return Unzipped(ZR_ARGS);
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t used = 0;
  bool full = false;
  const ZRESULT result = Unpack(*handle, index, MaxBufferedEntrySize, [&](const char* data, std::size_t count) {
    if (count > size - used) {
      full = true;
      return false;
    }
    std::memcpy(out + used, data, count);
    used += count;
    return true;
  });
  return Unzipped(full ? ZR_MORE : result);
}

ZRESULT UnzipItemHandle(HZIP zip, int index, int descriptor) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  if (descriptor < 0) return Unzipped(ZR_ARGS);
  return Unzipped(Unpack(*handle, index, UINT64_MAX, [descriptor](const char* data, std::size_t count) {
    while (count > 0) {
      const ssize_t written = ::write(descriptor, data, count);
      if (written <= 0) return false;
      data += written;
      count -= static_cast<std::size_t>(written);
    }
    return true;
  }));
}

ZRESULT UnzipItem(HZIP zip, int index, const wchar_t* fileName) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  if (!fileName || index < 0 || static_cast<std::size_t>(index) >= handle->Count()) return Unzipped(ZR_ARGS);
  const std::optional<fs::path> target = TargetPath(*handle, fileName);
  if (!target) return Unzipped(ZR_ARGS);
  std::error_code error;
  if (handle->reader->Entries()[static_cast<std::size_t>(index)].directory) {
    fs::create_directories(*target, error);
    return Unzipped(error ? ZR_NOFILE : ZR_OK);
  }
  fs::create_directories(target->parent_path(), error);
  Platform::AtomicFile file;
  if (error || file.Create(*target) != 0) return Unzipped(ZR_NOFILE);
  // A file appears only complete and checked; a damaged entry leaves what was there.
  const ZRESULT result = Unpack(*handle, index, UINT64_MAX,
                                [&file](const char* data, std::size_t count) { return file.Write(data, count) == 0; });
  if (result != ZR_OK) return Unzipped(result);
  return Unzipped(file.Commit() == 0 ? ZR_OK : ZR_WRITE);
}

ZRESULT SetUnzipBaseDir(HZIP zip, const wchar_t* folder) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  handle->baseDir = folder ? Platform::ToPath(folder) : fs::path();
  return Unzipped(ZR_OK);
}

ZRESULT CloseZipU(HZIP zip) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckReader(zip, handle); refused != ZR_OK) return Unzipped(refused);
  handle->kind = Kind{};
  delete handle;
  return Unzipped(ZR_OK);
}

bool IsZipHandleU(HZIP zip) {
  const Handle* handle = AsHandle(zip);
  return handle && handle->kind == Kind::Reader;
}

bool IsZipHandleZ(HZIP zip) {
  const Handle* handle = AsHandle(zip);
  return handle && handle->kind == Kind::Writer;
}

unsigned int FormatZipMessageU(ZRESULT code, wchar_t* buffer, unsigned int length) {
  const wchar_t* text = L"unknown zip result code";
  switch (code) {
    case ZR_OK: text = L"Success"; break;
    case ZR_NOFILE: text = L"Couldn't create/open file"; break;
    case ZR_NOALLOC: text = L"Failed to allocate memory"; break;
    case ZR_WRITE: text = L"Error writing to file"; break;
    case ZR_NOTFOUND: text = L"File not found in the zipfile"; break;
    case ZR_MORE: text = L"Still more data to unzip"; break;
    case ZR_CORRUPT: text = L"Zipfile is corrupt or not a zipfile"; break;
    case ZR_READ: text = L"Error reading file"; break;
    case ZR_PASSWORD: text = L"Correct password required"; break;
    case ZR_ARGS: text = L"Caller: faulty arguments"; break;
    case ZR_TOOLARGE: text = L"Caller: the entry is larger than the unpacking limit"; break;
    case ZR_FAILED: text = L"Caller: the preceding operation failed"; break;
    case ZR_ENDED: text = L"Caller: the zip creation has already been closed"; break;
    case ZR_ZMODE: text = L"Caller: mixing creation and opening of zip"; break;
    case ZR_NOTMMAP: text = L"Caller: the archive is not held in memory"; break;
    case ZR_MEMSIZE: text = L"Caller: the memory size is too small"; break;
    default: break;
  }
  const auto full = static_cast<unsigned int>(std::wcslen(text));
  if (buffer && length > 0) {
    const unsigned int count = std::min(full, length - 1);
    std::wmemcpy(buffer, text, count);
    buffer[count] = L'\0';
  }
  return full;
}

HZIP CreateZip(const wchar_t* fileName, const char* password) {
  // Entries are never encrypted: an archive asked for with a password is refused.
  if (!fileName || (password && *password)) {
    Zipped(ZR_ARGS);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>(Kind::Writer);
  try {
    handle->writer = std::make_unique<Common::ZIP>(fileName);
  } catch (const std::exception&) {
    Zipped(ZR_NOFILE);
    return nullptr;
  }
  Zipped(ZR_OK);
  return handle.release();
}

HZIP CreateZip(void* buffer, unsigned int size, const char* password) {
  if (size == 0 || (password && *password)) {
    Zipped(ZR_ARGS);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>(Kind::Writer);
  try {
    handle->writer = Common::ZIP::InMemory(size);
  } catch (const std::exception&) {
    Zipped(ZR_NOALLOC);
    return nullptr;
  }
  handle->inMemory = true;
  handle->callerBuffer = buffer;
  handle->callerSize = size;
  Zipped(ZR_OK);
  return handle.release();
}

HZIP CreateZipHandle(int descriptor, const char* password) {
  if (descriptor < 0 || (password && *password)) {
    Zipped(ZR_ARGS);
    return nullptr;
  }
  auto handle = std::make_unique<Handle>(Kind::Writer);
  try {
    handle->writer = Common::ZIP::OnDescriptor(descriptor);
  } catch (const std::exception&) {
    Zipped(ZR_NOFILE);
    return nullptr;
  }
  Zipped(ZR_OK);
  return handle.release();
}

namespace {

// The writer of a handle, or the code that refuses it.
ZRESULT CheckWriter(HZIP zip, Handle*& handle) {
  handle = AsHandle(zip);
  if (!handle) return ZR_ARGS;
  if (handle->kind != Kind::Writer) return ZR_ZMODE;
  return handle->writer ? ZR_OK : ZR_ENDED;
}

// Runs one addition; a memory archive past its size is told apart from other failures.
template <typename Add>
ZRESULT Adding(Handle& handle, Add&& add) {
  try {
    add(*handle.writer);
  } catch (const std::exception&) {
    return Zipped(handle.writer->OutgrewMemory() ? ZR_MEMSIZE : ZR_WRITE);
  }
  return Zipped(ZR_OK);
}

}  // namespace

ZRESULT ZipAdd(HZIP zip, const wchar_t* name, const void* source, unsigned int size) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckWriter(zip, handle); refused != ZR_OK) return Zipped(refused);
  if (!name || (!source && size != 0)) return Zipped(ZR_ARGS);
  return Adding(*handle, [&](Common::ZIP& writer) { writer.AddData(name, source, size); });
}

ZRESULT ZipAddHandle(HZIP zip, const wchar_t* name, int descriptor) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckWriter(zip, handle); refused != ZR_OK) return Zipped(refused);
  if (!name || descriptor < 0) return Zipped(ZR_ARGS);
  return Adding(*handle, [&](Common::ZIP& writer) { writer.AddDescriptor(name, descriptor); });
}

ZRESULT ZipAddFolder(HZIP zip, const wchar_t* name) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckWriter(zip, handle); refused != ZR_OK) return Zipped(refused);
  if (!name) return Zipped(ZR_ARGS);
  return Adding(*handle, [&](Common::ZIP& writer) { writer.AddFolder(name); });
}

ZRESULT ZipGetMemory(HZIP zip, void** buffer, unsigned long* length) {
  if (buffer) *buffer = nullptr;
  if (length) *length = 0;
  Handle* handle = AsHandle(zip);
  if (!handle) return Zipped(ZR_ARGS);
  if (handle->kind != Kind::Writer) return Zipped(ZR_ZMODE);
  if (!handle->inMemory) return Zipped(ZR_NOTMMAP);
  if (!buffer || !length) return Zipped(ZR_ARGS);
  // The first call finishes the archive; later ones hand out the same bytes.
  if (handle->writer) {
    try {
      handle->writer->Close();
    } catch (const std::exception&) {
      const bool outgrew = handle->writer->OutgrewMemory();
      handle->writer.reset();
      return Zipped(outgrew ? ZR_MEMSIZE : ZR_WRITE);
    }
    handle->memoryArchive = handle->writer->Memory();
    handle->writer.reset();
  } else if (handle->memoryArchive.empty()) {
    return Zipped(ZR_FAILED);
  }
  void* bytes = handle->memoryArchive.data();
  if (handle->callerBuffer) {
    std::memcpy(handle->callerBuffer, handle->memoryArchive.data(), handle->memoryArchive.size());
    bytes = handle->callerBuffer;
  }
  *buffer = bytes;
  *length = static_cast<unsigned long>(handle->memoryArchive.size());
  return Zipped(ZR_OK);
}

ZRESULT ZipAdd(HZIP zip, const wchar_t* name, const wchar_t* sourceFile) {
  Handle* handle = nullptr;
  if (const ZRESULT refused = CheckWriter(zip, handle); refused != ZR_OK) return Zipped(refused);
  if (!name || !sourceFile) return Zipped(ZR_ARGS);
  return Adding(*handle, [&](Common::ZIP& writer) { writer.AddFile(name, sourceFile); });
}

ZRESULT CloseZipZ(HZIP zip) {
  Handle* handle = AsHandle(zip);
  if (!handle) return Zipped(ZR_ARGS);
  if (handle->kind != Kind::Writer) return Zipped(ZR_ZMODE);
  ZRESULT result = ZR_OK;
  try {
    if (handle->writer) handle->writer->Close();
  } catch (const std::exception&) {
    result = ZR_WRITE;
  }
  handle->kind = Kind{};
  delete handle;
  return Zipped(result);
}

namespace Zip::Private {

HZIP WrappedOpenZip(const void* address, unsigned int size, const char* password) {
  return OpenZip(address, size, password);
}
HZIP WrappedOpenZip(const wchar_t* fileName, const char* password) { return OpenZip(fileName, password); }
ZRESULT WrappedGetZipItem(HZIP zip, int index, ZIPENTRYSTRUCT* entry) { return GetZipItem(zip, index, entry); }
ZRESULT WrappedUnzipItem(HZIP zip, int index, const wchar_t* fileName) { return UnzipItem(zip, index, fileName); }
ZRESULT WrappedUnzipItem(HZIP zip, int index, void* buffer, unsigned int size) {
  return UnzipItem(zip, index, buffer, size);
}
ZRESULT WrappedSetUnzipBaseDir(HZIP zip, const wchar_t* folder) { return SetUnzipBaseDir(zip, folder); }
ZRESULT WrappedCloseZip(HZIP zip) { return IsZipHandleU(zip) ? CloseZipU(zip) : CloseZipZ(zip); }
HZIP WrappedCreateZip(const wchar_t* fileName, const char* password) { return CreateZip(fileName, password); }
ZRESULT WrappedZipAdd(HZIP zip, const wchar_t* name, const wchar_t* sourceFile) {
  return ZipAdd(zip, name, sourceFile);
}
ZRESULT LastUnzipResult() { return lastUnzip; }
ZRESULT LastZipResult() { return lastZip; }

}  // namespace Zip::Private
