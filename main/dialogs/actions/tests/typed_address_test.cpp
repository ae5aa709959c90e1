// Typed web addresses stored as ASCII and read back for editing.

#include "main/dialogs/actions/typed_address.h"

#include <gtest/gtest.h>

namespace Dialogs {
namespace typed_address_test {
namespace {

TEST(TypedAddressTest, StoredAsAsciiAndReadBackAsTyped) {
  struct Case {
    const wchar_t* typed;
    const char* stored;
  };
  const Case cases[] = {
      {L"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
      {L"", ""},
      // Printable ASCII stays as typed, escapes of the user's own included.
      {L"http://h/%2F%zz%", "http://h/%2F%zz%"},
      {L"http://h/\u00E4\u0436\u4E2D", "http://h/%C3%A4%D0%B6%E4%B8%AD"},
      {L"mailto:\U0001F600@x", "mailto:%F0%9F%98%80@x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedAddressToUri(c.typed), c.stored) << c.stored;
    EXPECT_EQ(UriToTypedAddress(c.stored), c.typed) << c.stored;
  }
  // Blanks and controls are no part of an address: they stay escaped when shown again.
  EXPECT_EQ(TypedAddressToUri(L"http://h/a b\t"), "http://h/a%20b%09");
  EXPECT_EQ(UriToTypedAddress("http://h/a%20b%09"), L"http://h/a%20b%09");
}

TEST(TypedAddressTest, EscapesThatSpellNoCharacterStayEscaped) {
  struct Case {
    const char* stored;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"http://h/%c3%a4", L"http://h/\u00E4"},  // lower-case digits
      {"http://h/%C3", L"http://h/%C3"},  // cut short
      {"http://h/%C3%41", L"http://h/%C3%41"},  // no continuation byte
      {"http://h/%C0%80", L"http://h/%C0%80"},  // overlong
      {"http://h/%ED%A0%80", L"http://h/%ED%A0%80"},  // a surrogate
      {"http://h/%80%C3%A4", L"http://h/%80\u00E4"},
      {"http://h/%20", L"http://h/%20"},  // ASCII escapes keep their meaning
  };
  for (const Case& c : cases) {
    const std::wstring shown = UriToTypedAddress(c.stored);
    EXPECT_EQ(shown, c.shown) << c.stored;
    // What the user sees and keeps goes back as the same address.
    EXPECT_EQ(UriToTypedAddress(TypedAddressToUri(shown)), shown) << c.stored;
  }
}

}  // namespace
}  // namespace typed_address_test
}  // namespace Dialogs
