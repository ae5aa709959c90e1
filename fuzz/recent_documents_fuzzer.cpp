// The desktop's recently-used list over arbitrary bytes (other programs write it too): a file
// added to it. Where the list was taken and written, adding again must read what was written:
// a list our writer writes and our reader refuses would lose the user's recent files.

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "fuzz_input.h"
#include "platform/recent_documents.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchPath() {
  std::error_code error;
  return fs::temp_directory_path(error) / ("kelo-fuzz-recent-" + std::to_string(::getpid()));
}

void RemoveScratch() {
  std::error_code error;
  fs::remove_all(ScratchPath(), error);
}

// In a folder of this process's own, removed when it ends.
const fs::path& ListPath() {
  static const fs::path path = [] {
    const fs::path folder = ScratchPath();
    std::error_code error;
    fs::create_directories(folder, error);
    std::atexit(RemoveScratch);
    return folder / "recently-used.xbel";
  }();
  return path;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput input(data, size);
  // The first line names the file added (its bytes made a path under /), the rest is the list.
  Platform::RecentDocument document;
  document.file = fs::path("/") / std::string(input.Until('\n'));
  document.mimeType = "application/pdf";
  document.application = "Kelo PDF";
  document.exec = "kelo-pdf %u";
  document.when = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
  const auto list = input.Rest();
  {
    std::ofstream out(ListPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(list.data()), static_cast<std::streamsize>(list.size()));
  }
  if (Platform::AddRecentDocument(document, ListPath()) != Platform::Error::Success) return 0;
  const std::string written = Contents(ListPath());
  Platform::RecentDocument other = document;
  other.file = "/tmp/another file.pdf";
  if (Platform::AddRecentDocument(other, ListPath()) != Platform::Error::Success) {
    std::fprintf(stderr, "the list written does not read back:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
