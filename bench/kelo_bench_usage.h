#pragma once
// The usage line kelo-bench prints on bad arguments, shared with the layout program it hands the
// layout command to, so that both speak as one program.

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

}  // namespace KeloBench
