/*
 * Keeps a list for each thread of the page locks it has recorded, and tests a new lock against
 * that list before the thread can block on it. Acquiring puts the new lock to Allowed for the
 * entries already held, sends the first conflict to Report and then adds its own entry; Released
 * takes the newest matching entry out again. Only the switch and the handler are shared between
 * threads, so the lists need no mutex.
 */
#include "core/page/page/page_lock_order.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace Core {

namespace {

using Lock = PageLockOrder::Lock;

#ifdef NDEBUG
std::atomic<bool> enabled{false};
#else
std::atomic<bool> enabled{true};
#endif

std::mutex handlerLock;
PageLockOrder::ViolationHandler& Handler() {
  static PageLockOrder::ViolationHandler handler;
  return handler;
}

struct Held {
  Lock lock;
  const void* owner;
};

std::vector<Held>& HeldLocks() {
  thread_local std::vector<Held> held;
  return held;
}

// Whether `next` may be taken while `held` is held.
bool Allowed(const Held& held, Lock next, const void* owner) {
  switch (held.lock) {
    case Lock::FileAccess:
    case Lock::Recognition: return true;
    // The owner is not compared here: with page A's load lock held, page B's load lock passes,
    // while file access or the recognition lock is refused.
    case Lock::Load:
      return next == Lock::Load || next == Lock::Annotation || next == Lock::Render || next == Lock::Content ||
             next == Lock::LastRendering || next == Lock::ItemContent;
    case Lock::Render: return next == Lock::Content || next == Lock::LastRendering || next == Lock::ItemContent;
    case Lock::Content:
      // Recursive for the same page only; the items drawn over the page come after it.
      return (next == Lock::Content && owner == held.owner) || next == Lock::ItemContent;
    case Lock::ItemContent: return next == Lock::ItemContent && owner == held.owner;
    case Lock::Annotation:
    case Lock::LastRendering: return false;
  }
  return false;
}

void Report(const std::string& message) {
  // The handler is copied under the mutex and called after its release, so a handler that itself
  // calls SetViolationHandler does not deadlock.
  PageLockOrder::ViolationHandler handler;
  {
    std::lock_guard<std::mutex> hold(handlerLock);
    handler = Handler();
  }
  if (handler) {
    handler(message);
    return;
  }
  std::fprintf(stderr, "page lock order: %s\n", message.c_str());
  std::abort();
}

}  // namespace

void PageLockOrder::SetEnabled(bool on) { enabled.store(on); }

bool PageLockOrder::IsEnabled() { return enabled.load(std::memory_order_relaxed); }

void PageLockOrder::SetViolationHandler(ViolationHandler handler) {
  std::lock_guard<std::mutex> hold(handlerLock);
  Handler() = std::move(handler);
}

const char* PageLockOrder::Name(Lock lock) {
  switch (lock) {
    case Lock::FileAccess: return "file access";
    case Lock::Recognition: return "recognition lock";
    case Lock::Load: return "load lock";
    case Lock::Annotation: return "annotation lock";
    case Lock::Render: return "render lock";
    case Lock::Content: return "content lock";
    case Lock::LastRendering: return "last-rendering lock";
    case Lock::ItemContent: return "header/footer content lock";
  }
  return "?";
}

void PageLockOrder::Acquiring(Lock lock, const void* owner) {
  if (!IsEnabled()) return;
  std::vector<Held>& held = HeldLocks();
  // A further access to a file the thread already reads never waits, whatever it holds since.
  const bool nestedAccess = lock == Lock::FileAccess && std::any_of(held.begin(), held.end(), [&](const Held& entry) {
                              return entry.lock == Lock::FileAccess && entry.owner == owner;
                            });
  // One permissive entry is not enough: with a load and a content lock held, a render lock passes
  // against the first and fails against the second.
  for (const Held& entry : held) {
    if (nestedAccess) break;
    if (!Allowed(entry, lock, owner)) {
      Report(std::string(Name(lock)) + " taken while holding the " + Name(entry.lock));
      break;
    }
  }
  // Recorded even after a reported violation, so that the matching Released finds its own entry
  // and not an older one.
  held.push_back({lock, owner});
}

void PageLockOrder::Released(Lock lock, const void* owner) {
  // The switch is not tested here, so entries made before the checker was turned off still leave
  // the list.
  std::vector<Held>& held = HeldLocks();
  // Scopes close in any order; a lock recorded before the checker was turned on is not there.
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
    if (it->lock == lock && it->owner == owner) {
      // base() points one element past the reverse iterator: for a match at index 1, it.base() is
      // index 2 and std::next(it).base() is index 1.
      held.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace Core
