#include "platform/wide_path.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "testing/file_names.h"
#include "testing/scratch_folder.h"

namespace wide_path_test {
namespace {

namespace fs = std::filesystem;

class WidePathNames : public ::testing::TestWithParam<KeloTest::FileName> {};

// Each name turns wide and back to the same bytes, and the file made under the name is found
// through its wide form.
TEST_P(WidePathNames, RoundTripsAndFindsTheFile) {
  const KeloTest::ScratchFolder scratch;
  const fs::path folder = scratch / fs::path(KeloTest::kFolderName);
  fs::create_directories(folder);
  const fs::path file = folder / KeloTest::PathOf(GetParam());
  std::ofstream(file) << "x";

  const std::wstring wide = Platform::FromPath(file);
  EXPECT_EQ(Platform::ToPath(wide).native(), file.native());
  EXPECT_TRUE(fs::exists(Platform::ToPath(wide)));
  EXPECT_EQ(Platform::FromPath(Platform::ToPath(wide).filename()), Platform::FromPath(KeloTest::PathOf(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Names, WidePathNames, ::testing::ValuesIn(KeloTest::kFileNames), KeloTest::FileNameLabel());

TEST(WidePath, DecodesUtf8AsCodePoints) {
  EXPECT_EQ(Platform::FromPath(fs::path(u8"Документы/報告書.pdf")), L"Документы/報告書.pdf");
  EXPECT_EQ(Platform::ToPath(L"naïve — copy (2).pdf").native(), "naïve — copy (2).pdf");
  EXPECT_EQ(Platform::FromPath(fs::path(u8"😀.pdf")), std::wstring(1, wchar_t(0x1F600)) + L".pdf");
}

// Bytes outside UTF-8 (a stray Latin-1 byte, a cut sequence, an overlong form, an encoded
// surrogate) each keep their place as one escaped character.
TEST(WidePath, KeepsBytesThatAreNotUtf8) {
  struct Case {
    std::string bytes;
    std::wstring wide;
  };
  const Case cases[] = {
      {"\xE9t\xE9", {wchar_t(0xDCE9), L't', wchar_t(0xDCE9)}},
      {"a\xE2\x82", {L'a', wchar_t(0xDCE2), wchar_t(0xDC82)}},
      {"\xC0\xAF", {wchar_t(0xDCC0), wchar_t(0xDCAF)}},
      {"\xED\xA0\x80", {wchar_t(0xDCED), wchar_t(0xDCA0), wchar_t(0xDC80)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Platform::FromPath(fs::path(c.bytes)), c.wide) << c.bytes;
    EXPECT_EQ(Platform::ToPath(c.wide).native(), c.bytes);
  }
}

// A wide value that is no character and stands for no byte becomes a replacement character.
TEST(WidePath, ReplacesValuesThatAreNoCharacter) {
  const std::wstring wide{L'a', wchar_t(0xD800), wchar_t(0x110000), wchar_t(0xDC7F)};
  EXPECT_EQ(Platform::ToPath(wide).native(), "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace wide_path_test
