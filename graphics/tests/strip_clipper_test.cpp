#include "geometry/strip_clipper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "recording_sink.h"

namespace strip_clipper_test {
namespace {

using Graphics::StripClipper;
using GraphicsTest::RecordingSink;
using Commands = std::vector<std::string>;
using P = Graphics::Point<float>;

// Sends one closed figure through a clipper on `axis` with the strip [min, max].
Commands Clip(int axis, float min, float max, const std::vector<P>& figure, bool close = true) {
  auto target = std::make_shared<RecordingSink>();
  StripClipper clipper(axis, min, max, 0.25f, target);
  clipper.BeginFigure(figure[0]);
  for (std::size_t i = 1; i < figure.size(); ++i) clipper.LineTo(figure[i]);
  if (close) {
    clipper.EndFigureClose();
  } else {
    clipper.EndFigure();
  }
  return target->commands;
}

TEST(StripClipperTest, FiguresInsideThePassUnchanged) {
  const Commands expected = {"B 0 0", "L 10 0", "L 10 10", "L 0 10", "Z"};
  EXPECT_EQ(Clip(0, -20, 20, {P(0, 0), P(10, 0), P(10, 10), P(0, 10)}), expected);
  // Open figures are closed; points on the bounds count as inside; repeated points are dropped.
  EXPECT_EQ(Clip(1, 0, 10, {P(0, 0), P(10, 0), P(10, 0), P(10, 10), P(0, 10)}, false), expected);
}

TEST(StripClipperTest, FiguresOutsideLeaveOnlyTheirEnd) {
  EXPECT_EQ(Clip(0, -5, 5, {P(10, 0), P(20, 0), P(20, 10)}), Commands{"Z"});
  EXPECT_EQ(Clip(1, -5, 5, {P(0, -10), P(20, -30), P(20, -10)}), Commands{"Z"});
}

TEST(StripClipperTest, LeavingAndReturningThroughOneBoundRunsAlongIt) {
  EXPECT_EQ(Clip(0, -100, 10, {P(0, 0), P(20, 0), P(20, 10), P(0, 10)}),
            (Commands{"B 0 0", "L 10 0", "L 10 10", "L 0 10", "Z"}));
  // Starting outside: the first point passed on is where the figure enters.
  EXPECT_EQ(Clip(1, 0, 100, {P(0, -10), P(10, 10), P(-10, 10)}),
            (Commands{"B 5 0", "L 10 10", "L -10 10", "L -5 0", "Z"}));
}

TEST(StripClipperTest, SegmentsAcrossTheWholeStripKeepTheirPart) {
  // From left of the strip straight to right of it and back: both crossings of each such
  // segment are kept, so the area inside the strip survives.
  EXPECT_EQ(Clip(0, 0, 10, {P(-10, 0), P(20, 3), P(-10, 6)}), (Commands{"B 0 1", "L 10 2", "L 10 4", "L 0 5", "Z"}));
}

TEST(StripClipperTest, BoundsAreSwappedAndCurvesFlattened) {
  auto target = std::make_shared<RecordingSink>();
  StripClipper clipper(0, 10, -10, 0.01f, target);
  clipper.SetFillRule(Graphics::FillRule::EvenOdd);
  clipper.BeginFigure(P(-20, 0));
  clipper.CurveTo(P(-20, 20), P(20, 20), P(20, 0));
  clipper.EndFigure();
  const Commands& commands = target->commands;
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(commands[0], "R 1");
  EXPECT_EQ(commands[1].substr(0, 5), "B -10");
  EXPECT_EQ(commands[commands.size() - 2], "L -10 0");
  EXPECT_EQ(commands.back(), "Z");
  for (const std::string& c : commands) EXPECT_EQ(c.find('C'), std::string::npos);
}

}  // namespace
}  // namespace strip_clipper_test
