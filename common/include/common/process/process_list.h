#pragma once
// The running processes, looked up by the file name of their executable.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Common {

class ProcessList {
 public:
  struct Entry {
    std::wstring exeName;  // file name of the executable, without its folder
    std::uint32_t processId = 0;
    std::filesystem::path exePath;  // absolute; empty when the system does not tell
  };

  // Takes a first snapshot.
  ProcessList();

  // Replaces the entries by a new snapshot; empty when none can be taken.
  void Refresh();

  // Refreshes, then whether some process's executable has exactly this file name. Names compare
  // as the file system does: case matters, and a part of a name is no match.
  bool Contains(const std::wstring& exeName);

  // Refreshes, then the id of the first such process in snapshot order; 0 when there is none.
  std::uint32_t FindProcessId(const std::wstring& exeName);

  // Refreshes, then the id of the first process in snapshot order whose executable is the file
  // `program` (an absolute path); 0 when there is none.
  std::uint32_t FindProcessIdByPath(const std::filesystem::path& program);

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Common
