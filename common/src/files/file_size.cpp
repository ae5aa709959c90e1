#include "common/files/file_size.h"

#include <array>
#include <cwchar>
#include <filesystem>

#include "common/text_conversion.h"
#include "platform/wide_path.h"

namespace Common {

namespace {

std::uint64_t SizeOf(const std::wstring& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(Platform::ToPath(path), error);
  return error ? 0 : size;
}

}  // namespace

FileSize::FileSize(const std::wstring& path) : bytes_(SizeOf(path)) {}

FileSize::FileSize(const std::vector<std::wstring>& paths) : bytes_(0) {
  for (const std::wstring& path : paths) bytes_ += SizeOf(path);
}

std::wstring FileSize::ToString() const {
  static constexpr std::array<const wchar_t*, 4> kUnits = {L"B", L"Kb", L"Mb", L"Gb"};
  std::size_t unit = 0;
  double value = static_cast<double>(bytes_);
  if (bytes_ >= (std::uint64_t{1} << 30)) {
    unit = 3;
    value /= static_cast<double>(std::uint64_t{1} << 30);
  } else if (bytes_ >= (std::uint64_t{1} << 20)) {
    unit = 2;
    value /= static_cast<double>(std::uint64_t{1} << 20);
  } else if (bytes_ >= 1024) {
    unit = 1;
    value /= 1024.0;
  }
  wchar_t text[64];
  std::swprintf(text, std::size(text), L"%.2f %ls", value, kUnits[unit]);
  return text;
}

}  // namespace Common
