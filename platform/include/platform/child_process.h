#pragma once
// Starting another program: its own argument vector, never a shell or a command line.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error_code.h"

namespace Platform {

class ChildProcess {
 public:
  ChildProcess() = default;
  // The process keeps running; it is collected in the background when it ends.
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `program` (an absolute path) with `arguments` after the program's own name, in
  // `workingFolder`, with this process's environment. No file descriptor beyond standard input,
  // output and error is passed on. Answers Error::Success or the reason of the failure
  // (Error::FileNotFound for a missing program or folder, Error::InvalidParameter for an argument
  // holding a NUL).
  ErrorCode Start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& workingFolder);

  // The id of the started process; 0 before a successful Start.
  std::uint32_t ProcessId() const { return static_cast<std::uint32_t>(pid_ > 0 ? pid_ : 0); }

 private:
  void Release();

  int pid_ = -1;
};

// What a program left behind once it ended.
struct ProgramResult {
  // Why it could not be started or awaited (as ChildProcess::Start answers); the rest is empty then.
  ErrorCode error = Error::Success;
  // Its exit status; 128 plus the signal's number when a signal ended it.
  int exitStatus = -1;
  std::string output;  // all it wrote to standard output
  std::string errors;  // all it wrote to standard error
};

// Runs `program` (an absolute path) with `arguments` as ChildProcess::Start does, its standard
// input empty, and waits for it to end, collecting both output streams as they come so that a
// program writing much to either never blocks.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder = {});
// The same with a bound: a program still running after `limit` is killed with every process it
// started (it runs in a process group of its own), and the result's error is Error::Timeout.
ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, std::chrono::milliseconds limit);

// The absolute path of a program found in the absolute folders of PATH; nothing when none has it.
std::optional<std::filesystem::path> FindProgram(std::string_view name);

}  // namespace Platform
