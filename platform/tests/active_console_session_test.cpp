/*
 * Checks how the console session number is picked: a seat's active session counts when its name is
 * a plain decimal number below 4294967295, and otherwise the fallback is used.
 */
#include "platform/active_console_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/session.h"

namespace active_console_session_test {
namespace {

TEST(ActiveConsoleSessionTest, SeatZerosActiveSessionElseTheCurrentOne) {
  struct Case {
    const char* name;
    std::optional<std::string_view> seatActive;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {"no seat", std::nullopt, 42},
      {"an audited session", "3", 3},
      {"the largest session number", "4294967294", 4294967294u},
      {"the kernel's no-session number", "4294967295", 42},
      {"a session named without an audit number", "c1", 42},
      {"a number with something after it", "3x", 42},
      {"an empty name", "", 42},
      {"a negative number", "-1", 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row has 42 as its seat value, so a result of 42 can only be the fallback.
    EXPECT_EQ(c.expected, Platform::ChooseConsoleSession(c.seatActive, 42));
  }
}

TEST(ActiveConsoleSessionTest, WithoutALoginManagerItIsThisProcesssSession) {
  // With a seat the answer depends on who is logged in, which the test cannot know.
  if (std::filesystem::exists("/run/systemd/seats/seat0")) GTEST_SKIP() << "this machine has a seat0";
  EXPECT_EQ(Platform::CurrentSessionId(), Platform::ActiveConsoleSession());
}

}  // namespace
}  // namespace active_console_session_test
