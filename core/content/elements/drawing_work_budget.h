#pragma once
// How much one page's drawing may do: so many elements drawn (a form counts once for each time it
// is drawn, and so does every element in it) and so much time. A few kilobytes of forms that draw
// each other twice over, or a million page-filling fills, would otherwise hold the drawing for
// hours. Past the budget the drawing stops: the elements after it are not drawn, and the picture
// shows what was drawn before. The thread that draws a page opens the budget while it draws; the
// drawing of every element on that thread counts against it. Without an open budget nothing is
// counted.

#include <chrono>
#include <cstdint>
#include <memory>

namespace Core {

class DrawingWorkBudget {
 public:
  struct Limits {
    std::uint64_t elements = std::uint64_t{1} << 22;
    std::chrono::milliseconds time = std::chrono::seconds(4);
  };

  // Opens this thread's budget; one opened while another is open joins it (and adds nothing).
  DrawingWorkBudget();
  explicit DrawingWorkBudget(const Limits& limits);
  ~DrawingWorkBudget();
  DrawingWorkBudget(const DrawingWorkBudget&) = delete;
  DrawingWorkBudget& operator=(const DrawingWorkBudget&) = delete;

  // Whether the drawing stopped at the budget.
  bool Exceeded() const;

  // For each element about to be drawn: false once the thread's budget is spent (from then on,
  // until it closes); true without an open budget.
  static bool Spend();
  // Whether the thread's open budget is spent: a drawing that parses as it draws stops reading.
  static bool IsSpent();
  // What the thread's open budget has left, for another thread that draws part of the same page
  // (the elements it may draw, the time until the same deadline); null without an open budget.
  static std::unique_ptr<Limits> Left();
  // Spends the thread's open budget: another thread drawing part of its page stopped at its own.
  static void MarkSpent();

  // What an open budget has left (drawing_work_budget.cpp).
  struct State;

 private:
  std::unique_ptr<State> own_;
};

}  // namespace Core
