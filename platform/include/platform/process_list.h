#pragma once
// A snapshot of the running processes, read from /proc.

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

struct ProcessEntry {
  std::uint32_t processId = 0;
  // File name of the process's executable (no folder), as bytes. Taken from the executable link
  // when it can be read, else from the kernel's (possibly shortened) command name.
  std::string exeName;
  // The executable's absolute path, as bytes; empty when its link cannot be read (another
  // user's process, a kernel thread).
  std::string exePath;
};

// The processes running now, in the order the system lists them; empty when /proc cannot be read.
std::vector<ProcessEntry> ListProcesses();

}  // namespace Platform
