#include "platform/diagnostic_log.h"

#include <errno.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

// "2024-05-01T09:30:12.345Z".
std::string UtcTimestamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + length, sizeof(text) - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

// One event, one line: line breaks inside the message become " | ".
void AppendOneLine(std::string& line, std::string_view text) {
  for (const char c : text) {
    if (c == '\n')
      line += " | ";
    else if (c != '\r')
      line += c;
  }
}

}  // namespace

DiagnosticLog::DiagnosticLog(const char* setting) {
  const std::string_view value = setting ? setting : "";
  if (value.empty() || value == "0") return;
  if (value == "1") {
    target_ = Target::StandardError;
    return;
  }
  target_ = Target::File;
  path_ = value;
}

DiagnosticLog::~DiagnosticLog() {
  if (file_ >= 0) ::close(file_);
}

DiagnosticLog& DiagnosticLog::Process() {
  // Never destroyed: a destructor that runs at exit may still have something to say.
  static DiagnosticLog* const process = new DiagnosticLog(std::getenv("KELO_LOG"));
  return *process;
}

void DiagnosticLog::Write(std::string_view component, std::string_view message) noexcept {
  if (!Enabled()) return;
  try {
    std::string line = UtcTimestamp();
    line += ' ';
    line += program_invocation_short_name;
    line += '[';
    line += std::to_string(::getpid());
    line += "] ";
    AppendOneLine(line, component);
    line += ": ";
    AppendOneLine(line, message);
    line += '\n';
    WriteLine(line);
  } catch (...) {
    // Out of memory while laying out the line: the line is dropped, as the header says.
  }
}

void DiagnosticLog::WriteCaught(std::string_view component, std::string_view context,
                                ExceptionDescriber describe) noexcept {
  if (!Enabled()) return;
  try {
    std::string message(context);
    message += ": ";
    message += describe ? describe() : DescribeCurrentException();
    Write(component, message);
  } catch (...) {
    // As in Write.
  }
}

void DiagnosticLog::WriteLine(const std::string& line) {
  std::lock_guard hold(lock_);
  int target = STDERR_FILENO;
  if (target_ == Target::File) {
    if (file_ < 0 && !openFailed_) {
      file_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
      openFailed_ = file_ < 0;
      // Said once, so that a mistyped path does not pass for a quiet run.
      if (openFailed_) {
        const std::string problem = "KELO_LOG: cannot open " + path_ + ": " + std::strerror(errno) + "\n";
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, problem.data(), problem.size());
      }
    }
    if (file_ < 0) return;
    target = file_;
  }
  const char* data = line.data();
  std::size_t left = line.size();
  while (left > 0) {
    const ssize_t written = ::write(target, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    left -= static_cast<std::size_t>(written);
  }
}

void LogCaught(std::string_view component, std::string_view context) noexcept {
  DiagnosticLog::Process().WriteCaught(component, context);
}

}  // namespace Platform
