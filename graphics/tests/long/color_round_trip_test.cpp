// Every 0xAARRGGBB value survives the trip through Color and back. Exhaustive over all 2^32
// values, split across threads to keep the run short.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "graphics/color.h"

namespace color_round_trip_test {
namespace {

TEST(ColorRoundTripLong, EveryArgbValueComesBackUnchanged) {
  // hardware_concurrency may return 0 when the number is unknown, and a count of zero would start
  // no thread and test nothing.
  const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
  constexpr std::uint64_t kValues = std::uint64_t{1} << 32;
  std::atomic<std::uint64_t> failures{0};
  std::atomic<std::uint64_t> firstFailure{kValues};

  std::vector<std::thread> threads;
  for (unsigned t = 0; t < threadCount; ++t) {
    threads.emplace_back([&, t] {
      // Each slice ends where the next begins, so no value is missed or tested twice even when the
      // count does not divide 2^32: three threads split at 1431655765 and 2863311530. The counter
      // has 64 bits because a 32-bit one could never reach the last end.
      const std::uint64_t begin = kValues * t / threadCount;
      const std::uint64_t end = kValues * (t + 1) / threadCount;
      std::uint64_t localFailures = 0;
      std::uint64_t localFirst = kValues;
      for (std::uint64_t v = begin; v < end; ++v) {
        const auto argb = static_cast<std::uint32_t>(v);
        if (Graphics::Color(argb).ToARGB() != argb) {
          if (localFailures++ == 0) localFirst = v;
        }
      }
      failures += localFailures;
      std::uint64_t seen = firstFailure.load();
      // Keeps the smallest failing value of all threads.
      while (localFirst < seen && !firstFailure.compare_exchange_weak(seen, localFirst)) {}
    });
  }
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(failures.load(), 0u) << "first value that changed: 0x" << std::hex << firstFailure.load();
}

}  // namespace
}  // namespace color_round_trip_test
