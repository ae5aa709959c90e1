#include "common/system_info.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "common/caught_exception.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "platform/mime_defaults.h"
#include "platform/module_path.h"
#include "platform/system_facts.h"
#include "platform/wide_path.h"

namespace Common::SystemInfo {

namespace {

template <typename T, typename F>
T Safely(F&& read, T fallback = {}) {
  try {
    return read();
  } catch (...) {
    LogCaught("common", "a system fact could not be read; its fallback stands in");
    return fallback;
  }
}

// A value of the os-release file, its quotes removed.
std::string OsReleaseValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    return value;
  }
  return {};
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// "4:7.4.7-1+deb12u1" -> "7.4.7": without the epoch and the packaging revision.
std::string UpstreamVersion(std::string version) {
  if (const std::size_t colon = version.find(':'); colon != std::string::npos) version.erase(0, colon + 1);
  if (const std::size_t dash = version.rfind('-'); dash != std::string::npos) version.resize(dash);
  return version;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ProcessorBrand() {
#if defined(__x86_64__) || defined(__i386__)
  const unsigned highest = __get_cpuid_max(0x80000000u, nullptr);
  char brand[64] = {};
  unsigned offset = 0;
  for (unsigned function = 0x80000002u; function <= 0x80000004u; ++function, offset += 16) {
    if (function > highest) break;
    unsigned regs[4] = {};
    __get_cpuid(function, &regs[0], &regs[1], &regs[2], &regs[3]);
    std::copy(reinterpret_cast<const char*>(regs), reinterpret_cast<const char*>(regs) + 16, brand + offset);
  }
  return std::string(brand, std::find(brand, brand + sizeof brand, '\0'));
#else
  return {};
#endif
}

std::string HtmlOpener() {
  const std::string type = Platform::MimeTypeOfExtension("htm");
  if (type.empty()) return {};
  std::string desktopId, command;
  if (Platform::ReadUserDefaultApplication(type, desktopId) != Platform::Error::Success &&
      Platform::ReadSystemDefaultApplication(type, desktopId) != Platform::Error::Success) {
    return {};
  }
  if (Platform::ReadDesktopEntryCommand(desktopId, command) != Platform::Error::Success) return {};
  return command;
}

}  // namespace

Readers Readers::System() {
  Readers readers;
  readers.osRelease = [] {
    std::string text = ReadFile("/etc/os-release");
    return text.empty() ? ReadFile("/usr/lib/os-release") : text;
  };
  readers.kernel = [] { return Platform::KernelDescription(); };
  readers.packageVersion = [](const std::string& package) { return Platform::InstalledPackageVersion(package); };
  readers.htmlOpener = HtmlOpener;
  readers.processorBrand = ProcessorBrand;
  readers.availableMemory = []() -> std::uint64_t {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<std::uint64_t>(info.freeram) * info.mem_unit;
  };
  readers.freeBytes = [](const std::filesystem::path& folder) -> std::optional<std::uint64_t> {
    struct statvfs volume {};
    if (statvfs(folder.c_str(), &volume) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
  };
  readers.tempFolder = [] { return Common::GetTempPath(); };
  readers.executable = [] { return Platform::ExecutablePath(); };
  readers.processes = [] { return Platform::ListProcesses(); };
  return readers;
}

std::wstring GetWindowsVersion(const Readers& readers) {
  return Safely<std::wstring>([&] {
    std::string name = readers.osRelease ? OsReleaseValue(readers.osRelease(), "PRETTY_NAME") : std::string();
    const std::vector<std::string> kernel = readers.kernel ? Words(readers.kernel()) : std::vector<std::string>();
    if (name.empty() && kernel.empty()) return std::wstring();
    if (name.empty()) name = kernel.front();
    std::string text = name;
    if (kernel.size() >= 2) text += " (build " + kernel[1] + ")";
    const std::string machine = kernel.size() >= 2 ? kernel.back() : std::string();
    if (machine == "x86_64" || machine == "aarch64") {
      text += ", 64-bit";
    } else if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") {
      text += ", 32-bit";
    }
    return Utf8ToWide(text);
  });
}

std::wstring GetOfficeVersions(const Readers& readers) {
  return Safely<std::wstring>([&] {
    if (!readers.packageVersion) return std::wstring();
    const std::string version = readers.packageVersion("libreoffice-core");
    return version.empty() ? std::wstring() : Utf8ToWide("LibreOffice " + UpstreamVersion(version));
  });
}

std::wstring GetInternetExplorerVersion(const Readers&) { return {}; }

std::wstring GetFirefoxVersion(const Readers& readers) {
  return Safely<std::wstring>([&] {
    if (!readers.packageVersion) return std::wstring();
    for (const char* package : {"firefox-esr", "firefox"}) {
      if (const std::string version = readers.packageVersion(package); !version.empty()) {
        return Utf8ToWide(UpstreamVersion(version));
      }
    }
    return std::wstring();
  });
}

std::wstring GetDefaultBrowser(const Readers& readers) {
  return Safely<std::wstring>([&] {
    const std::vector<std::string> command =
        readers.htmlOpener ? Words(readers.htmlOpener()) : std::vector<std::string>();
    if (command.empty()) return std::wstring();
    const std::string program = Lower(std::filesystem::path(command.front()).stem().string());
    static const std::pair<const char*, const wchar_t*> kNames[] = {
        {"iexplore", L"Internet Explorer"},
        {"netscape", L"Netscape Navigator"},
        {"firefox", L"Mozilla Firefox"},
        {"safari", L"Safari"},
        {"opera", L"Opera"},
        {"maxthon", L"Maxthon"},
        {"chrome", L"Google Chrome"},
    };
    for (const auto& [file, name] : kNames) {
      if (program == file) return std::wstring(name);
    }
    return Utf8ToWide(program);
  });
}

std::wstring GetProcessorName(const Readers& readers) {
  return Safely<std::wstring>(
      [&] { return readers.processorBrand ? Utf8ToWide(readers.processorBrand()) : std::wstring(); });
}

std::int32_t GetAvailableMemoryMb(const Readers& readers) {
  return Safely<std::int32_t>([&] {
    const std::uint64_t megabytes = readers.availableMemory ? readers.availableMemory() / 1048576u : 0;
    return static_cast<std::int32_t>(std::min<std::uint64_t>(megabytes, INT32_MAX));
  });
}

std::int32_t GetFreeDiskSpaceGb(const Readers& readers) {
  return Safely<std::int32_t>([&] {
    if (!readers.freeBytes || !readers.tempFolder) return 0;
    const std::optional<std::uint64_t> bytes = readers.freeBytes(readers.tempFolder());
    return bytes ? static_cast<std::int32_t>(std::min<std::uint64_t>(*bytes / 1073741824u, INT32_MAX)) : 0;
  });
}

std::wstring GetProgramFolder(const Readers& readers) {
  return Safely<std::wstring>([&] {
    const std::optional<std::filesystem::path> path = readers.executable ? readers.executable() : std::nullopt;
    return path ? Platform::FromPath(path->parent_path()) : std::wstring();
  });
}

bool IsProcessRunning(const std::wstring& executableName, const Readers& readers) {
  return Safely<bool>([&] {
    if (!readers.processes) return false;
    const std::string name = WideToUtf8(executableName);
    const std::vector<Platform::ProcessEntry> processes = readers.processes();
    return std::any_of(processes.begin(), processes.end(),
                       [&](const Platform::ProcessEntry& entry) { return entry.exeName == name; });
  });
}

}  // namespace Common::SystemInfo
