#pragma once
// The last word of a crashing program: fatal signals (on an alternate stack, so that a stack
// overflow is caught too), abort and an exception that nobody caught all end in one routine that
// writes a report, starts the reporter program to tell the user, and then lets the signal take its
// default course, so that the system still gets its core dump and the parent sees the signal.
// Everything the routine needs is prepared when the hooks are installed: it only writes through
// descriptors opened then and starts a program with posix_spawn.

#include <filesystem>
#include <string>
#include <vector>

namespace CrashHooks {

// Installs the hooks once; a later call changes nothing. Reports go to `reportFolder` (created,
// mode 0700), one file "crash-<pid>-<seconds>.txt" each; the reporter is started with the
// arguments of `reporter` (an absolute program path first, at most 8) and the report's path after
// them; none when `reporter` is empty.
void Install(const std::filesystem::path& reportFolder, const std::vector<std::string>& reporter);

// The program's own places: "crashes" in its data folder, and kelo-crash-reporter beside it.
std::filesystem::path DefaultReportFolder();
std::vector<std::string> DefaultReporter();

}  // namespace CrashHooks
