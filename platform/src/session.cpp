#include "platform/session.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace Platform {

std::uint32_t CurrentProcessId() { return static_cast<std::uint32_t>(getpid()); }

std::uint32_t CurrentSessionId() {
  std::ifstream file("/proc/self/sessionid");
  std::uint64_t id = 0;
  if (!(file >> id)) return 0;
  // The kernel shows 2^32 - 1 for a process that belongs to no login session.
  if (id >= 0xFFFFFFFFu) return 0;
  return static_cast<std::uint32_t>(id);
}

std::string CurrentUserName() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 1024);
  passwd entry{};
  passwd* found = nullptr;
  while (true) {
    int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (rc == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (rc != 0 || found == nullptr || found->pw_name == nullptr) return {};
    return found->pw_name;
  }
}

}  // namespace Platform
