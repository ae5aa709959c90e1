#pragma once
// Starts a program in its own folder, with an argument vector that reaches it unchanged.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

class ProcessCreator {
 public:
  ProcessCreator(std::filesystem::path applicationPath, std::vector<std::wstring> arguments);
  // The started process keeps running.
  ~ProcessCreator() = default;
  ProcessCreator(const ProcessCreator&) = delete;
  ProcessCreator& operator=(const ProcessCreator&) = delete;

  // Starts the program with this process's environment, its folder as working folder. No shell
  // or command line is involved: each argument arrives as one argument. Raises Common::WinEx on
  // failure (code 2 for a missing program).
  void Start();
  // The started process's id; 0 before a successful Start.
  std::uint32_t ProcessId() const { return process_.ProcessId(); }

 private:
  std::filesystem::path applicationPath_;
  std::vector<std::string> arguments_;  // UTF-8
  Platform::ChildProcess process_;
};
