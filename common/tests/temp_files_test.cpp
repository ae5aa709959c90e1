#include "common/temp_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>

#include "common/text_conversion.h"
#include "common/win_ex.h"
#include "platform/wide_path.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace temp_files_test {
namespace {

namespace fs = std::filesystem;

bool IsUuidV4(const std::wstring& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != L'-') return false;
    } else if (!((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'))) {
      return false;
    }
  }
  return text[14] == L'4' && std::wstring(L"89ab").find(text[19]) != std::wstring::npos;
}

TEST(TempFilesTest, UuidTextsAreVersion4AndDiffer) {
  const std::wstring first = Common::NewUuidString();
  const std::wstring second = Common::NewUniqueName();
  EXPECT_TRUE(IsUuidV4(first)) << Common::WideToUtf8(first);
  EXPECT_TRUE(IsUuidV4(second)) << Common::WideToUtf8(second);
  EXPECT_NE(first, second);
}

TEST(TempFilesTest, JoinPathUsesOneSlash) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {
      {"a", "b", "a/b"},
      {"a/", "b", "a/b"},
      {"a//", "/b", "a/b"},
      {"/", "b", "/b"},
      {"/tmp/x y", "z.pdf", "/tmp/x y/z.pdf"},
      {"a", "/etc/passwd", "a/etc/passwd"},  // a rooted name stays below the folder
  };
  for (const auto& c : cases) EXPECT_EQ(Common::JoinPath(c.folder, c.name).native(), c.joined);
}

TEST(TempFilesTest, TempPathFollowsTmpdirAndEndsInSeparator) {
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv tmpdir("TMPDIR", scratch.Path().native());
  EXPECT_EQ(Common::GetTempPath().native(), scratch.Path().native() + "/");
}

TEST(TempFilesTest, MakeTempFilePathCreatesNewPrivateFiles) {
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv tmpdir("TMPDIR", scratch.Path().native());
  std::set<fs::path> seen;
  for (int i = 0; i < 20; ++i) {
    const fs::path path = Common::MakeTempFilePath(L".pdf");
    EXPECT_TRUE(seen.insert(path).second) << "path handed out twice: " << path;
    // The call made the file: nobody else can have it, and it is empty and ours alone.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(path.extension(), ".pdf");
    EXPECT_TRUE(IsUuidV4(Platform::FromPath(path.stem())));
    EXPECT_EQ(path.parent_path(), scratch.Path() / ("kelo-pdf-5-" + std::to_string(geteuid())));
  }
  EXPECT_EQ(fs::status(seen.begin()->parent_path()).permissions(), fs::perms::owner_all);
}

TEST(TempFilesTest, MakeTempFilePathRefusesAFolderOthersCanReach) {
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv tmpdir("TMPDIR", scratch.Path().native());
  const fs::path privateFolder = scratch.Path() / ("kelo-pdf-5-" + std::to_string(geteuid()));

  // A folder of that name that others may write to.
  fs::create_directory(privateFolder);
  fs::permissions(privateFolder, fs::perms::all);
  EXPECT_THROW(Common::MakeTempFilePath(L".tmp"), Common::WinEx);
  fs::remove(privateFolder);

  // A link planted in its place.
  const fs::path elsewhere = scratch.Path() / "elsewhere";
  fs::create_directory(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all);
  fs::create_directory_symlink(elsewhere, privateFolder);
  EXPECT_THROW(Common::MakeTempFilePath(L".tmp"), Common::WinEx);
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST(TempFilesTest, MakeTempFilePathRejectsSuffixThatLeavesTheFolder) {
  KeloTest::ScratchFolder scratch;
  KeloTest::ScopedEnv tmpdir("TMPDIR", scratch.Path().native());
  EXPECT_THROW(Common::MakeTempFilePath(L"/../../escape"), Common::WinEx);
  EXPECT_THROW(Common::MakeTempFilePath(std::wstring(L"a\0b", 3)), Common::WinEx);
  EXPECT_NO_THROW(Common::MakeTempFilePath(L" copy \u00E9.pdf"));
}

}  // namespace
}  // namespace temp_files_test
