// The machine's description for error reports, from recorded answers and from this machine.

#include "common/system_info.h"

#include <gtest/gtest.h>

#include <map>

namespace system_info_test {
namespace {

using namespace Common::SystemInfo;

// Answers as a Debian 12 machine with LibreOffice and Firefox gives them.
Readers Recorded() {
  Readers readers;
  readers.osRelease = [] {
    return std::string(
        "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
  };
  readers.kernel = [] { return std::string("Linux 6.1.0-18-amd64 #1 SMP PREEMPT_DYNAMIC Debian 6.1.76-1 x86_64"); };
  readers.packageVersion = [](const std::string& package) {
    static const std::map<std::string, std::string> installed{{"libreoffice-core", "4:7.4.7-1+deb12u3"},
                                                              {"firefox-esr", "115.9.1esr-1~deb12u1"}};
    const auto found = installed.find(package);
    return found == installed.end() ? std::string() : found->second;
  };
  readers.htmlOpener = [] { return std::string("/usr/lib/firefox-esr/firefox-esr %u"); };
  readers.processorBrand = [] { return std::string("       Intel(R) Xeon(R) CPU @ 2.20GHz"); };
  readers.availableMemory = [] { return std::uint64_t{3} * 1048576u + 1048575u; };
  readers.freeBytes = [](const std::filesystem::path& folder) -> std::optional<std::uint64_t> {
    if (folder != "/tmp/") return std::nullopt;
    return std::uint64_t{41} * 1073741824u + 1073741823u;
  };
  readers.tempFolder = [] { return std::filesystem::path("/tmp/"); };
  readers.executable = [] { return std::optional<std::filesystem::path>("/opt/kelo/kelo-pdf-5"); };
  readers.processes = [] {
    return std::vector<Platform::ProcessEntry>{{1, "systemd", {}}, {77, "Servitor", {}}, {78, "kelo-pdf-5", {}}};
  };
  return readers;
}

TEST(SystemInfoTest, TheDescriptionFromRecordedAnswers) {
  const Readers readers = Recorded();
  EXPECT_EQ(GetWindowsVersion(readers), L"Debian GNU/Linux 12 (bookworm) (build 6.1.0-18-amd64), 64-bit");
  EXPECT_EQ(GetOfficeVersions(readers), L"LibreOffice 7.4.7");
  EXPECT_EQ(GetInternetExplorerVersion(readers), L"");
  EXPECT_EQ(GetFirefoxVersion(readers), L"115.9.1esr");
  EXPECT_EQ(GetProcessorName(readers), L"       Intel(R) Xeon(R) CPU @ 2.20GHz");
  EXPECT_EQ(GetAvailableMemoryMb(readers), 3);
  EXPECT_EQ(GetFreeDiskSpaceGb(readers), 41);
  EXPECT_EQ(GetProgramFolder(readers), L"/opt/kelo");
  EXPECT_TRUE(IsProcessRunning(L"Servitor", readers));
  EXPECT_FALSE(IsProcessRunning(L"servitor", readers));
  // The browser by its program's name: exact after lower-casing; others in lower case.
  const struct {
    const char* command;
    const wchar_t* name;
  } browsers[] = {{"/usr/bin/Chrome %U", L"Google Chrome"},
                  {"firefox %u", L"Mozilla Firefox"},
                  {"/usr/lib/firefox-esr/firefox-esr %u", L"firefox-esr"},
                  {"opera", L"Opera"},
                  {"", L""}};
  for (const auto& b : browsers) {
    Readers browser = readers;
    browser.htmlOpener = [&] { return std::string(b.command); };
    EXPECT_EQ(GetDefaultBrowser(browser), b.name) << b.command;
  }
}

TEST(SystemInfoTest, MissingAnswersGiveEmptyTextsAndZeros) {
  Readers readers = Recorded();
  readers.osRelease = [] { return std::string(); };
  readers.kernel = [] { return std::string("Linux 6.1.0 #1 armv7l"); };
  readers.packageVersion = [](const std::string&) { return std::string(); };
  readers.processorBrand = [] { return std::string(); };
  readers.freeBytes = [](const std::filesystem::path&) { return std::optional<std::uint64_t>(); };
  readers.executable = [] { return std::optional<std::filesystem::path>(); };
  readers.processes = []() -> std::vector<Platform::ProcessEntry> { throw std::runtime_error("no /proc"); };
  EXPECT_EQ(GetWindowsVersion(readers), L"Linux (build 6.1.0)");
  EXPECT_EQ(GetOfficeVersions(readers), L"");
  EXPECT_EQ(GetFirefoxVersion(readers), L"");
  EXPECT_EQ(GetProcessorName(readers), L"");
  EXPECT_EQ(GetFreeDiskSpaceGb(readers), 0);
  EXPECT_EQ(GetProgramFolder(readers), L"");
  EXPECT_FALSE(IsProcessRunning(L"Servitor", readers));
  EXPECT_EQ(GetWindowsVersion(Readers{}), L"");
  EXPECT_EQ(GetAvailableMemoryMb(Readers{}), 0);
}

TEST(SystemInfoTest, ThisMachineGivesItsDescription) {
  EXPECT_FALSE(GetWindowsVersion().empty());
  EXPECT_FALSE(GetProgramFolder().empty());
  EXPECT_GT(GetAvailableMemoryMb(), 0);
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_FALSE(GetProcessorName().empty()) << "an x86 processor names itself";
#endif
}

}  // namespace
}  // namespace system_info_test
