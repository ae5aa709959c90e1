/*
 * Checks the colour arithmetic behind gradients and software spans, mostly against exact pixel
 * values. Stops are sorted into a collection, a position is turned into a blend weight between two
 * neighbouring stops, and LerpPixel mixes the packed colours with it. The remaining tests call the
 * pixel helpers directly: premultiplying and its inverse, downsampling, blend function calls,
 * shape writing, rounding mode, matrix order and opacity weights. Weights run from 1 to 256 and
 * belong to the first pixel, a convention shared by the gradient and opacity tests.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "gradients/gradient_sampler.h"
#include "graphics/gradient_stop_collection.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "pixel_test_helpers.h"
#include "pixels/pixel_helpers.h"
#include "pixels/rounding_mode_guard.h"
#include "software/sw_span_context.h"

namespace gradient_stop_test {
namespace {

using namespace Graphics;
using P = Point<float>;

// Stops are added one at a time in the order listed, so that order decides between equal
// positions.
std::shared_ptr<GradientStopCollection> Stops(std::initializer_list<std::pair<float, std::uint32_t>> stops) {
  auto collection = std::make_shared<GradientStopCollection>();
  for (const auto& stop : stops) collection->AddStop(stop.first, stop.second);
  return collection;
}

TEST(GradientStopTest, TwoColoursSampleToTheirEndsAndBlendWithWeight129InTheMiddle) {
  LinearGradient gradient(Color(0xFFFF0000u), Color(0xFF0000FFu), P(0, 0), P(1, 0));
  const GradientStopCollection& stops = *gradient.GetGradientStopCollection();
  EXPECT_EQ(stops.GetColor(0.0f), 0xFFFF0000u);
  EXPECT_EQ(stops.GetColor(1.0f), 0xFF0000FFu);
  // The weight is the first colour's share. Halfway that is 0.5 * 255 = 127.5, rounded to the even
  // 128, plus 1, giving 129; red therefore ends one step above blue, 0x80 against 0x7F.
  EXPECT_EQ(stops.GetColor(0.5f), LerpPixel(0xFFFF0000u, 0xFF0000FFu, 129));
  EXPECT_EQ(stops.GetColor(0.5f), 0xFF80007Fu);
}

TEST(GradientStopTest, BeyondTheStopsTheEndColoursContinue) {
  // Stops from 0.2 to 0.6: below the first the first colour, beyond the last the last.
  auto stops = Stops({{0.2f, 0xFF112233u}, {0.6f, 0xFF445566u}});
  EXPECT_EQ(stops->GetColor(0.0f), 0xFF112233u);
  EXPECT_EQ(stops->GetColor(0.9f), 0xFF445566u);
  EXPECT_EQ(stops->GetColor(1.0f), 0xFF445566u);
  // A collection without stops answers transparent black instead of failing.
  EXPECT_EQ(GradientStopCollection().GetColor(0.5f), 0u);
}

TEST(GradientStopTest, StopsAtOnePositionMakeAHardEdge) {
  const std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
  auto stops = Stops({{0.0f, red}, {0.5f, green}, {0.5f, blue}, {1.0f, white}});
  // Exactly on the edge the first of the equal stops wins.
  EXPECT_EQ(stops->GetColor(0.5f), green);
  // Just above the edge the blend starts at blue; just below it runs from red toward green.
  EXPECT_EQ(stops->GetColor(0.5001f), blue);
  // 0.6 lies a fifth of the way from 0.5 to 1, leaving blue 0.8 * 255 = 204, plus 1.
  EXPECT_EQ(stops->GetColor(0.6f), LerpPixel(blue, white, 205));
  // So close to green, red's share rounds to 0 and the weight is the lowest, 1.
  EXPECT_EQ(stops->GetColor(0.4999f), LerpPixel(red, green, 1));
}

// Stops given in any order, one by one or all at once, sort by position and keep the order in
// which equal positions came.
TEST(GradientStopTest, StopsGivenInAnyOrderSortAndKeepEqualPositionsInTheirOrder) {
  using Stop = GradientStopCollection::Stop;
  // The colours are plain serial numbers, which makes the order of the three stops at 0.5 visible.
  const std::vector<Stop> sorted = {{0.0f, 1u}, {0.25f, 2u}, {0.5f, 3u}, {0.5f, 4u}, {0.5f, 5u}, {1.0f, 6u}};
  const std::vector<std::vector<Stop>> orders = {
      sorted,
      {{1.0f, 6u}, {0.5f, 3u}, {0.0f, 1u}, {0.5f, 4u}, {0.25f, 2u}, {0.5f, 5u}},
      {{0.5f, 3u}, {0.5f, 4u}, {1.0f, 6u}, {0.25f, 2u}, {0.5f, 5u}, {0.0f, 1u}},
  };
  // Adding one by one and constructing from the whole list must agree, so both paths need a stable
  // order for equal positions.
  for (const auto& order : orders) {
    GradientStopCollection added;
    for (const Stop& stop : order) added.AddStop(stop.position, stop.argb);
    EXPECT_EQ(added.GetStops(), sorted);
    EXPECT_EQ(GradientStopCollection(order).GetStops(), sorted);
    EXPECT_EQ(added.GetColor(0.5f), 3u) << "the first of the equal stops";
  }
}

TEST(GradientStopTest, ConstructorsPackStopsRoundingHalvesToEvenAndKeepArrayOrder) {
  // The stop at position 1 comes first in the array and must move to the end, while the two at 0
  // keep their array order. Colours are packed as alpha, red, green, blue without premultiplying.
  const GradientStop array[] = {{1.0f, Color(0, 0, 1, 1)}, {0.0f, Color(0.5f, 0, 0, 0.5f)}, {0.0f, Color(0, 1, 0, 1)}};
  LinearGradient linear(array, 3, P(0, 0), P(0, 1));
  const auto& stops = linear.GetGradientStopCollection()->GetStops();
  ASSERT_EQ(stops.size(), 3u);
  auto it = stops.begin();
  EXPECT_EQ(it->argb, 0x80800000u);  // 127.5 rounds to the even 128
  EXPECT_EQ((++it)->argb, 0xFF00FF00u);
  EXPECT_EQ((++it)->argb, 0xFF0000FFu);

  // With a single centre and radius the start circle shrinks to radius 0 at that same centre.
  RadialGradient one(Color(0xFF000000u), Color(0xFFFFFFFFu), P(3, 4), 5.0f);
  EXPECT_EQ(one.GetStartRadius(), 0.0f);
  EXPECT_EQ(one.GetEndRadius(), 5.0f);
  EXPECT_EQ(one.GetStartPoint(), one.GetEndPoint());
  EXPECT_EQ(one.GetGradientStopCollection()->GetColor(1.0f), 0xFFFFFFFFu);
  RadialGradient two(array, 3, P(0, 0), 1.0f, P(2, 0), 4.0f);
  EXPECT_EQ(two.GetGradientStopCollection()->GetStops().size(), 3u);
  EXPECT_EQ(two.GetEndPoint(), P(2, 0));
  // Copies share the collection.
  LinearGradient copy = linear;
  // The pointers themselves are equal, so a stop added through one gradient would reach the other.
  EXPECT_EQ(copy.GetGradientStopCollection(), linear.GetGradientStopCollection());
}

TEST(PixelHelperTest, PremultiplyingAndUnpremultiplyingMayLoseOne) {
  GradientSampler sampler(Stops({{0.0f, 0x80FF0000u}, {1.0f, 0xFFFFFFFFu}}));
  EXPECT_EQ(sampler.GetPremultipliedColor(0.0f), 0x80800000u);
  EXPECT_EQ(sampler.GetPremultipliedColor(1.0f), 0xFFFFFFFFu);
  // The way back gives 0xFE where the original red was 0xFF, so unpremultiplying is not an exact
  // inverse. Expected values must come from the helper's own result, not from the ideal one.
  EXPECT_EQ(UnpremultiplyPixel(0x80800000u), 0x80FE0000u);
}

TEST(PixelHelperTest, LerpPixelTakesItsFirstPixelAtWeight256AndItsSecondAtWeight1) {
  EXPECT_EQ(LerpPixel(0x11223344u, 0xAABBCCDDu, 256), 0x11223344u);
  EXPECT_EQ(LerpPixel(0x11223344u, 0xAABBCCDDu, 1), 0xAABBCCDDu);
  // Even mixing a pixel with itself may lose one step, so the loop tries all 256 weights on full
  // channels, where a carry would be likeliest.
  for (std::uint32_t w = 1; w <= 256; ++w) {
    const std::uint32_t v = LerpPixel(0xFFFFFFFFu, 0xFFFFFFFFu, w);
    for (int shift = 0; shift < 32; shift += 8) {
      // No channel carries into its neighbour: each stays at 254 or 255.
      EXPECT_GE((v >> shift) & 0xFFu, 254u) << w;
    }
  }
}

TEST(PixelHelperTest, DownsamplingAveragesTwoByTwoBlocksAndReusesEdgePixels) {
  // 3 x 3 picture of 32-bit pixels, each channel the pixel's number times 4.
  std::uint32_t picture[9];
  // The largest value is 4 * 8 = 32, so the multiplication fills all four channels without
  // overflowing a byte.
  for (std::uint32_t i = 0; i < 9; ++i) picture[i] = (4 * i) * 0x01010101u;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture);
  std::uint32_t out[2] = {};
  auto* row = reinterpret_cast<std::uint8_t*>(out);
  DownsampleRow32(bytes, Size<int>(3, 3), 12, 0, 0, row);
  // The first block takes pixels 0, 1, 3 and 4, which hold 0, 4, 12 and 16 and average 8.
  EXPECT_EQ(out[0], ((0 + 4 + 12 + 16) / 4) * 0x01010101u);
  // The output pointer is the start of the row, and the column picks the slot within it, so this
  // result lands in out[1]. The block starts at the picture's last pixel, and the missing
  // neighbours are replaced by that pixel.
  DownsampleRow32(bytes, Size<int>(3, 3), 12, 1, 1, row);
  EXPECT_EQ(out[1], 32 * 0x01010101u);  // pixel (2, 2) four times
  const std::uint8_t single[3] = {9, 200, 255};
  std::uint8_t one[3] = {};
  // Four times 255 still gives 255, so the sum must be held in more than a byte.
  DownsampleRow24(single, Size<int>(1, 1), 3, 0, 0, one);
  EXPECT_EQ(std::vector<std::uint8_t>(one, one + 3), (std::vector<std::uint8_t>{9, 200, 255}));
  // Rounded down: 1 + 2 + 2 + 2 = 7, 7 >> 2 = 1.
  const std::uint8_t mixed[2 * 6] = {1, 0, 0, 2, 0, 0, 2, 0, 0, 2, 0, 0};
  DownsampleRow24(mixed, Size<int>(2, 2), 6, 0, 0, one);
  EXPECT_EQ(one[0], 1);
  EXPECT_EQ(PixelTest::ErrorOf([] { ThrowBadDownsampleFormat(); }), "Bad format for downsampling");
}

// Records what a blend function receives, and writes the colour bytes of the source.
std::uint32_t seenBackdrop;
std::uint32_t seenSource;
// The alpha already in the result is kept, which lets the test below see whether the caller
// disturbed it.
void RecordingBlend(const std::uint32_t* backdrop, const std::uint32_t* source, std::uint32_t* result) {
  seenBackdrop = *backdrop;
  seenSource = *source;
  *result = (*result & 0xFF000000u) | (*source & 0x00FFFFFFu);
}

TEST(PixelHelperTest, UnpremultiplyAndBlendHandsStraightCopiesToTheBlendFunction) {
  SwSpanContext context;
  context.blendFunction = RecordingBlend;
  struct Case {
    std::uint32_t pixel;
    std::uint32_t straight;
  };
  // At alpha 0x80 the value 0x40 becomes 64 * 255 / 128 = 127.5, cut to 0x7F. An opaque pixel
  // passes unchanged, and alpha 0 gives 0 whatever its colour bytes held.
  for (const Case& c :
       {Case{0x80400000u, 0x807F0000u}, Case{0xFF123456u, 0xFF123456u}, Case{0x00FF0000u, 0u}, Case{0x00000000u, 0u}}) {
    const std::uint32_t source = c.pixel;
    const std::uint32_t backdrop = 0x80800000u;
    std::uint32_t result = 0x7F000000u;
    UnpremultiplyAndBlend(context, &source, &backdrop, &result);
    EXPECT_EQ(seenSource, c.straight) << std::hex << c.pixel;
    EXPECT_EQ(seenBackdrop, 0x80FE0000u);
    // The blend function gets converted copies; the caller's premultiplied pixels must stay as
    // they were.
    EXPECT_EQ(source, c.pixel);
    EXPECT_EQ(backdrop, 0x80800000u);
    EXPECT_EQ(result >> 24, 0x7Fu);
  }
}

TEST(PixelHelperTest, ShapeFillWritesTheCoverageIntoTheSpanOnly) {
  std::uint8_t shape[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  SwSpanContext context;
  // The pointer addresses the byte of firstColumn, not of column 0, so both are set to match. The
  // end column is exclusive: columns 2 to 4 are written, and the 7s on either side show any
  // overrun.
  context.targetShape = shape + 2;
  context.firstColumn = 2;
  context.endColumn = 5;
  context.coverage = 4 * 64 - 1;
  ShapeFilleOp op;
  EXPECT_EQ(op.GetStage(), 6);
  op.Process(context);
  EXPECT_EQ(std::vector<std::uint8_t>(shape, shape + 8), (std::vector<std::uint8_t>{7, 7, 255, 255, 255, 7, 7, 7}));
  // The coverage is stored as it is, 3 as the byte 3, and replaces what the previous span wrote.
  context.coverage = 3;
  context.endColumn = 3;
  op.Process(context);
  EXPECT_EQ(shape[2], 3);
  EXPECT_EQ(shape[3], 255);
  // First and end column are now equal, which makes the span empty.
  context.endColumn = 2;
  op.Process(context);
  EXPECT_EQ(shape[2], 3);
}

TEST(PixelHelperTest, RoundingModeGuardTruncatesForItsScopeOnly) {
  const int before = std::fegetround();
  {
    // The inner block matters: the guard restores the previous mode when it is destroyed, which
    // has to happen before the final check.
    RoundingModeGuard guard;
    EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  }
  EXPECT_EQ(std::fegetround(), before);
}

TEST(PixelHelperTest, MatrixMultiplyLeftAppliesTheRightOperandFirst) {
  Matrix m(1, 0, 0, 1, 5, 0);  // translate by 5
  // The second argument is changed in place. (1, 1) moves to (6, 1) and is then scaled to (12, 2);
  // the other order would give (7, 2).
  Matrix::MultiplyLeft(Matrix(2, 0, 0, 2, 0, 0), m);  // then scale by 2
  EXPECT_EQ(m.TransformPoint(P(1, 1)), P(12, 2));
}

TEST(PixelHelperTest, OpacityWeightsRunFrom1To256) {
  EXPECT_EQ(OpacityWeight(1.0f), 256u);
  EXPECT_EQ(OpacityWeight(0.0f), 1u);
  EXPECT_EQ(OpacityWeight(0.5f), 129u);  // 127.5 to the even 128
  // Opacities outside 0 to 1 are clamped before scaling, which keeps the weight within the range
  // LerpPixel is tested with.
  EXPECT_EQ(OpacityWeight(7.0f), 256u);
  EXPECT_EQ(OpacityWeight(-1.0f), 1u);
}

}  // namespace
}  // namespace gradient_stop_test
