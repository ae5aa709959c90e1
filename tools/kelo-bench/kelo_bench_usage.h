#pragma once
// The usage line kelo-bench prints on bad arguments, its error line and its exit statuses, shared
// with the programs it hands commands to, so that all of them speak as one program.

#include <cstdio>
#include <string>

namespace KeloBench {

inline constexpr const char* kProgram = "kelo-bench";
inline constexpr const char* kOptions = "[--password P] [--quiet]";
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kBadUsage = 2;
inline constexpr int kPasswordProblem = 3;

// Prints "kelo-bench: usage: USAGE [options]" and answers the bad-usage status.
inline int UsageError(const std::string& usage) {
  std::fprintf(stderr, "%s: usage: %s %s\n", kProgram, usage.c_str(), kOptions);
  return kBadUsage;
}

// Prints "kelo-bench: WHAT: WHY" and answers `status`.
inline int ErrorLine(const std::string& what, const std::string& why, int status = kFailure) {
  std::fprintf(stderr, "%s: %s: %s\n", kProgram, what.c_str(), why.c_str());
  return status;
}

}  // namespace KeloBench
