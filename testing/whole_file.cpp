/*
 * Moves whole files between disk and memory in binary mode, so no line ending is translated.
 */
#include "testing/whole_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace KeloTest {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check after it also sees a write that fails
  // only then.
  out.close();
  if (!out) {
    // errno may be 0 here; EIO keeps the error code from reading as success.
    throw std::filesystem::filesystem_error("cannot write the test file", path,
                                            std::error_code(errno ? errno : EIO, std::generic_category()));
  }
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace KeloTest
