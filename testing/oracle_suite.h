#pragma once
// The tests that call an outside tool or read the real-world samples carry the CTest label
// `oracle` (so that `ctest -L oracle` runs them and `ctest -LE oracle` leaves them out). The
// label is given by name: such tests live in suites whose name ends in "OracleTest"
// (cmake/KeloTargets.cmake discovers them apart).

#include <string_view>

namespace KeloTest {

// True for "FooOracleTest", and for the parameterised and typed forms "Prefix/FooOracleTest" and
// "FooOracleTest/0".
bool IsOracleSuite(std::string_view suiteName);

// Adds a test failure when the running test is not in an oracle suite: `what` names what it
// reached for. Outside a running test it does nothing.
void ExpectOracleSuite(std::string_view what);

}  // namespace KeloTest
