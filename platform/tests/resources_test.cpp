#include "platform/resources.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "kelo_platform_tests_resources.h"

namespace resources_test {
namespace {

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ResourcesTest, FindsCompiledFilesByTypeAndNameWithoutCase) {
  struct Case {
    const wchar_t* type;
    const wchar_t* name;
    std::string expected;
  };
  const Case cases[] = {
      {L"TESTDATA", L"Greeting", "hello\n"},
      {L"testdata", L"GREETING", "hello\n"},
      {L"Pictures", L"raw", std::string("\0\1\2\"\\\xff", 6)},
      {L"TESTDATA", L"Generated", "made-at-build-time"},
      // Files in folders below their type folder are named by their path.
      {L"HTML", L"/html/main.htm", "<p>main</p>"},
      {L"html", L"/HTML/Styles/A.css", "p { color: red }"},
  };
  for (const Case& c : cases) {
    auto found = PlatformTest::ModuleResources().Find(c.type, c.name);
    ASSERT_TRUE(found) << std::string(c.name, c.name + std::wcslen(c.name));
    EXPECT_EQ(Text(*found), c.expected);
    // The bytes end with a zero that the size does not count, so text resources read as C strings.
    EXPECT_EQ(found->data()[found->size()], 0);
  }
}

TEST(ResourcesTest, MissingTypeOrNameFindsNothing) {
  const auto& resources = PlatformTest::ModuleResources();
  EXPECT_FALSE(resources.Find(L"TESTDATA", L"Greeting.txt"));  // the extension is not part of the name
  EXPECT_FALSE(resources.Find(L"Pictures", L"Greeting"));
  EXPECT_FALSE(resources.Find(L"", L""));
  EXPECT_FALSE(resources.Find(L"HTML", L"main"));
  EXPECT_FALSE(resources.Find(L"HTML", L"html/main.htm"));
  EXPECT_EQ(resources.Entries().size(), 5u);
}

TEST(ResourcesTest, NamesCompareWithUnicodeCaseFolding) {
  EXPECT_TRUE(Platform::ResourceNamesEqual(L"ÉCRAN", L"écran"));
  EXPECT_FALSE(Platform::ResourceNamesEqual(L"ENCODINGS", L"ENCODING"));
  EXPECT_FALSE(Platform::ResourceNamesEqual(L"a", L"b"));
}

}  // namespace
}  // namespace resources_test
