/*
 * Checks two joined start-up messages against their full text twice: while compiling, where a
 * difference stops the build, and again in a test that compares the same views at run time.
 */
#include "main/app/startup/product_messages.h"

#include <gtest/gtest.h>

#include <string_view>

namespace product_messages_test {
namespace {

// The messages keep the characters of the sentences they were before they were joined.
static_assert(App::kCrashMessage.View() ==
              L"Kelo PDF 5 stopped because of an error. Documents that were not saved may be lost.");
static_assert(App::kNoDocumentsMessage.View() == L"This version of Kelo PDF 5 cannot open or create documents yet.");

TEST(ProductMessagesTest, JoinedMessagesKeepTheirText) {
  const struct {
    std::wstring_view joined;
    std::wstring_view expected;
  } cases[] = {
      {App::kCrashMessage.View(),
       L"Kelo PDF 5 stopped because of an error. Documents that were not saved may be lost."},
      {App::kNoDocumentsMessage.View(), L"This version of Kelo PDF 5 cannot open or create documents yet."},
  };
  // EXPECT_EQ carries on after a mismatch, so the second message is compared even when the first
  // differs.
  for (const auto& c : cases) EXPECT_EQ(c.joined, c.expected);
}

}  // namespace
}  // namespace product_messages_test
