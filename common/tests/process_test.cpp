#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/aidwarden/previewer_switcher_context.h"
#include "common/process/process_creator.h"
#include "common/process/process_list.h"
#include "common/process/session.h"
#include "common/temp_files.h"
#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace process_test {
namespace {

namespace fs = std::filesystem;

// A copy of the test child under a name no other process has, in a folder whose name has blanks.
class ChildProgram {
 public:
  ChildProgram() : folder_("kelo child ") {
    name_ = "kelo-child-" + Common::WideToUtf8(Common::NewUuidString()).substr(0, 12);
    program_ = folder_.Path() / name_;
    fs::copy_file(KELO_TEST_CHILD, program_);
    fs::permissions(program_, fs::perms::owner_all);
  }
  const fs::path& Folder() const { return folder_.Path(); }
  const fs::path& Program() const { return program_; }
  const std::string& Name() const { return name_; }

 private:
  KeloTest::ScratchFolder folder_;
  fs::path program_;
  std::string name_;
};

// The records the child wrote, once it has written them (it may take a moment to start).
std::vector<std::string> ReadReport(const fs::path& file) {
  for (int attempt = 0; attempt < 2000 && !fs::exists(file); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1) {
    records.push_back(bytes.substr(start, end - start));
  }
  return records;
}

TEST(ProcessCreatorTest, ChildGetsItsArgumentsIntactAndIsFoundByExactName) {
  ChildProgram child;
  const fs::path report = child.Folder() / "child report";
  const std::vector<std::wstring> arguments = {
      Platform::FromPath(report),
      L"two words",
      L"with \"double\" quotes",
      L"'single' quotes",
      L"back\\slash\\",
      L"",
      L"  blanks around  ",
      L"$HOME `id` ; echo no | cat > x",
      L"*",
      L"-v",
      L"\u00FCn\u00EFc\u00F8d\u00E9 \u65E5\u672C",
  };
  ProcessCreator creator(child.Program(), arguments);
  creator.Start();

  const auto records = ReadReport(report);
  ASSERT_EQ(records.size(), arguments.size() + 1) << "the child wrote no complete report";
  EXPECT_EQ(fs::canonical(records[0]), fs::canonical(child.Folder()));  // the program's own folder
  EXPECT_EQ(records[1], "0");  // no descriptor leaked
  for (std::size_t i = 1; i < arguments.size(); ++i) EXPECT_EQ(Common::Utf8ToWide(records[i + 1]), arguments[i]);

  Common::ProcessList processes;
  const std::wstring name = Common::Utf8ToWide(child.Name());
  const std::uint32_t id = processes.FindProcessId(name);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(processes.Contains(name));
  // Exact names only: no part of the name and no other case.
  EXPECT_EQ(processes.FindProcessId(name.substr(0, name.size() - 1)), 0u);
  EXPECT_EQ(processes.FindProcessId(L"kelo-child-"), 0u);
  std::wstring upper = name;
  for (auto& c : upper) c = static_cast<wchar_t>(std::towupper(c));
  EXPECT_FALSE(processes.Contains(upper));
  EXPECT_FALSE(processes.Contains(L""));

  kill(static_cast<pid_t>(id), SIGTERM);
}

TEST(ProcessCreatorTest, MissingProgramRaisesCode2) {
  KeloTest::ScratchFolder scratch;
  const fs::path cases[] = {scratch.Path() / "no-such-program", scratch.Path() / "no folder" / "no-such-program"};
  for (const auto& program : cases) {
    ProcessCreator creator(program, {L"x"});
    try {
      creator.Start();
      ADD_FAILURE() << "started " << program;
    } catch (const Common::WinEx& error) {
      EXPECT_NE(error.Message().find(L" code = 2. "), std::wstring::npos) << Common::WideToUtf8(error.Message());
    }
  }
}

TEST(ProcessCreatorTest, ArgumentWithNulIsRefused) {
  ChildProgram child;
  ProcessCreator creator(child.Program(), {std::wstring(L"a\0b", 3)});
  try {
    creator.Start();
    ADD_FAILURE() << "started with a cut argument";
  } catch (const Common::WinEx& error) {
    EXPECT_NE(error.Message().find(L" code = 87. "), std::wstring::npos);
  }
}

TEST(ProcessListTest, ListsThisProcessAndNotAbsentNames) {
  Common::ProcessList processes;
  ASSERT_FALSE(processes.Entries().empty());
  const std::uint32_t self = static_cast<std::uint32_t>(getpid());
  bool found = false;
  for (const auto& entry : processes.Entries()) {
    if (entry.processId == self) {
      EXPECT_EQ(entry.exeName, L"kelo_common_tests");
      found = true;
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(processes.FindProcessId(L"no process has this name " + Common::NewUuidString()), 0u);
}

TEST(ProcessListTest, AProgramIsFoundByItsAbsolutePathOnly) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::uint32_t id = static_cast<std::uint32_t>(getpid());
  Common::ProcessList processes;
  const struct {
    std::filesystem::path program;
    bool found;
  } rows[] = {
      {self, true},
      {self.parent_path() / "." / self.filename(), true},
      // The same name in another folder is another program.
      {std::filesystem::path("/nonexistent") / self.filename(), false},
      {self.filename(), false},
      {{}, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.program.string());
    // Other processes of the same program may come first; this one must be among the finds.
    const std::uint32_t found = processes.FindProcessIdByPath(row.program);
    if (row.found) {
      EXPECT_NE(found, 0u);
      bool listed = false;
      for (const auto& entry : processes.Entries()) listed |= entry.processId == id && entry.exePath == self;
      EXPECT_TRUE(listed);
    } else {
      EXPECT_EQ(found, 0u);
    }
  }
}

TEST(SessionTest, UserAndPreviewerRequest) {
  EXPECT_FALSE(Common::GetCurrentUserName().empty());
  Common::Aidwarden::PreviewerSwitcherContext request;
  EXPECT_FALSE(request.mozillaPreviewer);
  EXPECT_FALSE(request.internetExplorerPreviewer);
  EXPECT_FALSE(request.outlookPreviewer);
  EXPECT_EQ(request.sessionId, Common::GetCurrentSessionId());
}

}  // namespace
}  // namespace process_test
