// The ZIP reader over arbitrary bytes, as a downloaded comic book or a page archive reaches it:
// the archive opened from memory, every entry listed, looked up by its own name and unpacked into
// a buffer; then the whole archive unpacked into a scratch folder step by step, as an import does.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "panekit/zip/unzip_process.h"
#include "panekit/zip/zip_exceptions.h"
#include "panekit/zip/zip_handles.h"
#include "platform/wide_path.h"

namespace {

namespace fs = std::filesystem;

// Entries past this many are not looked at: a list of them is no harder than its first ones.
constexpr int kMaxEntries = 64;
// An entry is unpacked into a buffer of at most this size; a larger one must report ZR_MORE.
constexpr unsigned int kBufferBytes = 1u << 20;

fs::path ScratchPath() {
  std::error_code error;
  return fs::temp_directory_path(error) / ("kelo-fuzz-zip-" + std::to_string(::getpid()));
}

void RemoveScratch() {
  std::error_code error;
  fs::remove_all(ScratchPath(), error);
}

// A folder of this process's own, removed when it ends.
const fs::path& Scratch() {
  static const fs::path folder = [] {
    fs::path path = ScratchPath();
    std::error_code error;
    fs::create_directories(path, error);
    std::atexit(RemoveScratch);
    return path;
  }();
  return folder;
}

void ReadFromMemory(const std::uint8_t* data, std::size_t size) {
  HZIP zip = OpenZip(data, static_cast<unsigned int>(size), nullptr);
  if (!zip) return;
  ZIPENTRYW entry{};
  if (GetZipItem(zip, -1, &entry) == ZR_OK) {
    const int count = std::min(entry.index, kMaxEntries);
    std::vector<unsigned char> buffer(kBufferBytes);
    for (int i = 0; i < count; ++i) {
      ZIPENTRYW item{};
      if (GetZipItem(zip, i, &item) != ZR_OK) continue;
      item.name[259] = L'\0';
      int found = -1;
      ZIPENTRYW same{};
      FindZipItem(zip, item.name, true, &found, &same);
      UnzipItem(zip, i, buffer.data(), static_cast<unsigned int>(buffer.size()));
    }
  }
  CloseZipU(zip);
}

void UnpackFromFile(const std::uint8_t* data, std::size_t size) {
  std::error_code error;
  const fs::path archive = Scratch() / "input.zip";
  const fs::path folder = Scratch() / "out";
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    Zip::UnZipProcess process(Platform::FromPath(archive), Platform::FromPath(folder));
    for (int step = 0; step < kMaxEntries + 2 && !process.IsDone(); ++step) {
      process.Next();
      const int progress = process.Progress();
      if (progress < 0 || progress > 100) {
        std::fprintf(stderr, "progress %d outside 0 to 100\n", progress);
        std::abort();
      }
    }
  } catch (const Zip::CantOpenFile&) {}
  fs::remove_all(folder, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadFromMemory(data, size);
  UnpackFromFile(data, size);
  return 0;
}
