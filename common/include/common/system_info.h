#pragma once
// A description of the machine for error reports: the system and its version, the office suite,
// the web browsers, the processor, memory, free disk space, the program's folder and whether a
// process runs. Pure functions over the readers of a Readers record, so that they can be answered
// from recorded values; Readers::System() reads this machine. Nothing throws: a value that cannot
// be had gives an empty text, false or 0.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process_list.h"

namespace Common::SystemInfo {

struct Readers {
  // The os-release file's text.
  std::function<std::string()> osRelease;
  // The kernel's name, release, version and machine, separated by blanks, as uname gives them.
  std::function<std::string()> kernel;
  // An installed package's version ("4:7.4.7-1+deb12u1"); empty when it is not installed.
  std::function<std::string(const std::string& package)> packageVersion;
  // The command of the program that opens ".htm" files; empty when there is none.
  std::function<std::string()> htmlOpener;
  // The processor's brand string, as its extended functions give it; empty when it has none.
  std::function<std::string()> processorBrand;
  // Free memory in bytes.
  std::function<std::uint64_t()> availableMemory;
  // Bytes free to the caller on the volume of a folder; nothing when that cannot be read.
  std::function<std::optional<std::uint64_t>(const std::filesystem::path& folder)> freeBytes;
  // The folder of temporary files and the running executable.
  std::function<std::filesystem::path()> tempFolder;
  std::function<std::optional<std::filesystem::path>()> executable;
  std::function<std::vector<Platform::ProcessEntry>()> processes;

  static Readers System();
};

// The system's name and release with the kernel as its build: "Debian GNU/Linux 12 (bookworm)
// (build 6.1.0-18-amd64), 64-bit".
std::wstring GetWindowsVersion(const Readers& readers = Readers::System());
// The office suites installed, separated by "; ": "LibreOffice 7.4.7".
std::wstring GetOfficeVersions(const Readers& readers = Readers::System());
// There is no such browser here: always empty.
std::wstring GetInternetExplorerVersion(const Readers& readers = Readers::System());
std::wstring GetFirefoxVersion(const Readers& readers = Readers::System());
// The browser that opens ".htm" files, by the name of its program: "Mozilla Firefox", "Google
// Chrome", ...; any other program's file name in lower case.
std::wstring GetDefaultBrowser(const Readers& readers = Readers::System());
std::wstring GetProcessorName(const Readers& readers = Readers::System());
std::int32_t GetAvailableMemoryMb(const Readers& readers = Readers::System());
// Whole GiB free on the volume of the temporary folder; 0 when that cannot be read.
std::int32_t GetFreeDiskSpaceGb(const Readers& readers = Readers::System());
std::wstring GetProgramFolder(const Readers& readers = Readers::System());
// Whether a process of that executable file name (compared exactly) runs.
bool IsProcessRunning(const std::wstring& executableName, const Readers& readers = Readers::System());

}  // namespace Common::SystemInfo
