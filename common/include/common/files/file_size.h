#pragma once
// A file's size in bytes and its text for people ("1.50 Kb").

#include <cstdint>
#include <string>
#include <vector>

namespace Common {

class FileSize {
 public:
  // The file's size; 0 when it cannot be read (missing, not a regular file, an error).
  explicit FileSize(const std::wstring& path);
  explicit FileSize(std::uint64_t bytes) : bytes_(bytes) {}
  // The sum of the sizes of the files, each read as above.
  explicit FileSize(const std::vector<std::wstring>& paths);

  std::uint64_t Value() const { return bytes_; }
  // Two decimals, a blank and the unit (B, Kb, Mb or Gb), the unit chosen before rounding:
  // 1536 bytes give "1.50 Kb", 1,048,575 give "1024.00 Kb".
  std::wstring ToString() const;

 private:
  std::uint64_t bytes_;
};

}  // namespace Common
