#include "common/critical_section.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace critical_section_test {
namespace {

using namespace std::chrono_literals;

// Whether another thread can take the lock: it tries, and the answer is read within a bound.
// A thread that cannot get it is let in once the lock is released, so it always ends.
bool FreeForAnotherThread(Common::SyncObject& lock, int heldAfterwards) {
  auto other = std::async(std::launch::async, [&lock] { return lock.Lock() && lock.Unlock(); });
  const bool free = other.wait_for(heldAfterwards == 0 ? 10s : 50ms) == std::future_status::ready;
  for (int i = 0; i < heldAfterwards; ++i) lock.Unlock();
  EXPECT_TRUE(other.get());
  return free;
}

TEST(CriticalSectionTest, TheOwnerLocksAgainAndReleasesAfterAsManyUnlocks) {
  struct Case {
    const char* name;
    int locks;
    int unlocks;
    bool freeForOthers;
  };
  const Case cases[] = {
      {"lock once, unlock once", 1, 1, true},
      {"lock twice, unlock twice", 2, 2, true},
      {"lock twice, unlock once", 2, 1, false},
      {"lock three times, unlock three times", 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Common::CriticalSection section;
    Common::SyncObject& lock = section;
    for (int i = 0; i < c.locks; ++i) EXPECT_TRUE(lock.Lock());
    for (int i = 0; i < c.unlocks; ++i) EXPECT_TRUE(lock.Unlock());
    EXPECT_EQ(c.freeForOthers, FreeForAnotherThread(lock, c.locks - c.unlocks));
  }
}

}  // namespace
}  // namespace critical_section_test
