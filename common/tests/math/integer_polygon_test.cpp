#include <vector>

#include <gtest/gtest.h>

#include "common/math/integer_polygon.h"

namespace integer_polygon_test {
namespace {

using Math::IntegerPoint;
using Math::IntegerPolygonContains;

struct Probe {
  IntegerPoint point;
  bool inside;
};

void ExpectProbes(const std::vector<IntegerPoint>& polygon, const std::vector<Probe>& probes) {
  for (const Probe& probe : probes) {
    EXPECT_EQ(IntegerPolygonContains(polygon, probe.point), probe.inside)
        << "(" << probe.point.x << ", " << probe.point.y << ")";
  }
}

TEST(IntegerPolygonTest, LeftAndTopEdgesInsideRightAndBottomOutside) {
  const std::vector<Probe> probes = {
      {{0, 0}, true},   {{5, 0}, true},    {{0, 5}, true},   {{9, 9}, true},   {{10, 0}, false},
      {{0, 10}, false}, {{10, 10}, false}, {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false},
  };
  ExpectProbes({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, probes);
  ExpectProbes({{0, 10}, {10, 10}, {10, 0}, {0, 0}}, probes);  // the other direction
}

TEST(IntegerPolygonTest, SlopedEdgesAndVertices) {
  // On the hypotenuse (a right-hand edge) the point is outside.
  ExpectProbes({{0, 0}, {10, 0}, {0, 10}}, {{{4, 5}, true}, {{5, 5}, false}, {{5, 4}, true}, {{0, 9}, true}});
  // A diamond: the left vertex belongs to it, the others do not.
  ExpectProbes({{5, 0}, {10, 5}, {5, 10}, {0, 5}},
               {{{0, 5}, true}, {{10, 5}, false}, {{5, 0}, false}, {{5, 10}, false}, {{5, 5}, true}});
}

TEST(IntegerPolygonTest, NonzeroWinding) {
  // The square traced twice winds twice around its inside: still inside under nonzero.
  ExpectProbes({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
               {{{5, 5}, true}, {{11, 5}, false}});
  // A bow tie: both lobes inside, though they wind in opposite senses.
  ExpectProbes({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, {{{1, 3}, true}, {{9, 3}, true}, {{5, 1}, false}});
}

TEST(IntegerPolygonTest, DegenerateAndExtremePolygons) {
  ExpectProbes({}, {{{0, 0}, false}});
  ExpectProbes({{3, 3}, {3, 3}, {3, 3}, {3, 3}}, {{{3, 3}, false}});
  ExpectProbes({{0, 0}, {10, 0}, {20, 0}}, {{{5, 0}, false}});
  const std::int32_t lo = INT32_MIN;
  const std::int32_t hi = INT32_MAX;
  ExpectProbes({{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}},
               {{{0, 0}, true}, {{lo, lo}, true}, {{hi, 0}, false}, {{hi - 1, hi - 1}, true}});
}

}  // namespace
}  // namespace integer_polygon_test
