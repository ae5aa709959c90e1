#include "common/files/file_size.h"

#include <gtest/gtest.h>

#include "common/files/text_file_reader.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace file_size_test {
namespace {

TEST(FileSize, Texts) {
  struct Case {
    std::uint64_t bytes;
    const wchar_t* text;
  };
  const Case cases[] = {
      {0, L"0.00 B"},
      {512, L"512.00 B"},
      {1023, L"1023.00 B"},
      {1024, L"1.00 Kb"},
      {1536, L"1.50 Kb"},
      {1048575, L"1024.00 Kb"},  // the unit is chosen before rounding
      {1048576, L"1.00 Mb"},
      {std::uint64_t{1} << 30, L"1.00 Gb"},
      {std::uint64_t{1} << 41, L"2048.00 Gb"},
  };
  for (const Case& c : cases) EXPECT_EQ(Common::FileSize(c.bytes).ToString(), c.text) << c.bytes;
}

TEST(FileSize, FromFiles) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder / "a", std::string(100, 'a'));
  KeloTest::WriteFile(folder / "b", std::string(28, 'b'));
  const std::wstring a = Platform::FromPath(folder / "a");
  const std::wstring missing = Platform::FromPath(folder / "missing");
  EXPECT_EQ(Common::FileSize(a).Value(), 100u);
  EXPECT_EQ(Common::FileSize(missing).Value(), 0u);
  EXPECT_EQ(Common::FileSize(Platform::FromPath(folder.Path())).Value(), 0u);
  EXPECT_EQ(Common::FileSize(std::vector<std::wstring>{a, missing, Platform::FromPath(folder / "b")}).Value(), 128u);
}

TEST(TextFileReader, ByteOrderMarks) {
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring text;
  };
  const Case cases[] = {
      {"utf-8 mark only", "\xEF\xBB\xBF", L""},
      {"utf-8",
       "\xEF\xBB\xBF"
       "caf\xC3\xA9",
       L"caf\u00E9"},
      {"utf-16le mark only", "\xFF\xFE", L""},
      {"utf-16le four characters",
       std::string("\xFF\xFE"
                   "a\0b\0c\0\xAC\x20",
                   10),
       L"abc\u20AC"},
      {"utf-16le pair and odd byte",
       std::string("\xFF\xFE\x3D\xD8\x00\xDE"
                   "x",
                   7),
       L"\U0001F600"},
      {"utf-16be", std::string("\xFE\xFF\0a\0b", 6), L"ab"},
      {"plain text up to a zero byte", std::string("ab\0cd", 5), L"ab"},
      {"utf-8 without a mark", "P\xC5\x99\xC3\xADli\xC5\xA1 \xE6\x9D\xB1 \xF0\x9F\x98\x80",
       L"P\u0159\u00EDli\u0161 \u6771 \U0001F600"},
      {"utf-8 up to a zero byte", std::string("\xC3\xA9\0\xC3\xA9", 5), L"\u00E9"},
      {"empty file", "", L""},
  };
  KeloTest::ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::WriteFile(folder / "text.txt", c.bytes);
    Common::TextFileReader reader(Platform::FromPath(folder / "text.txt"));
    std::wstring text = L"old";
    EXPECT_TRUE(reader.ReadText(text));
    EXPECT_EQ(text, c.text);
  }
}

TEST(TextFileReader, MissingAndEmptyPaths) {
  KeloTest::ScratchFolder folder;
  std::wstring text = L"old";
  EXPECT_TRUE(Common::TextFileReader(Platform::FromPath(folder / "missing.txt")).ReadText(text));
  EXPECT_EQ(text, L"");
  text = L"old";
  EXPECT_FALSE(Common::TextFileReader(L"").ReadText(text));
  EXPECT_EQ(text, L"");
}

}  // namespace
}  // namespace file_size_test
