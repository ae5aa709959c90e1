#pragma once
// The handle functions of the zip reader and writer under their own names. A handle is an archive
// opened for reading or one being created; the functions answer a result code (0 for success,
// the codes below otherwise) and leave it as the process-wide last result of its side.
//
// Reading keeps to the archive: an entry is unpacked into a file only under the folder set with
// SetUnzipBaseDir, and a name that is absolute or climbs out with ".." is refused. No entry is
// unpacked past its declared size, a buffer entry past MaxBufferedEntrySize, and a short or
// damaged entry (a CRC that does not match) is reported as corrupt.

#include <cstdint>

#ifndef PANEKIT_FILETIME_DEFINED
#define PANEKIT_FILETIME_DEFINED
// 100-nanosecond ticks since 1601-01-01, in two halves.
struct FILETIME {
  std::uint32_t dwLowDateTime;
  std::uint32_t dwHighDateTime;
};
#endif

using HZIP = void*;

namespace Zip::Private {

struct ZIPENTRYSTRUCT {
  int index;
  wchar_t name[260];
  std::uint32_t attr;
  FILETIME atime, ctime, mtime;
  long comp_size;
  long unc_size;
};

}  // namespace Zip::Private

using ZIPENTRYW = Zip::Private::ZIPENTRYSTRUCT;
using ZRESULT = unsigned long;

inline constexpr ZRESULT ZR_OK = 0x00000000;
inline constexpr ZRESULT ZR_NOTMMAP = 0x00000100;  // the archive is not held in memory
inline constexpr ZRESULT ZR_NOFILE = 0x00000200;  // cannot create or open the file
inline constexpr ZRESULT ZR_NOALLOC = 0x00000300;
inline constexpr ZRESULT ZR_WRITE = 0x00000400;
inline constexpr ZRESULT ZR_NOTFOUND = 0x00000500;
inline constexpr ZRESULT ZR_MORE = 0x00000600;  // the buffer is too small for the entry
inline constexpr ZRESULT ZR_CORRUPT = 0x00000700;
inline constexpr ZRESULT ZR_READ = 0x00000800;
inline constexpr ZRESULT ZR_PASSWORD = 0x00001000;
inline constexpr ZRESULT ZR_ARGS = 0x00010000;  // faulty arguments
inline constexpr ZRESULT ZR_MEMSIZE = 0x00020000;  // the archive outgrew its memory
inline constexpr ZRESULT ZR_TOOLARGE = 0x00030000;  // an entry above the unpacking limit
inline constexpr ZRESULT ZR_FAILED = 0x00040000;
inline constexpr ZRESULT ZR_ENDED = 0x00050000;
inline constexpr ZRESULT ZR_ZMODE = 0x00080000;  // mixing creation and opening of zip

// The most a single entry may unpack to in memory.
inline constexpr std::uint64_t MaxBufferedEntrySize = 64ull << 20;

// Reading. The memory archive must outlive the handle.
HZIP OpenZip(const wchar_t* fileName, const char* password);
HZIP OpenZip(const void* address, unsigned int size, const char* password);
// From a regular file the caller opened and keeps open while the handle lives; its offset is not
// moved.
HZIP OpenZipHandle(int descriptor, const char* password);
// Index -1 gives the number of entries in `entry->index`.
ZRESULT GetZipItem(HZIP zip, int index, ZIPENTRYW* entry);
ZRESULT FindZipItem(HZIP zip, const wchar_t* name, bool ignoreCase, int* index, ZIPENTRYW* entry);
// Into a file: a relative name is taken under the base folder.
ZRESULT UnzipItem(HZIP zip, int index, const wchar_t* fileName);
ZRESULT UnzipItem(HZIP zip, int index, void* buffer, unsigned int size);
// Into a descriptor the caller opened for writing.
ZRESULT UnzipItemHandle(HZIP zip, int index, int descriptor);
ZRESULT SetUnzipBaseDir(HZIP zip, const wchar_t* folder);
ZRESULT CloseZipU(HZIP zip);
bool IsZipHandleU(HZIP zip);
// The text of a code, cut to `length` characters with its terminator; answers the full length.
unsigned int FormatZipMessageU(ZRESULT code, wchar_t* buffer, unsigned int length);

// Writing: the archive takes its file's place when it is closed (see common/zip.h).
HZIP CreateZip(const wchar_t* fileName, const char* password);
// In memory, of at most `size` bytes; with a `buffer`, ZipGetMemory also copies the archive there.
HZIP CreateZip(void* buffer, unsigned int size, const char* password);
// To a seekable descriptor the caller opened (and closes), from its present offset.
HZIP CreateZipHandle(int descriptor, const char* password);
ZRESULT ZipAdd(HZIP zip, const wchar_t* name, const wchar_t* sourceFile);
ZRESULT ZipAdd(HZIP zip, const wchar_t* name, const void* source, unsigned int size);
// What the descriptor reads up to its end.
ZRESULT ZipAddHandle(HZIP zip, const wchar_t* name, int descriptor);
// A folder entry ("/" is added to the name).
ZRESULT ZipAddFolder(HZIP zip, const wchar_t* name);
// Finishes an archive made in memory and hands out its bytes, which stay valid until CloseZipZ;
// later calls hand out the same. Entries cannot be added afterwards (ZR_ENDED).
ZRESULT ZipGetMemory(HZIP zip, void** buffer, unsigned long* length);
ZRESULT CloseZipZ(HZIP zip);
bool IsZipHandleZ(HZIP zip);

namespace Zip::Private {

HZIP WrappedOpenZip(const void* address, unsigned int size, const char* password);
HZIP WrappedOpenZip(const wchar_t* fileName, const char* password);
ZRESULT WrappedGetZipItem(HZIP zip, int index, ZIPENTRYSTRUCT* entry);
ZRESULT WrappedUnzipItem(HZIP zip, int index, const wchar_t* fileName);
ZRESULT WrappedUnzipItem(HZIP zip, int index, void* buffer, unsigned int size);
ZRESULT WrappedSetUnzipBaseDir(HZIP zip, const wchar_t* folder);
// The reader's close for a reading handle; any other, null included, goes to the writer's.
ZRESULT WrappedCloseZip(HZIP zip);
HZIP WrappedCreateZip(const wchar_t* fileName, const char* password);
ZRESULT WrappedZipAdd(HZIP zip, const wchar_t* name, const wchar_t* sourceFile);

// The last result of the reader's and of the writer's side (process-wide).
ZRESULT LastUnzipResult();
ZRESULT LastZipResult();

}  // namespace Zip::Private
