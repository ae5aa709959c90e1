#include "main/command/settings/save_route.h"

#include <system_error>

namespace Command {

SaveRoute ChooseSaveRoute(const std::filesystem::path& file) {
  if (file.empty()) return SaveRoute::kSaveAs;
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (error || !std::filesystem::is_regular_file(status)) return SaveRoute::kSaveAs;
  using std::filesystem::perms;
  const bool writable =
      (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) != perms::none;
  return writable ? SaveRoute::kInPlace : SaveRoute::kSaveAs;
}

}  // namespace Command
