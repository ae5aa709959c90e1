#pragma once
// Checks of what permissions refuse. Permissions do not bind the superuser, so when the tests run
// as root the check runs in a child process under the user "nobody"; the files it reaches must be
// open to others.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace CommonTest {

// True when `check` answered true. The check must not use test assertions (a child's are lost).
inline bool RunUnprivileged(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child == 0) {
    const uid_t nobody = 65534;
    if (::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = -1;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace CommonTest
