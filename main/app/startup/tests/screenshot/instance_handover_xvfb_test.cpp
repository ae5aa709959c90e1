// One running program for the whole desktop, with real processes on the virtual X server: a second
// start hands its files to the first and ends, a start with the new-instance switch runs apart
// under its own record, and the close switch closes every instance: at once when nothing is
// modified, by force once the wait is over when a modal holds it; files of ordinary users' names
// are opened from the command line and handed over. Runs only under scripts/screenshot (Xvfb, xcb).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/settings_values.h"
#include "common/text_conversion.h"
#include "main/app/startup/recent_file_list.h"
#include "main/app/tests/screenshot/xdotool_driver.h"
#include "main/frame/windows/instance_record.h"
#include "main/frame/windows/window_placement_record.h"
#include "platform/child_process.h"
#include "platform/wide_path.h"
#include "testing/file_names.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/tool_runner.h"

namespace instance_handover_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;

// A runtime folder of its own with a short path (a socket's path has room for 107 bytes).
struct RuntimeFolder {
  RuntimeFolder() {
    std::string pattern = "/tmp/kelo-run-XXXXXX";
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~RuntimeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

Platform::ProgramResult RunToEnd(const std::vector<std::string>& arguments) {
  std::vector<std::string> line{"60", KELO_PROGRAM};
  line.insert(line.end(), arguments.begin(), arguments.end());
  return Platform::RunProgram(*Platform::FindProgram("timeout"), line);
}

std::set<std::wstring> RecordKeys() {
  std::set<std::wstring> keys;
  for (const auto& instance : Common::Settings::ReadRuntimeInstances()) keys.insert(instance.keyName);
  return keys;
}

std::vector<std::wstring> RecentFiles() {
  App::RecentFileList list(6);
  list.Load();
  return list.Entries();
}

class InstanceHandoverOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
    if (!Platform::FindProgram("xdotool") || !Platform::FindProgram("timeout"))
      GTEST_SKIP() << "xdotool or timeout is not installed";
  }
  ProgramHome home_;
  RuntimeFolder runtime_;
  KeloTest::ScopedEnv runtimeEnv_{"XDG_RUNTIME_DIR", runtime_.path.string()};
};

TEST_F(InstanceHandoverOracleTest, ASecondStartHandsItsFilesOverAndANewInstanceRunsApart) {
  const auto firstSample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  const auto secondSample = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(firstSample);
  KELO_REQUIRE_FILE(secondSample);
  // As the program's working folder names them.
  const auto first = std::filesystem::canonical(firstSample);
  const auto second = std::filesystem::canonical(secondSample);

  Platform::ProgramResult a;
  ProgramThread programA = StartProgram(a, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty()) << a.errors;
  // The frame is findable once it has written "Handler" and its channel answers.
  ASSERT_TRUE(WaitFor([] { return Frame::InstanceRecord::IsWindow(Common::Settings::ReadHandler()); }));
  const std::uint32_t handler = Common::Settings::ReadHandler();
  const std::wstring keyA = Common::Settings::RuntimeInstanceKeyName(handler);
  EXPECT_TRUE(std::regex_match(Common::WideToUtf8(keyA), std::regex("0x[0-9a-f]{8}")));
  EXPECT_EQ(RecordKeys(), std::set<std::wstring>{keyA});

  // B with two files (the second by a relative path, from its own folder) ends at once, and A shows
  // both: the last one active, both in the recent files.
  Platform::ProgramResult b;
  {
    std::vector<std::string> line{"60", KELO_PROGRAM, first.string(), second.filename().string()};
    b = Platform::RunProgram(*Platform::FindProgram("timeout"), line, second.parent_path());
  }
  EXPECT_EQ(b.exitStatus, 0) << b.errors;
  EXPECT_TRUE(WaitFor([&] {
    return Xdo({"getwindowname", frame}) == "Kelo PDF 5 - pagelabels-pdftex";
  })) << Xdo({"getwindowname", frame});
  EXPECT_TRUE(WaitFor([&] {
    const auto recent = RecentFiles();
    return recent.size() == 2 && recent[0] == Platform::FromPath(second) && recent[1] == Platform::FromPath(first);
  })) << Common::WideToUtf8(RecentFiles().empty() ? L"none" : RecentFiles()[0]);
  // Nothing started beside A.
  EXPECT_EQ(RecordKeys(), std::set<std::wstring>{keyA});

  // B without a file only brings A forward: it opens nothing.
  EXPECT_EQ(RunToEnd({}).exitStatus, 0);
  EXPECT_EQ(Xdo({"getwindowname", frame}), "Kelo PDF 5 - pagelabels-pdftex");

  // A new instance runs apart, under a key of its own; closing it removes only that key.
  Platform::ProgramResult c;
  ProgramThread programC = StartProgram(c, {"-newInstance"});
  ASSERT_TRUE(WaitFor([&] { return RecordKeys().size() == 2; })) << c.errors;
  std::set<std::wstring> keys = RecordKeys();
  keys.erase(keyA);
  ASSERT_EQ(keys.size(), 1u);
  const std::wstring keyC = *keys.begin();
  EXPECT_TRUE(std::regex_match(Common::WideToUtf8(keyC), std::regex("0x[0-9a-f]{8}")));
  EXPECT_EQ(Common::Settings::ReadHandler(), handler) << "a new instance takes no hand-overs";
  std::uint32_t windowC = std::stoul(Common::WideToUtf8(keyC), nullptr, 16);
  // The record comes a moment before its channel answers.
  EXPECT_TRUE(WaitFor([&] { return Frame::InstanceRecord::IsWindow(windowC); }));
  EXPECT_EQ(Frame::InstanceRecord::Send(windowC, FrameMessage::CloseApplication), 0);
  programC.Join();
  EXPECT_EQ(c.exitStatus, 0) << c.errors;
  EXPECT_EQ(RecordKeys(), std::set<std::wstring>{keyA});

  // The close switch closes A, which asks nothing: its documents are unchanged.
  const Platform::ProgramResult closer = RunToEnd({"-ClosePreviousInstance"});
  EXPECT_EQ(closer.exitStatus, 0) << closer.errors;
  programA.Join();
  EXPECT_EQ(a.exitStatus, 0) << a.errors;
  EXPECT_TRUE(RecordKeys().empty());
}

TEST_F(InstanceHandoverOracleTest, TheCloseSwitchEndsAnInstanceThatAModalHoldsOnceTheWaitIsOver) {
  Platform::ProgramResult a;
  ProgramThread programA = StartProgram(a, {});
  const std::string frame = WaitForFrame("^Kelo PDF 5$");
  ASSERT_FALSE(frame.empty()) << a.errors;
  ASSERT_TRUE(WaitFor([] { return Frame::InstanceRecord::IsWindow(Common::Settings::ReadHandler()); }));
  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+o"});
  ASSERT_FALSE(WaitForWindow("Kelo PDF 5 - Open").empty());

  // A record whose window is gone is taken out as the switch passes.
  Common::Settings::WriteRuntimeInstance(0x00000abc, 1, 1, L"01.01.2026 00:00:00");
  KeloTest::ScopedEnv wait{"KELO_PDF_CLOSE_WAIT_MS", "1000"};
  const Platform::ProgramResult closer = RunToEnd({"-ClosePreviousInstance"});
  EXPECT_EQ(closer.exitStatus, 0) << closer.errors;
  programA.Join();
  // Ended by force (SIGKILL), the only way to end another process that will not close.
  EXPECT_EQ(a.exitStatus, 128 + 9) << a.errors;
  const auto keys = RecordKeys();
  EXPECT_EQ(keys.count(L"0x00000abc"), 0u);
}

TEST_F(InstanceHandoverOracleTest, TheDesktopsKeysSwitchAndCloseDocumentsAndOpenFromThePageBox) {
  const auto first = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  const auto second = KeloTest::SamplePath("pagelabels-pdftex.pdf");
  KELO_REQUIRE_FILE(first);
  KELO_REQUIRE_FILE(second);
  Common::Settings::WriteWindowPosition(WindowPlacementRecord::Encode({{0, 0, 1200, 900}, false, false}));
  Platform::ProgramResult a;
  ProgramThread program = StartProgram(a, {"-newInstance", first.string(), second.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - pagelabels-pdftex$");
  ASSERT_FALSE(frame.empty()) << a.errors;
  const auto title = [&] { return Xdo({"getwindowname", frame}); };
  EXPECT_TRUE(Focus(frame));
  const Rect g = GeometryOf(frame);

  // Ctrl+O from the page box in the status bar's middle: the open dialog, cancelled.
  Xdo({"mousemove", std::to_string(g.x + g.width / 2), std::to_string(g.y + g.height - 12), "click", "1"});
  Xdo({"key", "ctrl+o"});
  const std::string open = WaitForWindow("Kelo PDF 5 - Open");
  EXPECT_FALSE(open.empty()) << "Ctrl+O did nothing in the page box";
  if (!open.empty()) {
    EXPECT_TRUE(Focus(open));
    Xdo({"key", "Escape"});
    EXPECT_TRUE(WaitFor([&] { return Xdo({"search", "--onlyvisible", "--name", "Kelo PDF 5 - Open"}).empty(); }));
  }

  // In the document: Ctrl+Tab goes to the other document and back; Ctrl+W, then Ctrl+F4 close.
  EXPECT_TRUE(Focus(frame));
  Xdo({"mousemove", std::to_string(g.x + g.width - 150), std::to_string(g.y + g.height / 2), "click", "1"});
  Xdo({"key", "ctrl+Tab"});
  EXPECT_TRUE(WaitFor([&] { return title() == "Kelo PDF 5 - std14-helloworld-v17"; })) << title();
  Xdo({"key", "ctrl+Tab"});
  EXPECT_TRUE(WaitFor([&] { return title() == "Kelo PDF 5 - pagelabels-pdftex"; })) << title();
  Xdo({"key", "ctrl+w"});
  EXPECT_TRUE(WaitFor([&] { return title() == "Kelo PDF 5 - std14-helloworld-v17"; })) << title();
  Xdo({"key", "ctrl+F4"});
  EXPECT_TRUE(WaitFor([&] { return title() == "Kelo PDF 5"; })) << title();

  EndSession(frame, program, a);
}

// The frame's title for a document of that file: its stem, a byte outside UTF-8 shown as a
// replacement character.
std::string FrameTitle(const std::filesystem::path& file) {
  return "Kelo PDF 5 - " + Common::WideToUtf8(Common::Utf8ToWide(file.stem().native()));
}

class FileNamesHandoverOracleTest : public InstanceHandoverOracleTest,
                                    public ::testing::WithParamInterface<KeloTest::FileName> {};

// Started with a file of the name in a folder named the same way, the program names it in its
// title and saves it with Ctrl+S; a second start hands it another file of that name.
TEST_P(FileNamesHandoverOracleTest, TheStartAndTheHandOverOpenTheFile) {
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  const std::filesystem::path folder = home_.scratch / std::filesystem::path(KeloTest::kFolderName);
  std::filesystem::create_directories(folder);
  const std::filesystem::path name = KeloTest::PathOf(GetParam());
  const std::filesystem::path first = folder / name;
  const std::filesystem::path second = folder / ("second " + name.native());
  std::filesystem::copy_file(sample, first);
  std::filesystem::copy_file(sample, second);

  Platform::ProgramResult a;
  ProgramThread program = StartProgram(a, {first.string()});
  const std::string frame = WaitForFrame("^Kelo PDF 5 - ");
  ASSERT_FALSE(frame.empty()) << a.errors;
  EXPECT_EQ(Xdo({"getwindowname", frame}), FrameTitle(first));
  ASSERT_TRUE(WaitFor([] { return Frame::InstanceRecord::IsWindow(Common::Settings::ReadHandler()); }));
  EXPECT_TRUE(Focus(frame));
  Xdo({"key", "ctrl+s"});
  EXPECT_TRUE(KeloTest::QpdfCheck(first));

  const Platform::ProgramResult b = RunToEnd({second.string()});
  EXPECT_EQ(b.exitStatus, 0) << b.errors;
  EXPECT_TRUE(WaitFor([&] {
    return Xdo({"getwindowname", frame}) == FrameTitle(second);
  })) << Xdo({"getwindowname", frame});
  // The settings hold text: a byte outside UTF-8 is remembered as a replacement character.
  const std::wstring remembered = Common::Utf8ToWide(Common::WideToUtf8(Platform::FromPath(second)));
  EXPECT_TRUE(WaitFor([&] {
    const auto recent = RecentFiles();
    return !recent.empty() && recent.front() == remembered;
  }));

  const Platform::ProgramResult closer = RunToEnd({"-ClosePreviousInstance"});
  EXPECT_EQ(closer.exitStatus, 0) << closer.errors;
  program.Join();
  EXPECT_EQ(a.exitStatus, 0) << a.errors;
}

INSTANTIATE_TEST_SUITE_P(Names, FileNamesHandoverOracleTest, ::testing::ValuesIn(KeloTest::kFileNames),
                         KeloTest::FileNameLabel());

}  // namespace
}  // namespace instance_handover_xvfb_test
