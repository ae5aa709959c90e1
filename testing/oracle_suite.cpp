/*
 * Decides from a suite's name whether its tests may use outside tools or samples, and fails the
 * running test when the name does not qualify.
 */
#include "testing/oracle_suite.h"

#include <gtest/gtest.h>

#include <string>

namespace KeloTest {

bool IsOracleSuite(std::string_view suiteName) {
  while (!suiteName.empty()) {
    const std::size_t slash = suiteName.find('/');
    // "Pre/FooOracleTest/0" is tried as "Pre", then as "FooOracleTest", which matches. Without a
    // slash, npos makes substr take the whole rest.
    if (suiteName.substr(0, slash).ends_with("OracleTest")) return true;
    if (slash == std::string_view::npos) break;
    suiteName.remove_prefix(slash + 1);
  }
  return false;
}

void ExpectOracleSuite(std::string_view what) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!info || IsOracleSuite(info->test_suite_name())) return;
  ADD_FAILURE() << info->test_suite_name() << "." << info->name() << " reaches for " << what
                << ": tests that call an outside tool or read the samples belong in a suite whose name ends in "
                   "\"OracleTest\", so that they carry the CTest label oracle";
}

}  // namespace KeloTest
