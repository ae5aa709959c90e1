#include "common/wide_string_equals.h"

#include <gtest/gtest.h>

namespace wide_string_equals_test {
namespace {

TEST(WideStringEqualsTest, NullAndTextCases) {
  const wchar_t text[] = L"/print";
  const wchar_t same[] = L"/print";
  const struct {
    const wchar_t* first;
    const wchar_t* second;
    bool equal;
  } cases[] = {
      {nullptr, nullptr, true},
      {nullptr, L"", false},
      {L"", nullptr, false},
      {text, same, true},
      {L"", L"", true},
      {L"/print", L"/prin", false},
      {L"/prin", L"/print", false},
      {L"/Print", L"/print", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.first ? "text" : "null") << " / " << (c.second ? "text" : "null"));
    EXPECT_EQ(Common::WideStringEquals(c.first, c.second), c.equal);
  }
}

}  // namespace
}  // namespace wide_string_equals_test
