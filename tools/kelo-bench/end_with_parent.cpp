#include "tools/kelo-bench/end_with_parent.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace KeloBench {

void NameThisProcessAsParent() { setenv(kParentVariable, std::to_string(getpid()).c_str(), 1); }

void EndWithParent() {
  // Run by hand rather than by kelo-bench, the program lives as long as its user wants.
  const char* named = std::getenv(kParentVariable);
  if (named == nullptr) return;
  char* end = nullptr;
  const long parent = std::strtol(named, &end, 10);
  const bool valid = end != named && *end == '\0';
  // What this process starts in turn is not kelo-bench's worker.
  unsetenv(kParentVariable);
  if (!valid) return;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have died before the line above: then this process was already handed over.
  if (getppid() != static_cast<pid_t>(parent)) _exit(EXIT_FAILURE);
}

}  // namespace KeloBench
