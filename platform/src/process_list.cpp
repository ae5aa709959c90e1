#include "platform/process_list.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace Platform {

namespace {
namespace fs = std::filesystem;

bool ParseProcessId(const std::string& text, std::uint32_t& id) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, id);
  return ec == std::errc() && ptr == end;
}

// The executable's path from its link; empty when the link cannot be read.
std::string ExecutablePath(const fs::path& processFolder) {
  std::error_code ec;
  const fs::path target = fs::read_symlink(processFolder / "exe", ec);
  if (ec || target.empty()) return {};
  std::string path = target.string();
  // The kernel marks an executable that was replaced or removed since the start.
  constexpr std::string_view deleted = " (deleted)";
  if (path.size() > deleted.size() && path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return path;
}

std::string ExecutableName(const fs::path& processFolder, const std::string& path) {
  if (!path.empty()) return fs::path(path).filename().string();
  // Kernel threads and other users' processes: the command name is all we may read.
  std::ifstream comm(processFolder / "comm");
  std::string name;
  std::getline(comm, name);
  return name;
}
}  // namespace

std::vector<ProcessEntry> ListProcesses() {
  std::vector<ProcessEntry> processes;
  std::error_code ec;
  fs::directory_iterator it("/proc", ec);
  if (ec) return processes;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    ProcessEntry entry;
    if (!ParseProcessId(it->path().filename().string(), entry.processId)) continue;
    entry.exePath = ExecutablePath(it->path());
    entry.exeName = ExecutableName(it->path(), entry.exePath);
    // A process that ended while we listed it has no name left: leave it out.
    if (entry.exeName.empty()) continue;
    processes.push_back(std::move(entry));
  }
  return processes;
}

}  // namespace Platform
