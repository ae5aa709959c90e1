/*
 * Drives the fader with a clock advanced by hand and a fake window that records the alphas pushed
 * to it, so delays and steps are checked to the millisecond without waiting. SetUp puts the manual
 * timer service in place before a test body creates its fader. The tests then advance the time and
 * compare the window's alpha or the recorded list with the expected steps.
 */
#include "main/dialogs/skin/fadener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/manual_timer_service.h"

namespace fadener_test {
namespace {

struct FakeWindow : Dialogs::Fadener::Target {
  std::uint8_t alpha = 255;
  bool pointerOver = false;
  std::vector<int> pushed;  // every alpha pushed to the screen
  std::uint8_t Alpha() const override { return alpha; }
  void SetAlpha(std::uint8_t value) override {
    alpha = value;
    pushed.push_back(value);
  }
  bool IsPointerOver() const override { return pointerOver; }
};

class FadenerTest : public ::testing::Test {
 protected:
  // Install returns the service it replaces; TearDown puts that one back, so later tests do not
  // run on this clock.
  void SetUp() override { previous_ = Platform::TimerService::Install(timers); }
  void TearDown() override { Platform::TimerService::Install(previous_); }

  std::shared_ptr<Platform::ManualTimerService> timers = std::make_shared<Platform::ManualTimerService>();
  FakeWindow window;

 private:
  std::shared_ptr<Platform::TimerService> previous_;
};

// Each step takes 16 off: 255 - 16 = 239 and so on down to 15, and the last, which would give -1,
// stops at 0.
const std::vector<int> kSteps{239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 63, 47, 31, 15, 0};

TEST_F(FadenerTest, StaysOpaqueForTheDelayThenFadesInSixteenStepsAndStops) {
  Dialogs::Fadener fader(window);
  timers->Advance(Dialogs::Fadener::kHideDelayMs - 1);
  EXPECT_TRUE(window.pushed.empty());
  timers->Advance(1);
  EXPECT_TRUE(fader.IsFading());
  // The end of the delay starts the fade but pushes nothing; the first change, to 239, comes one
  // step later.
  EXPECT_TRUE(window.pushed.empty());
  for (int step : kSteps) {
    timers->Advance(Dialogs::Fadener::kFadeStepMs);
    ASSERT_EQ(window.alpha, step);
  }
  EXPECT_EQ(window.pushed, kSteps);
  // Transparent: no timer ticks any more.
  EXPECT_FALSE(fader.IsFading());
  EXPECT_FALSE(fader.IsDelaying());
  EXPECT_EQ(timers->ActiveCount(), 0);
  timers->Advance(10 * Dialogs::Fadener::kHideDelayMs);
  EXPECT_EQ(window.pushed.size(), kSteps.size());
}

TEST_F(FadenerTest, PointerEnteringAtAnyStepGivesOpaqueAndANewDelay) {
  // The bound is inclusive: at 0 the fade has begun without a step, and at 16 the window is
  // already transparent and the fade over.
  for (std::size_t at = 0; at <= kSteps.size(); ++at) {
    SCOPED_TRACE(at);
    window = FakeWindow{};
    Dialogs::Fadener fader(window);
    timers->Advance(Dialogs::Fadener::kHideDelayMs);
    for (std::size_t i = 0; i < at; ++i) timers->Advance(Dialogs::Fadener::kFadeStepMs);
    fader.OnPointerEntered();
    EXPECT_EQ(window.alpha, 255);
    EXPECT_FALSE(fader.IsFading());
    EXPECT_TRUE(fader.IsDelaying());
    timers->Advance(Dialogs::Fadener::kHideDelayMs - 1);
    EXPECT_EQ(window.alpha, 255);
    timers->Advance(1);
    timers->Advance(Dialogs::Fadener::kFadeStepMs);
    EXPECT_EQ(window.alpha, 239);
  }
}

TEST_F(FadenerTest, PointerFoundOverTheWindowAtAStepKeepsItOpaque) {
  Dialogs::Fadener fader(window);
  timers->Advance(Dialogs::Fadener::kHideDelayMs);
  for (int i = 0; i < 3; ++i) timers->Advance(Dialogs::Fadener::kFadeStepMs);
  EXPECT_EQ(window.alpha, 207);
  window.pointerOver = true;
  timers->Advance(Dialogs::Fadener::kFadeStepMs);
  EXPECT_EQ(window.alpha, 255);
  EXPECT_FALSE(fader.IsFading());
  // Resting there: each delay ends in a step that finds the pointer again.
  for (int round = 0; round < 3; ++round) {
    timers->Advance(Dialogs::Fadener::kHideDelayMs);
    timers->Advance(Dialogs::Fadener::kFadeStepMs);
    EXPECT_EQ(window.alpha, 255);
  }
  // 207 is the alpha after three steps (255 - 48); a lower value would mean that the fade went on
  // under a resting pointer.
  EXPECT_EQ(*std::min_element(window.pushed.begin(), window.pushed.end()), 207);
}

TEST_F(FadenerTest, ATickQueuedBeforeTheFaderGoesIsDropped) {
  auto fader = std::make_unique<Dialogs::Fadener>(window);
  // Elapse lets the time run out but leaves the tick waiting for Deliver, so the fader can be
  // destroyed in between.
  timers->Elapse(Dialogs::Fadener::kHideDelayMs);
  fader.reset();
  timers->Deliver();
  EXPECT_TRUE(window.pushed.empty());
  EXPECT_EQ(timers->ActiveCount(), 0);
}

}  // namespace
}  // namespace fadener_test
