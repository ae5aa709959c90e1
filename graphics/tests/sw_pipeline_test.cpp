// The software compositing pipeline and its span operations on small hand-made spans.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "geometry/coverage_buffer.h"
#include "graphics/blend_mode.h"
#include "graphics/exception.h"
#include "software/sw_blend_functions.h"
#include "software/sw_operations.h"
#include "software/sw_pipe_line.h"

namespace sw_pipeline_test {
namespace {

using namespace Graphics;

class ConstantSource : public SwColorSource {
 public:
  explicit ConstantSource(std::uint32_t pixel) : pixel_(pixel) {}
  void GetSpan(int x0, int x1, int, std::uint32_t* out) override {
    std::fill(out, out + (x1 > x0 ? x1 - x0 : 0), pixel_);
  }

 private:
  std::uint32_t pixel_;
};

std::shared_ptr<SysMemBitmap> ZeroPlane(int width, int height) {
  auto plane = NewShared<SysMemBitmap>(Size<int>(width, height), PixelFormat::Alpha8, 96.0f, 96.0f);
  const LockedData data = plane->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < height; ++y) std::fill_n(data.data + y * data.stride, width, std::uint8_t{0});
  plane->Unlock();
  return plane;
}

std::vector<std::uint8_t> Row(BitmapBase& plane, int y) {
  const LockedData data = plane.Lock(nullptr, LockMode::Read);
  std::vector<std::uint8_t> row(data.data + y * data.stride, data.data + y * data.stride + plane.GetSize().width);
  plane.Unlock();
  return row;
}

// Sample columns x0 .. x1 - 1 of `rows` sample rows.
std::shared_ptr<CoverageBuffer> Coverage(std::int32_t x0, std::int32_t x1, int rows) {
  auto buffer = std::make_shared<CoverageBuffer>();
  for (int i = 0; i < rows; ++i) buffer->AddSpan(x0, x1);
  return buffer;
}

TEST(SwPipeLineTest, CoverageRowsBecomeSpansOfCoverageBytes) {
  auto plane = ZeroPlane(6, 3);
  auto pipeline = NewShared<SwPipeLine>(nullptr, Rect<int>(10, 10, 16, 13));
  pipeline->AddTargetShape(plane);
  pipeline->AddShapeFill();
  // A full pixel gives 255, one sample of 64 gives 3.
  pipeline->AddCoverageRow(0, Coverage(8, 16, 8));
  pipeline->AddCoverageRow(0, Coverage(24, 25, 1));
  // A run starting left of 0 is cut at 0; one ending at or left of 0 gives nothing; one
  // reaching past the width is cut there.
  pipeline->AddCoverageRow(1, Coverage(-16, 8, 8));
  pipeline->AddCoverageRow(1, Coverage(32, 80, 8));
  pipeline->AddCoverageRow(2, Coverage(-16, 0, 8));
  // Rows outside the pipeline are ignored.
  pipeline->AddCoverageRow(-1, Coverage(0, 48, 8));
  pipeline->AddCoverageRow(3, Coverage(0, 48, 8));
  EXPECT_EQ(Row(*plane, 0), (std::vector<std::uint8_t>{0, 255, 0, 3, 0, 0}));
  EXPECT_EQ(Row(*plane, 1), (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 255}));
  EXPECT_EQ(Row(*plane, 2), (std::vector<std::uint8_t>(6, 0)));
}

TEST(SwPipeLineTest, PipelineWithoutGeometryDrawsNothing) {
  auto plane = ZeroPlane(2, 2);
  auto pipeline = NewShared<SwPipeLine>(nullptr, Rect<int>(0, 0, 2, 2));
  pipeline->AddTargetShape(plane);
  pipeline->AddShapeFill();
  pipeline->Run();
  EXPECT_EQ(Row(*plane, 0), (std::vector<std::uint8_t>{0, 0}));
}

SwSpanContext SpanOf(std::vector<std::uint8_t>& shape, std::vector<std::uint32_t>& colour,
                     std::vector<std::uint32_t>& target) {
  SwSpanContext context;
  context.blendFunction = GetSwBlendFunction(0);
  context.shapeBuffer = shape.data();
  context.colorBuffer = colour.data();
  context.targetColor = target.data();
  context.previousColor = target.data();
  context.firstColumn = 0;
  context.endColumn = static_cast<int>(shape.size());
  return context;
}

TEST(SwOperationsTest, NormalCompositeScalarAndFourWideAgree) {
  std::mt19937 random(7);
  for (int n : {1, 2, 3, 4, 5, 7, 8, 13}) {
    std::vector<std::uint8_t> shape(static_cast<std::size_t>(n));
    std::vector<std::uint32_t> colour(shape.size());
    std::vector<std::uint32_t> target(shape.size());
    for (int k = 0; k < n; ++k) {
      shape[k] = static_cast<std::uint8_t>(k % 3 == 0 ? 0 : random() % 256);
      const std::uint32_t a = random() % 256;
      const std::uint32_t c = a ? random() % (a + 1) : 0;
      colour[k] = a << 24 | c << 16 | (c / 2) << 8 | c / 3;
      const std::uint32_t ta = random() % 256;
      target[k] = ta << 24 | (ta / 2) << 16 | ta << 8 | (ta / 5);
    }
    std::vector<std::uint32_t> scalar = target;
    std::vector<std::uint32_t> wide = target;
    SwSpanContext a = SpanOf(shape, colour, scalar);
    SwBasicCompositeNormalOp().Process(a);
    SwSpanContext b = SpanOf(shape, colour, wide);
    SwBasicCompositeNormalSSE2Op().Process(b);
    EXPECT_EQ(scalar, wide) << n;
  }
}

// Colour bytes above their alpha (alpha-0 colours add) overflow their byte; the four-wide
// composite carries into the next channel as the scalar one does. Each case is one pixel placed
// in every lane of an eight-pixel span.
TEST(SwOperationsTest, NormalCompositeFourWideCarriesAsScalar) {
  struct Case {
    std::uint8_t shape;
    std::uint32_t colour;
    std::uint32_t target;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {255, 0x00000010u, 0xFF0000FFu, 0xFF00010Fu},  // blue carries into green
      {255, 0x00010000u, 0xFFFF0000u, 0x00000000u},  // red carries into alpha, which wraps
      {255, 0x00FFFFFFu, 0xFFFFFFFFu, 0x00FFFFFEu},  // every channel carries
      {255, 0x80FF0000u, 0xFFFF0000u, 0x007E0000u},  // red above alpha carries into alpha
      {128, 0x00FFFFFFu, 0x80808080u, 0x81010100u},  // partial coverage, alpha 0
      {0, 0x00FFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},  // no coverage leaves the target
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> shape(8, c.shape);
    std::vector<std::uint32_t> colour(8, c.colour);
    std::vector<std::uint32_t> scalar(8, c.target);
    std::vector<std::uint32_t> wide(8, c.target);
    SwSpanContext a = SpanOf(shape, colour, scalar);
    SwBasicCompositeNormalOp().Process(a);
    SwSpanContext b = SpanOf(shape, colour, wide);
    SwBasicCompositeNormalSSE2Op().Process(b);
    EXPECT_EQ(scalar, std::vector<std::uint32_t>(8, c.expected)) << std::hex << c.colour << " over " << c.target;
    EXPECT_EQ(wide, scalar) << std::hex << c.colour << " over " << c.target;
  }
  // Any bytes at all, spans of every length up to two vectors and a tail.
  std::mt19937 random(11);
  for (int n = 1; n <= 11; ++n) {
    for (int round = 0; round < 200; ++round) {
      std::vector<std::uint8_t> shape(static_cast<std::size_t>(n));
      std::vector<std::uint32_t> colour(shape.size()), scalar(shape.size());
      for (int k = 0; k < n; ++k) {
        shape[k] = static_cast<std::uint8_t>(random() % 4 == 0 ? 255 : random());
        colour[k] = static_cast<std::uint32_t>(random());
        scalar[k] = static_cast<std::uint32_t>(random());
      }
      std::vector<std::uint32_t> wide = scalar;
      SwSpanContext a = SpanOf(shape, colour, scalar);
      SwBasicCompositeNormalOp().Process(a);
      SwSpanContext b = SpanOf(shape, colour, wide);
      SwBasicCompositeNormalSSE2Op().Process(b);
      ASSERT_EQ(scalar, wide) << "length " << n << " round " << round;
    }
  }
}

TEST(SwOperationsTest, NormalCompositeHandValues) {
  std::vector<std::uint8_t> shape{255, 0, 255, 127};
  // Opaque red replaces, coverage 0 leaves, alpha 0 with colour adds, half coverage blends.
  std::vector<std::uint32_t> colour{0xFFFF0000u, 0xFFFF0000u, 0x00000010u, 0xFFFF0000u};
  std::vector<std::uint32_t> target{0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  SwSpanContext context = SpanOf(shape, colour, target);
  SwBasicCompositeNormalOp().Process(context);
  // Coverage 127: c = 0xFFFF0000 * 128 >> 8 = 0x7F7F0000; t = 0xFF0000FF * (256 - 127) >> 8 =
  // 0x80000080; sum 0xFF7F0080.
  EXPECT_EQ(target, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0xFF00010Fu, 0xFF7F0080u}));
}

TEST(SwOperationsTest, SoftMaskTypes) {
  // Sample 0x80402010: alpha 128, luminosity (green 32 * 151 + red 64 * 77 + blue 16 * 28) >> 8 = 39.
  auto source = std::make_shared<ConstantSource>(0x80402010u);
  struct Case {
    SoftMaskType::Enum type;
    std::uint32_t value;
  };
  for (const Case& c : {Case{SoftMaskType::Alpha, 128}, Case{SoftMaskType::InverseAlpha, 127},
                        Case{SoftMaskType::Luminosity, 39}, Case{SoftMaskType::InverseLuminosity, 216}}) {
    std::vector<std::uint8_t> shape{200, 0};
    std::vector<std::uint32_t> colour(2), target(2);
    SwSpanContext context = SpanOf(shape, colour, target);
    SwSoftShapeMaskOp(SwSoftMask{source, c.type}).Process(context);
    EXPECT_EQ(shape[0], 200 * (c.value + 1) >> 8) << c.type;
    EXPECT_EQ(shape[1], 0);
  }
  try {
    SwSoftShapeMaskOp op(SwSoftMask{source, static_cast<SoftMaskType::Enum>(4)});
    FAIL() << "type 4 accepted";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Unsupported soft mask type.");
  }
}

TEST(SwBlendFunctionsTest, CornerCases) {
  auto blend = [](int mode, std::uint32_t backdrop, std::uint32_t source) {
    std::uint32_t result = 0xAB000000u;
    GetSwBlendFunction(mode)(&backdrop, &source, &result);
    return result;
  };
  EXPECT_EQ(blend(BlendMode::ColorDodge, 0x000000u, 0xFFFFFFu), 0xABFFFFFFu);
  EXPECT_EQ(blend(BlendMode::ColorBurn, 0xFFFFFFu, 0x000000u), 0xAB000000u);
  EXPECT_EQ(blend(BlendMode::Multiply, 0x123456u, 0xFFFFFFu), 0xAB123456u);
  EXPECT_EQ(blend(BlendMode::Screen, 0x123456u, 0x000000u), 0xAB123456u);
  EXPECT_EQ(blend(16, 0x123456u, 0x654321u), 0xAB654321u);
  EXPECT_EQ(blend(-1, 0x123456u, 0x654321u), 0xAB654321u);
  // A grey source under Hue takes the backdrop's luminosity: 0.3 * 200 + 0.59 * 100 + 0.11 * 50
  // = 124.5 of 255, rounded half to even: 124.
  EXPECT_EQ(blend(BlendMode::Hue, 0xC86432u, 0x808080u), 0xAB7C7C7Cu);
  // SoftLight switches formula between 127 and 128.
  EXPECT_EQ(blend(BlendMode::SoftLight, 0x404040u, 0x7F7F7Fu) & 0xFF, 64u - (1u * 191 * 64 / 65025));
  EXPECT_EQ(blend(BlendMode::SoftLight, 0x404040u, 0x808080u) & 0xFF, 64u);
}

}  // namespace
}  // namespace sw_pipeline_test
