// The comic-book import over arbitrary bytes: the first byte picks the format (even: a .cbz read
// by the ZIP reader, odd: a .cbr read through libarchive), the rest is the downloaded book. It is
// unpacked into a scratch folder as an import does; the pages must keep to the book's bounds, be
// in the order of their names and be files in the book's own folder, which goes with the book.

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

#include "fuzz_input.h"
#include "main/convert/import/cb_document.h"

namespace {

namespace fs = std::filesystem;

fs::path ScratchPath() {
  std::error_code error;
  return fs::temp_directory_path(error) / ("kelo-fuzz-comic-" + std::to_string(::getpid()));
}

void RemoveScratch() {
  std::error_code error;
  fs::remove_all(ScratchPath(), error);
}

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

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeloFuzz::FuzzInput input(data, size);
  const bool rar = input.Bool();
  const auto book = input.Rest();
  const fs::path source = Scratch() / (rar ? "book.cbr" : "book.cbz");
  {
    std::ofstream out(source, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(book.data()), static_cast<std::streamsize>(book.size()));
  }
  fs::path folder;
  {
    const auto document = Converter::Import::ReadComicBookArchive(source, Scratch());
    folder = document.folder;
    if (document.pages.size() > Converter::Import::kMaxBookPages) Fail("more pages than a book may have");
    if (!std::is_sorted(document.pages.begin(), document.pages.end(),
                        [](const auto& a, const auto& b) { return a.name < b.name; }))
      Fail("pages out of the order of their names");
    std::uintmax_t unpacked = 0;
    for (const auto& page : document.pages) {
      if (page.file.parent_path() != document.folder) Fail("a page outside the book's folder");
      std::error_code error;
      if (fs::is_regular_file(page.file, error)) unpacked += fs::file_size(page.file, error);
    }
    if (unpacked > Converter::Import::BookLimit(book.size())) Fail("more unpacked than the book's bound");
  }
  std::error_code error;
  if (!folder.empty() && fs::exists(folder, error)) Fail("the book's folder outlived it");
  fs::remove(source, error);
  return 0;
}
