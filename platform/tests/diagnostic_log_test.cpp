#include "platform/diagnostic_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/caught_exception.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace diagnostic_log_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// "<time> <program>[<pid>] <component>: <message>", the time in UTC to the millisecond.
const std::regex kLine(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z \S+\[\d+\] ([^:]+): (.*)$)");

struct SettingCase {
  const char* name;
  std::optional<std::string> setting;  // nullopt: KELO_LOG unset; "<file>": a file in the scratch folder
  bool enabled;
  bool toStandardError;
  bool toFile;
};

void PrintTo(const SettingCase& test, std::ostream* out) { *out << test.name; }

class DiagnosticLogSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(DiagnosticLogSettingTest, WritesWhereTheSettingSays) {
  const SettingCase& test = GetParam();
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "log.txt";
  std::string setting = test.setting.value_or("");
  if (setting == "<file>") setting = file.string();

  ::testing::internal::CaptureStderr();
  {
    Platform::DiagnosticLog log(test.setting ? setting.c_str() : nullptr);
    EXPECT_EQ(log.Enabled(), test.enabled);
    log.Write("core/page", "the page did not load");
  }
  const std::string standardError = ::testing::internal::GetCapturedStderr();

  const std::vector<std::string> errorLines = Lines(standardError);
  if (test.toStandardError) {
    ASSERT_EQ(errorLines.size(), 1u) << standardError;
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(errorLines[0], parts, kLine)) << errorLines[0];
    EXPECT_EQ(parts[1], "core/page");
    EXPECT_EQ(parts[2], "the page did not load");
  } else {
    EXPECT_EQ(standardError, "");
  }
  EXPECT_EQ(fs::exists(file), test.toFile);
  if (test.toFile) {
    const std::vector<std::string> fileLines = Lines(KeloTest::ReadFile(file));
    ASSERT_EQ(fileLines.size(), 1u);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(fileLines[0], parts, kLine)) << fileLines[0];
    EXPECT_EQ(parts[1], "core/page");
    EXPECT_EQ(parts[2], "the page did not load");
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, DiagnosticLogSettingTest,
                         ::testing::Values(SettingCase{"Unset", std::nullopt, false, false, false},
                                           SettingCase{"Empty", "", false, false, false},
                                           SettingCase{"Zero", "0", false, false, false},
                                           SettingCase{"One", "1", true, true, false},
                                           SettingCase{"Path", "<file>", true, false, true}),
                         [](const auto& info) { return info.param.name; });

TEST(DiagnosticLogTest, AppendsToAFileThatHoldsLinesAlready) {
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "log.txt";
  KeloTest::WriteFile(file, std::string_view("an earlier line\n"));
  Platform::DiagnosticLog(file.c_str()).Write("main/convert", "second");
  const std::vector<std::string> lines = Lines(KeloTest::ReadFile(file));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "an earlier line");
  EXPECT_TRUE(std::regex_match(lines[1], kLine)) << lines[1];
}

TEST(DiagnosticLogTest, AMessageOfSeveralLinesStaysOneLine) {
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "log.txt";
  Platform::DiagnosticLog(file.c_str()).Write("core/objects", "Message: bad\r\nIn line: 12\n");
  const std::vector<std::string> lines = Lines(KeloTest::ReadFile(file));
  ASSERT_EQ(lines.size(), 1u);
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(lines[0], parts, kLine)) << lines[0];
  EXPECT_EQ(parts[2], "Message: bad | In line: 12 | ");
}

TEST(DiagnosticLogTest, AFileThatCannotBeOpenedIsNamedOnceOnStandardError) {
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "no such folder" / "log.txt";
  ::testing::internal::CaptureStderr();
  {
    Platform::DiagnosticLog log(file.c_str());
    log.Write("core/page", "first");
    log.Write("core/page", "second");
  }
  const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("KELO_LOG: cannot open " + file.string() + ": ", 0), 0u) << lines[0];
}

int describerCalls = 0;
std::string CountingDescriber() {
  ++describerCalls;
  return "described";
}

TEST(DiagnosticLogTest, WriteCaughtNamesTheContextAndWhatWasCaught) {
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "log.txt";
  Platform::DiagnosticLog log(file.c_str());
  try {
    throw std::runtime_error("no cross-reference table");
  } catch (...) {
    log.WriteCaught("core/page", "the page did not load");
  }
  const std::vector<std::string> lines = Lines(KeloTest::ReadFile(file));
  ASSERT_EQ(lines.size(), 1u);
  std::smatch parts;
  ASSERT_TRUE(std::regex_match(lines[0], parts, kLine)) << lines[0];
  EXPECT_EQ(parts[1], "core/page");
  EXPECT_EQ(parts[2], "the page did not load: std::runtime_error: no cross-reference table");
}

TEST(DiagnosticLogTest, AChannelThatIsOffDescribesNothing) {
  Platform::DiagnosticLog log(nullptr);
  describerCalls = 0;
  try {
    throw std::runtime_error("ignored");
  } catch (...) {
    log.WriteCaught("core/page", "the page did not load", &CountingDescriber);
  }
  EXPECT_EQ(describerCalls, 0);
}

TEST(DiagnosticLogTest, LinesOfConcurrentWritersNeverMix) {
  KeloTest::ScratchFolder scratch("kelo_diagnostic_log_");
  const fs::path file = scratch / "log.txt";
  constexpr int kWriters = 8;
  constexpr int kLinesEach = 300;
  // Long enough that a line split between writers would show.
  const std::string padding(200, 'x');
  {
    Platform::DiagnosticLog log(file.c_str());
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
      writers.emplace_back([&log, &padding, writer] {
        for (int line = 0; line < kLinesEach; ++line)
          log.Write("writer-" + std::to_string(writer), std::to_string(line) + " " + padding);
      });
    }
    for (std::thread& writer : writers) writer.join();
  }
  const std::vector<std::string> lines = Lines(KeloTest::ReadFile(file));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kWriters * kLinesEach));
  std::set<std::pair<std::string, std::string>> seen;
  const std::regex message("^(\\d+) " + padding + "$");
  for (const std::string& line : lines) {
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(line, parts, kLine)) << line;
    const std::string component = parts[1];
    const std::string text = parts[2];
    std::smatch number;
    ASSERT_TRUE(std::regex_match(text, number, message)) << line;
    EXPECT_TRUE(seen.emplace(component, number[1]).second) << line;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kWriters * kLinesEach));
}

struct Custom {};

TEST(CaughtExceptionTest, DescribesTheClassAndTextOfWhatIsThrown) {
  const std::vector<std::pair<std::exception_ptr, std::string>> cases = {
      {std::make_exception_ptr(std::runtime_error("damaged")), "std::runtime_error: damaged"},
      {std::make_exception_ptr(std::out_of_range("index 9")), "std::out_of_range: index 9"},
      {std::make_exception_ptr(7), "a thrown int"},
      {std::make_exception_ptr(Custom{}), "a thrown diagnostic_log_test::(anonymous namespace)::Custom"},
      {nullptr, "no exception"},
  };
  for (const auto& [exception, description] : cases) EXPECT_EQ(Platform::DescribeException(exception), description);
  EXPECT_EQ(Platform::DescribeCurrentException(), "no exception");
}

}  // namespace
}  // namespace diagnostic_log_test
