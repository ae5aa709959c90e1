#include "platform/processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace processors_test {
namespace {

// The count follows the calling thread's affinity: narrowed to one processor, one.
TEST(Processors, TheCountIsTheAffinitysProcessors) {
  cpu_set_t original;
  CPU_ZERO(&original);
  ASSERT_EQ(::sched_getaffinity(0, sizeof(original), &original), 0);
  EXPECT_EQ(Platform::UsableProcessorCount(), static_cast<unsigned>(CPU_COUNT(&original)));
  EXPECT_LE(Platform::UsableProcessorCount(), std::max(1u, std::thread::hardware_concurrency()));

  int first = 0;
  while (!CPU_ISSET(first, &original)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof(one), &one), 0);
  const unsigned narrowed = Platform::UsableProcessorCount();
  ASSERT_EQ(::sched_setaffinity(0, sizeof(original), &original), 0);
  EXPECT_EQ(narrowed, 1u);
}

}  // namespace
}  // namespace processors_test
