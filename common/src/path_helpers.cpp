#include "common/path_helpers.h"

#include <stdexcept>

#include "platform/module_path.h"

namespace PathHelpers {

std::filesystem::path GetModuleFileName() {
  auto path = Platform::ExecutablePath();
  if (!path) throw std::runtime_error("PathHelpers::GetModuleFileName fail");
  return *path;
}

std::filesystem::path GetModuleFolder() { return GetModuleFileName().parent_path(); }

}  // namespace PathHelpers
