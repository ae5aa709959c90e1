#include "common/temp_files.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/temp_files.h"

namespace Common {

std::filesystem::path GetTempPath() { return Platform::TempFolder() / ""; }

std::wstring NewUuidString() {
  boost::uuids::random_generator generate;
  return boost::uuids::to_wstring(generate());
}

std::wstring NewUniqueName() { return NewUuidString(); }

std::filesystem::path JoinPath(const std::filesystem::path& folder, const std::filesystem::path& name) {
  std::string head = folder.native();
  std::string tail = name.native();
  while (!head.empty() && head.back() == '/') head.pop_back();
  std::size_t skip = tail.find_first_not_of('/');
  tail.erase(0, skip == std::string::npos ? tail.size() : skip);
  return std::filesystem::path(head + "/" + tail);
}

std::filesystem::path MakeTempFilePath(const std::wstring& suffix) {
  // The name must stay inside the private folder.
  if (suffix.find_first_of(std::wstring_view(L"/\0", 2)) != std::wstring::npos) {
    KELO_THROW_WIN32(Platform::Error::InvalidParameter);
  }
  std::filesystem::path folder;
  if (auto error = Platform::PrivateTempFolder(folder); error != Platform::Error::Success) {
    KELO_THROW_WIN32(error);
  }
  const std::string suffixBytes = WideToUtf8(suffix);
  // A clash of random UUIDs is all but impossible; a few attempts cover it.
  constexpr int Attempts = 8;
  Platform::ErrorCode error = Platform::Error::AlreadyExists;
  for (int attempt = 0; attempt < Attempts && error == Platform::Error::AlreadyExists; ++attempt) {
    std::filesystem::path candidate = JoinPath(folder, WideToUtf8(NewUniqueName()) + suffixBytes);
    error = Platform::CreateNewFile(candidate);
    if (error == Platform::Error::Success) return candidate;
  }
  KELO_THROW_WIN32(error);
}

}  // namespace Common
