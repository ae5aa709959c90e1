#pragma once
// The diagnostics channel: one line for each failure that the code catches and lets pass (a page
// that did not load, a listener that failed), for whoever runs a program with KELO_LOG set. Off by
// default, so a normal run writes nothing and pays only a test of one flag.
//   KELO_LOG unset, empty or "0"   off: nothing is written
//   KELO_LOG=1                     lines go to standard error
//   KELO_LOG=<path>                lines are appended to the file at <path> (made, mode 0600, when
//                                  missing); several processes may share one file
// The process reads the variable once, at the first use of its channel. A line reads
//   2024-05-01T09:30:12.345Z kelo-pdf-5[4711] core/page: the page did not load: <what was caught>
// (the time in UTC, the program and its process id, the component tag, the message); a message's
// own line breaks become " | ", so one event is always one line. Each line leaves in one write
// under the channel's lock: lines of several threads never mix, nor, through O_APPEND, lines of
// processes appending to one file. Writing never throws; a line that cannot be written is dropped.

#include <mutex>
#include <string>
#include <string_view>

#include "platform/caught_exception.h"

namespace Platform {

class DiagnosticLog {
 public:
  // The channel that `setting` (KELO_LOG's value, null when unset) chooses.
  explicit DiagnosticLog(const char* setting);
  ~DiagnosticLog();
  DiagnosticLog(const DiagnosticLog&) = delete;
  DiagnosticLog& operator=(const DiagnosticLog&) = delete;

  // The process's channel, chosen by KELO_LOG. It lives to the process's end, so destructors of
  // process-wide objects may still write.
  static DiagnosticLog& Process();

  bool Enabled() const noexcept { return target_ != Target::Off; }

  // One line: `component` names the part of the system that writes (its folder, "core/page").
  void Write(std::string_view component, std::string_view message) noexcept;
  // Inside a catch block: `context` (what failed and what happens instead) and what was caught, as
  // `describe` tells it. The description is made only when the channel is on.
  void WriteCaught(std::string_view component, std::string_view context,
                   ExceptionDescriber describe = &DescribeCurrentException) noexcept;

 private:
  enum class Target { Off, StandardError, File };

  void WriteLine(const std::string& line);

  Target target_ = Target::Off;
  std::string path_;
  std::mutex lock_;
  int file_ = -1;  // opened at the first line
  bool openFailed_ = false;
};

// What a catch block of the platform layer (and of the imaging library above it) writes to the
// process's channel; the layers above have their own, which know their exception classes.
void LogCaught(std::string_view component, std::string_view context) noexcept;

}  // namespace Platform
