#include "common/process/process_list.h"

#include "common/text_conversion.h"
#include "platform/process_list.h"

namespace Common {

ProcessList::ProcessList() { Refresh(); }

void ProcessList::Refresh() {
  entries_.clear();
  for (const auto& process : Platform::ListProcesses()) {
    entries_.push_back({Utf8ToWide(process.exeName), process.processId, std::filesystem::path(process.exePath)});
  }
}

bool ProcessList::Contains(const std::wstring& exeName) { return FindProcessId(exeName) != 0; }

std::uint32_t ProcessList::FindProcessId(const std::wstring& exeName) {
  Refresh();
  for (const auto& entry : entries_) {
    if (entry.exeName == exeName) return entry.processId;
  }
  return 0;
}

std::uint32_t ProcessList::FindProcessIdByPath(const std::filesystem::path& program) {
  Refresh();
  if (program.empty()) return 0;
  const std::filesystem::path wanted = program.lexically_normal();
  for (const auto& entry : entries_) {
    if (!entry.exePath.empty() && entry.exePath == wanted) return entry.processId;
  }
  return 0;
}

}  // namespace Common
