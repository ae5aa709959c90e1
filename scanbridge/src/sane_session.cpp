#include "sane_session.h"

#include <mutex>

#include "sane_calls.h"

namespace Twain {
namespace {

std::mutex sessionLock;
int sessionUsers = 0;

}  // namespace

bool SaneSession::Acquire() {
  std::lock_guard lock(sessionLock);
  if (sessionUsers == 0) {
    SANE_Int version = 0;
    if (Sane().init(&version) != SANE_STATUS_GOOD) return false;
  }
  ++sessionUsers;
  return true;
}

void SaneSession::Release() {
  std::lock_guard lock(sessionLock);
  if (sessionUsers == 0) return;
  if (--sessionUsers == 0) Sane().exit();
}

}  // namespace Twain
