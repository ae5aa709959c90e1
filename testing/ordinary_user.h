#pragma once
// Permission cases as an ordinary user. Permissions do not bind the superuser, so a test of what
// they refuse would prove nothing when the suite runs as root (as CI does). There, the test runs
// itself again in a child process as "nobody" (setpriv, with no supplementary groups), with its
// temporary, home and XDG folders in a scratch folder that user owns, and takes the child's result
// as its own. As any other user the test simply goes on.
//
//   TEST(Suite, RefusesWhatItMayNotReadAsAnOrdinaryUser) {
//     KELO_AS_ORDINARY_USER();
//     ...
//   }
//
// The tests that do so end their names in "AsAnOrdinaryUser" (`ctest -N -R AsAnOrdinaryUser`).

#include <gtest/gtest.h>

#include <string>

namespace KeloTest {

struct OrdinaryUserRun {
  bool ran = false;  // the test ran again as "nobody": `passed` is its result
  bool passed = false;
  std::string skipped;  // why it could not run as an ordinary user, where it could not
  std::string output;  // what the child printed
};

// Runs the current test again as "nobody" when this process is root; `ran` stays false otherwise.
OrdinaryUserRun RunCurrentTestAsOrdinaryUser();

}  // namespace KeloTest

#define KELO_AS_ORDINARY_USER()                                                                       \
  do {                                                                                                \
    const ::KeloTest::OrdinaryUserRun keloOrdinaryUser_ = ::KeloTest::RunCurrentTestAsOrdinaryUser(); \
    if (!keloOrdinaryUser_.skipped.empty()) GTEST_SKIP() << keloOrdinaryUser_.skipped;                \
    if (keloOrdinaryUser_.ran) {                                                                      \
      EXPECT_TRUE(keloOrdinaryUser_.passed) << keloOrdinaryUser_.output;                              \
      return;                                                                                         \
    }                                                                                                 \
  } while (false)
