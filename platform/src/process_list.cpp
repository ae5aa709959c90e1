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

std::string ExecutableName(const fs::path& processFolder) {
  std::error_code ec;
  fs::path target = fs::read_symlink(processFolder / "exe", ec);
  if (!ec && !target.empty()) {
    std::string name = target.filename().string();
    // The kernel marks an executable that was replaced or removed since the start.
    constexpr std::string_view deleted = " (deleted)";
    if (name.size() > deleted.size() && name.ends_with(deleted)) name.resize(name.size() - deleted.size());
    return name;
  }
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
    entry.exeName = ExecutableName(it->path());
    // A process that ended while we listed it has no name left: leave it out.
    if (entry.exeName.empty()) continue;
    processes.push_back(std::move(entry));
  }
  return processes;
}

}  // namespace Platform
