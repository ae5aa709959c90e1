/*
 * Checks when Geometry::Combine answers by itself and when it hands the operands to the boolean
 * engine. The fixture installs a factory whose engine only logs what it receives, and the tests
 * compare two records: the commands that reach the output sink directly, and those that reach the
 * engine through BooleanLog. Empty operands and operands with separate bounds are settled without
 * the engine, except where both must be sent and their fill rules differ. The log is shared static
 * state, so SetUp renews it and TearDown puts the former factory back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "geometry/boolean_factory.h"
#include "graphics/geometry.h"
#include "recording_sink.h"

namespace combine_test {
namespace {

using Graphics::CombineMode;
using Graphics::FillRule;
using Graphics::Geometry;
using Graphics::Matrix;
using Graphics::Rect;
using GraphicsTest::RecordingSink;
using Commands = std::vector<std::string>;

std::shared_ptr<Geometry> Box(float l, float t, float r, float b, FillRule::Enum rule = FillRule::NonZero) {
  auto g = Graphics::NewShared<Geometry>();
  g->SetFillRule(rule);
  g->Rectangle(Rect<float>(l, t, r, b));
  return g;
}

// The commands a recording sink holds after Box is sent to it: the rule, the start corner, three
// lines and a close, with the fourth side left to the close. Box (0, 0, 2, 2) gives R 0, B 0 0, L
// 2 0, L 2 2, L 0 2, Z. Corners are integers so that the text matches exactly.
Commands BoxCommands(int l, int t, int r, int b, int rule = 0) {
  auto text = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
  return {"R " + std::to_string(rule), "B " + text(l, t), "L " + text(r, t), "L " + text(r, b), "L " + text(l, b), "Z"};
}

// The first list is taken by value and extended, so the caller's list stays as it was.
Commands Join(Commands a, const Commands& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Stands in for the boolean engine: writes down the calls and the tolerance and mode it was built
// with, so the tests can see when and how Combine reaches it.
struct BooleanLog {
  // Static, because the factory lambda captures nothing and the engines it makes carry no state;
  // both reach the log by name.
  static inline std::shared_ptr<RecordingSink> calls;
  static inline float tolerance = 0;
  // -1 means that no engine has been asked for; a test that checks this twice must set it back in
  // between.
  static inline int mode = -1;
};

class RecordingBoolean : public Graphics::TessellationSink {
 public:
  void SetFillRule(FillRule::Enum rule) override { BooleanLog::calls->SetFillRule(rule); }
  void BeginFigure(const Graphics::Point<float>& p) override { BooleanLog::calls->BeginFigure(p); }
  void EndFigure() override { BooleanLog::calls->EndFigure(); }
  void EndFigureClose() override { BooleanLog::calls->EndFigureClose(); }
  void LineTo(const Graphics::Point<float>& p) override { BooleanLog::calls->LineTo(p); }
  void CurveTo(const Graphics::Point<float>& a, const Graphics::Point<float>& b,
               const Graphics::Point<float>& c) override {
    BooleanLog::calls->CurveTo(a, b, c);
  }
  // The brackets are logged as commands too, so the tests can tell where one operand ends and the
  // next begins.
  void BeginGeometry() override { BooleanLog::calls->commands.push_back("BeginGeometry"); }
  void EndGeometry() override { BooleanLog::calls->commands.push_back("EndGeometry"); }
};

class CombineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BooleanLog::calls = std::make_shared<RecordingSink>();
    BooleanLog::mode = -1;
    // The factory is global to the process, so the one it replaces is kept for TearDown. The
    // output sink it receives is dropped: when the engine is used, it writes nothing to the
    // result.
    previous_ = Graphics::SetBooleanFactory(
        [](float tolerance, CombineMode::Enum mode, std::shared_ptr<Graphics::GeometrySink>) {
          BooleanLog::tolerance = tolerance;
          BooleanLog::mode = mode;
          return std::shared_ptr<Graphics::TessellationSink>(std::make_shared<RecordingBoolean>());
        });
  }
  void TearDown() override { Graphics::SetBooleanFactory(previous_); }

  // Returns what reached the output sink. The matrix applies to b alone, and the tolerance is a
  // fixed 0.25, which the last test looks for in the log.
  Commands Combine(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b, CombineMode::Enum mode,
                   const Matrix& m = Matrix()) {
    auto sink = std::make_shared<RecordingSink>();
    a->Combine(b, m, mode, 0.25f, sink);
    return sink->commands;
  }

 private:
  Graphics::BooleanFactory previous_ = nullptr;
};

// With one side empty, the mode alone decides whether the other side is sent whole or nothing is.
// Exclude keeps this operand and ReverseExclude the other, so they mirror each other in the table.
TEST_F(CombineTest, EmptyOperands) {
  auto box = Box(0, 0, 2, 2);
  auto empty = Graphics::NewShared<Geometry>();
  // Moves the other operand 10 to the right, so the box comes out at x 10 to 12 when it is the
  // argument and stays at 0 to 2 when Combine is called on it.
  const Matrix shift(1, 0, 0, 1, 10, 0);
  struct Case {
    CombineMode::Enum mode;
    Commands withEmptyOther;
    Commands withEmptyThis;
  };
  const Case cases[] = {
      {CombineMode::Intersect, {}, {}},
      {CombineMode::Union, BoxCommands(0, 0, 2, 2), BoxCommands(10, 0, 12, 2)},
      {CombineMode::Xor, BoxCommands(0, 0, 2, 2), BoxCommands(10, 0, 12, 2)},
      {CombineMode::Exclude, BoxCommands(0, 0, 2, 2), {}},
      {CombineMode::ReverseExclude, {}, BoxCommands(10, 0, 12, 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Combine(box, empty, c.mode, shift), c.withEmptyOther) << c.mode;
    // A null other operand must give the same result as an empty one, in each mode.
    EXPECT_EQ(Combine(box, nullptr, c.mode, shift), c.withEmptyOther) << c.mode;
    EXPECT_EQ(Combine(empty, box, c.mode, shift), c.withEmptyThis) << c.mode;
  }
  EXPECT_EQ(BooleanLog::mode, -1) << "no operand to combine, no sweep";
  // Two overlapping boxes with a null sink: the call only has to return, as there is nowhere to
  // read a result from.
  box->Combine(box, Matrix(), CombineMode::Union, 0.25f, nullptr);
}

TEST_F(CombineTest, OperandsApartAreSentSideBySide) {
  auto a = Box(0, 0, 10, 10);
  auto b = Box(20, 0, 30, 10);
  // Shifts b from y 0..10 to -5..5. The expected boxes use the shifted corners, so a result sent
  // without the matrix would fail.
  const Matrix up(1, 0, 0, 1, 0, -5);
  const Commands both = Join(BoxCommands(0, 0, 10, 10), BoxCommands(20, -5, 30, 5));
  EXPECT_EQ(Combine(a, b, CombineMode::Union, up), both);
  EXPECT_EQ(Combine(a, b, CombineMode::Xor, up), both);
  EXPECT_EQ(Combine(a, b, CombineMode::Exclude, up), BoxCommands(0, 0, 10, 10));
  EXPECT_EQ(Combine(a, b, CombineMode::ReverseExclude, up), BoxCommands(20, -5, 30, 5));
  EXPECT_EQ(Combine(a, b, CombineMode::Intersect, up), Commands{});
  EXPECT_EQ(BooleanLog::mode, -1);
}

TEST_F(CombineTest, TouchingBoundsCountAsApart) {
  // The right edge of a and the left edge of b are both x = 10. They share no area, so Exclude
  // returns a whole and Intersect nothing.
  auto a = Box(0, 0, 10, 10);
  auto b = Box(10, 0, 20, 10);
  EXPECT_EQ(Combine(a, b, CombineMode::Exclude), BoxCommands(0, 0, 10, 10));
  EXPECT_EQ(Combine(a, b, CombineMode::Intersect), Commands{});
  EXPECT_EQ(BooleanLog::mode, -1);
}

TEST_F(CombineTest, OperandsApartWithDifferentFillRulesKeepTheirRulesThroughTheSweep) {
  // Sent side by side, both operands would be filled with the second one's rule.
  auto a = Box(0, 0, 10, 10, FillRule::EvenOdd);
  auto b = Box(20, 0, 30, 10, FillRule::NonZero);
  // The returned commands are ignored, since the logging engine produces none; what matters is
  // that each operand reached it with its own rule, 1 for even-odd and 0 for non-zero.
  Combine(a, b, CombineMode::Union);
  EXPECT_EQ(BooleanLog::mode, CombineMode::Union);
  EXPECT_EQ(BooleanLog::calls->commands,
            Join(Join({"BeginGeometry"}, BoxCommands(0, 0, 10, 10, 1)),
                 Join(Join({"EndGeometry", "BeginGeometry"}, BoxCommands(20, 0, 30, 10, 0)), {"EndGeometry"})));

  // Modes that send one operand only need no sweep.
  BooleanLog::mode = -1;
  EXPECT_EQ(Combine(a, b, CombineMode::Exclude), BoxCommands(0, 0, 10, 10, 1));
  EXPECT_EQ(BooleanLog::mode, -1);
}

TEST_F(CombineTest, OverlappingOperandsGoThroughTheSweepWithTheOtherTransformed) {
  auto a = Box(0, 0, 10, 10);
  auto b = Box(0, 0, 10, 10);
  // The operands are equal until the matrix moves b by (5, 5), so the overlap is 5..10 on both
  // axes and the engine must see b at (5, 5, 15, 15).
  Combine(a, b, CombineMode::Xor, Matrix(1, 0, 0, 1, 5, 5));
  EXPECT_EQ(BooleanLog::mode, CombineMode::Xor);
  EXPECT_EQ(BooleanLog::tolerance, 0.25f);
  EXPECT_EQ(BooleanLog::calls->commands,
            Join(Join({"BeginGeometry"}, BoxCommands(0, 0, 10, 10)),
                 Join(Join({"EndGeometry", "BeginGeometry"}, BoxCommands(5, 5, 15, 15)), {"EndGeometry"})));
}

}  // namespace
}  // namespace combine_test
