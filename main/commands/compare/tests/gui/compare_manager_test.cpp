// The comparison's progress window driven by the manager's timer, with real worker threads: a
// job at 100 per cent closes it, a failing job's result is reported as a failure.

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/objects/base/thread.h"
#include "main/commands/compare/compare_manager.h"
#include "platform/event.h"

namespace compare_manager_test {
namespace {

// Waits for the window, then reports its progress at once and ends with `result`.
class JumpingComparison : public Commands::DocumentComparison {
 public:
  explicit JumpingComparison(std::uint32_t result) : worker_(result) {}
  Core::Thread& Worker() override { return worker_; }
  bool Start(Platform::Event& ready, const Commands::CompareRequest&) override {
    worker_.ready = &ready;
    return worker_.Start();
  }
  float GetProgress() const override { return worker_.progress.load(); }
  int GetResult() const override { return static_cast<std::int32_t>(worker_.GetExitCode()); }
  std::filesystem::path GetResultPath() const override { return {}; }
  std::wstring GetResultTitle() const override { return {}; }
  void DiscardResult() override {}

 private:
  struct Job : Core::Thread {
    explicit Job(std::uint32_t code) : result(code) {}
    ~Job() override { Stop(); }
    std::uint32_t Run() override {
      ready->Wait(Platform::Wait::Infinite);
      progress = 100.0f;
      return result;
    }
    Platform::Event* ready = nullptr;
    std::atomic<float> progress{0.0f};
    const std::uint32_t result;
  } worker_;
};

TEST(CompareManagerTest, TheTimerClosesTheWindowAtOneHundredPerCentAndTheResultDecides) {
  for (const std::uint32_t result : {1u, 0xFFFFFFFFu}) {
    JumpingComparison comparison(result);
    EXPECT_EQ(Commands::RunComparisonWithProgress(comparison, {}), result == 1u) << result;
    EXPECT_FALSE(comparison.Worker().IsRunning());
  }
}

}  // namespace
}  // namespace compare_manager_test
