/*
 * Limits the drawing on a thread through a thread-local pointer to the state of the outermost
 * budget object. Spend counts that state down and, once elements or time run out, sets a flag that
 * stays set until the owner closes.
 */
#include "core/content/elements/drawing_work_budget.h"

#include <algorithm>

namespace Core {

struct DrawingWorkBudget::State {
  std::uint64_t left = 0;
  std::chrono::steady_clock::time_point deadline;
  bool exceeded = false;
};

namespace {

thread_local DrawingWorkBudget::State* openBudget = nullptr;

// The clock is read once in so many elements: often enough for elements that take long each.
constexpr std::uint64_t kClockStep = 16;

}  // namespace

DrawingWorkBudget::DrawingWorkBudget() : DrawingWorkBudget(Limits{}) {}

DrawingWorkBudget::DrawingWorkBudget(const Limits& limits) {
  if (openBudget) return;
  own_ = std::make_unique<State>(State{limits.elements, std::chrono::steady_clock::now() + limits.time, false});
  openBudget = own_.get();
}

DrawingWorkBudget::~DrawingWorkBudget() {
  // A budget that joined an open one has no own_, so its end leaves the outer budget running.
  if (own_) openBudget = nullptr;
}

bool DrawingWorkBudget::Exceeded() const {
  const State* state = own_ ? own_.get() : openBudget;
  return state && state->exceeded;
}

bool DrawingWorkBudget::IsSpent() { return openBudget && openBudget->exceeded; }

std::unique_ptr<DrawingWorkBudget::Limits> DrawingWorkBudget::Left() {
  const State* state = openBudget;
  if (!state) return nullptr;
  auto left = std::make_unique<Limits>();
  left->elements = state->exceeded ? 0 : state->left;
  left->time = std::max(
      std::chrono::duration_cast<std::chrono::milliseconds>(state->deadline - std::chrono::steady_clock::now()),
      std::chrono::milliseconds(0));
  return left;
}

void DrawingWorkBudget::MarkSpent() {
  if (openBudget) openBudget->exceeded = true;
}

bool DrawingWorkBudget::Spend() {
  State* state = openBudget;
  if (!state) return true;
  if (state->exceeded) return false;
  // The count doubles as the clock's timer: with 20 elements left, the deadline is next checked at
  // 16. Equality with the deadline already counts as spent.
  if (state->left == 0 || (state->left % kClockStep == 0 && std::chrono::steady_clock::now() >= state->deadline)) {
    state->exceeded = true;
    return false;
  }
  --state->left;
  return true;
}

}  // namespace Core
