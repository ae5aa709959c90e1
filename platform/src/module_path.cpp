#include "platform/module_path.h"

namespace Platform {

std::optional<std::filesystem::path> ExecutablePath() {
  std::error_code ec;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || path.empty()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> ProgramFolder() {
  std::optional<std::filesystem::path> program = ExecutablePath();
  if (!program) return std::nullopt;
  return program->parent_path();
}

}  // namespace Platform
