#include "main/app/startup/crash_hooks.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <typeinfo>

#include "common/product_name.h"
#include "platform/module_path.h"
#include "platform/private_folder.h"
#include "platform/user_folders.h"

extern char** environ;

namespace CrashHooks {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::size_t kAlternateStack = 64 * 1024;

// Prepared at installation; the handler only reads them.
int folderDescriptor = -1;
// The reporter's argument vector, the report's path to follow; built at installation.
constexpr std::size_t kMaxReporterArguments = 8;
char* reporterArguments[kMaxReporterArguments + 2] = {};
char reportPath[4096 + 96] = {};
char reportFolderPath[4096] = {};
std::atomic<bool> installed{false};
std::atomic<bool> crashing{false};
// What the terminate handler learnt of the exception, for the report that abort then writes.
char terminateText[512] = {};

// Async-signal-safe text output.
void Write(int fd, const char* text) {
  std::size_t length = std::strlen(text);
  while (length > 0) {
    const ssize_t n = ::write(fd, text, length);
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

void WriteNumber(int fd, unsigned long long value, unsigned base = 10) {
  char digits[32];
  int i = 0;
  do {
    const unsigned digit = static_cast<unsigned>(value % base);
    digits[i++] = static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
    value /= base;
  } while (value != 0 && i < 31);
  char text[34];
  int j = 0;
  while (i > 0) text[j++] = digits[--i];
  text[j] = '\0';
  Write(fd, text);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGTRAP: return "SIGTRAP (trap)";
    case SIGSYS: return "SIGSYS (bad system call)";
    default: return "signal";
  }
}

// Appends the decimal form of `value` to `text` (of `size` bytes).
void AppendNumber(char* text, std::size_t size, unsigned long long value) {
  char digits[24];
  int i = 0;
  do {
    digits[i++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::size_t at = std::strlen(text);
  while (i > 0 && at + 1 < size) text[at++] = digits[--i];
  text[at] = '\0';
}

void Append(char* text, std::size_t size, const char* tail) {
  std::size_t at = std::strlen(text);
  while (*tail && at + 1 < size) text[at++] = *tail++;
  text[at] = '\0';
}

void Report(int signal, const siginfo_t* info) {
  char name[96] = "crash-";
  AppendNumber(name, sizeof name, static_cast<unsigned long long>(::getpid()));
  Append(name, sizeof name, "-");
  AppendNumber(name, sizeof name, static_cast<unsigned long long>(::time(nullptr)));
  Append(name, sizeof name, ".txt");
  const int fd = folderDescriptor >= 0
                     ? ::openat(folderDescriptor, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)
                     : -1;
  const int out = fd >= 0 ? fd : STDERR_FILENO;
  Write(out, Common::JoinText(Common::kProductName, " crashed.\nSignal: ").text);
  WriteNumber(out, static_cast<unsigned>(signal));
  Write(out, " ");
  Write(out, SignalName(signal));
  Write(out, "\nProcess: ");
  WriteNumber(out, static_cast<unsigned long long>(::getpid()));
  if (info && (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL)) {
    Write(out, "\nAddress: 0x");
    WriteNumber(out, reinterpret_cast<unsigned long long>(info->si_addr), 16);
  }
  if (terminateText[0]) {
    Write(out, "\n");
    Write(out, terminateText);
  }
  Write(out, "\nStack:\n");
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, out);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
  if (reporterArguments[0] == nullptr) return;
  Append(reportPath, sizeof reportPath, reportFolderPath);
  Append(reportPath, sizeof reportPath, "/");
  Append(reportPath, sizeof reportPath, name);
  pid_t child = 0;
  // The reporter outlives this process; it is not waited for.
  ::posix_spawn(&child, reporterArguments[0], nullptr, nullptr, reporterArguments, environ);
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
  // A second fault while reporting goes straight to the default action (SA_RESETHAND set it).
  if (!crashing.exchange(true)) Report(signal, info);
  ::signal(signal, SIG_DFL);
  // A fault comes back when the handler returns and ends the process with the default action;
  // a sent signal (abort, kill) is raised again.
  if (info == nullptr || info->si_code <= 0 || signal == SIGABRT) ::raise(signal);
}

void OnTerminate() {
  std::string text = "Uncaught exception";
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& error) {
      text += std::string(" (") + typeid(error).name() + "): " + error.what();
    } catch (...) {
      text += " of an unknown type";
    }
  } else {
    text = "Terminate called without an exception";
  }
  std::snprintf(terminateText, sizeof terminateText, "%s", text.c_str());
  std::abort();
}

}  // namespace

void Install(const std::filesystem::path& reportFolder, const std::vector<std::string>& reporter) {
  if (installed.exchange(true)) return;
  if (!reportFolder.empty() && Platform::EnsurePrivateFolder(reportFolder)) {
    folderDescriptor = ::open(reportFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::snprintf(reportFolderPath, sizeof reportFolderPath, "%s", reportFolder.c_str());
  }
  if (!reporter.empty() && reporter.size() <= kMaxReporterArguments) {
    std::size_t i = 0;
    for (const std::string& argument : reporter) reporterArguments[i++] = ::strdup(argument.c_str());
    reporterArguments[i] = reportPath;
  }
  // The first backtrace loads its unwinder; in the handler it must not have to.
  void* warmUp[4];
  ::backtrace(warmUp, 4);

  static char* stack = new char[kAlternateStack];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = kAlternateStack;
  ::sigaltstack(&alternate, nullptr);
  struct sigaction action {};
  action.sa_sigaction = &OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : kFatalSignals) ::sigaction(signal, &action, nullptr);
  std::set_terminate(&OnTerminate);
}

std::filesystem::path DefaultReportFolder() {
  const std::filesystem::path data = Platform::GetUserDataFolder();
  return data.empty() ? std::filesystem::path() : data / "kelo-pdf-5" / "crashes";
}

std::vector<std::string> DefaultReporter() {
  const auto program = Platform::ExecutablePath();
  if (!program) return {};
  return {(program->parent_path() / "kelo-crash-reporter").string(), "--report"};
}

}  // namespace CrashHooks
