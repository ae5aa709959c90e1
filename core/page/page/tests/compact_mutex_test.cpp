#include "core/page/page/compact_mutex.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/page/page/compact_recursive_mutex.h"

namespace compact_mutex_test {
namespace {

using Core::CompactMutex;
using Core::CompactRecursiveMutex;

// Each thread takes the lock `depth` times, bumps a plain counter in two steps with a yield
// between them (a lock that lets two holders in loses counts), then releases it as often.
template <class Mutex>
int CountUnderLock(int threads, int rounds, int depth) {
  Mutex mutex;
  int counter = 0;
  std::latch start(threads);
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      start.arrive_and_wait();
      for (int round = 0; round < rounds; ++round) {
        for (int level = 0; level < depth; ++level) mutex.lock();
        const int seen = counter;
        if (round % 7 == 0) std::this_thread::yield();
        counter = seen + 1;
        for (int level = 0; level < depth; ++level) mutex.unlock();
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  return counter;
}

TEST(CompactMutexTest, OneHolderAtATimeAndEveryWaiterWakes) {
  struct Case {
    const char* name;
    std::function<int(int, int)> count;  // threads, rounds
    int threads;
  };
  const Case cases[] = {
      {"mutex, one thread", [](int t, int r) { return CountUnderLock<CompactMutex>(t, r, 1); }, 1},
      {"mutex, eight threads", [](int t, int r) { return CountUnderLock<CompactMutex>(t, r, 1); }, 8},
      {"recursive, taken once", [](int t, int r) { return CountUnderLock<CompactRecursiveMutex>(t, r, 1); }, 8},
      {"recursive, taken three deep", [](int t, int r) { return CountUnderLock<CompactRecursiveMutex>(t, r, 3); }, 8},
  };
  constexpr int kRounds = 20000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.count(c.threads, kRounds), c.threads * kRounds);
  }
}

// try_lock from this thread while the lock is free, held here, or held by another thread.
template <class Mutex>
bool TryWhile(const char* holder) {
  Mutex mutex;
  const std::string held(holder);
  if (held == "here") mutex.lock();
  std::latch taken(1);
  std::latch tried(1);
  std::thread other;
  if (held == "other") {
    other = std::thread([&] {
      std::lock_guard<Mutex> hold(mutex);
      taken.count_down();
      tried.wait();
    });
    taken.wait();
  }
  const bool got = mutex.try_lock();
  if (got) mutex.unlock();
  tried.count_down();
  if (other.joinable()) other.join();
  if (held == "here") mutex.unlock();
  // Released by everyone: free again.
  const bool freeAfter = mutex.try_lock();
  if (freeAfter) mutex.unlock();
  EXPECT_TRUE(freeAfter) << holder;
  return got;
}

TEST(CompactMutexTest, TryLockAnswersByWhoHoldsIt) {
  struct Case {
    const char* holder;
    bool plain;  // CompactMutex
    bool recursive;  // CompactRecursiveMutex
  };
  const Case cases[] = {
      {"nobody", true, true},
      {"here", false, true},
      {"other", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    EXPECT_EQ(TryWhile<CompactMutex>(c.holder), c.plain);
    EXPECT_EQ(TryWhile<CompactRecursiveMutex>(c.holder), c.recursive);
  }
}

}  // namespace
}  // namespace compact_mutex_test
