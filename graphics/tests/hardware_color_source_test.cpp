// Colour sources of brushes on the device: every brush kind drawn on the device and by the software
// back end, the textures that bitmaps and gradients become, the bitmap cache's uploads, and brushes
// too large for a texture drawn by the software back end over the filled area.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "gles/d3d9_bitmap_cache.h"
#include "gles/d3d9_draw_state.h"
#include "gles/d3d9_gradient_texture.h"
#include "gles/d3d9_render_texture.h"
#include "gles/render_brush_to_texture.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/pattern_brush.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/tri_mesh_gradient.h"
#include "hardware_draw_helpers.h"
#include "hardware_fixture.h"
#include "pixel_test_helpers.h"

namespace hardware_color_source_test {
namespace {

using namespace Graphics;
using GraphicsTest::Channel;
using GraphicsTest::HardwareTest;

constexpr int kSize = 256;
const Rect<float> kArea(0.0f, 0.0f, kSize, kSize);

std::uint32_t Pack(const Color& c) {
  const auto byte = [](float v) {
    return static_cast<std::uint32_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
  };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// An opaque-ish test image whose neighbouring pixels differ strongly, so that a sample read from the
// wrong texel shows.
std::shared_ptr<Bitmap> Checkered(PixelFormat::Enum format, int width, int height) {
  return PixelTest::MakeBitmap(format, width, height, [](int x, int y) {
    const std::uint32_t r = static_cast<std::uint32_t>((x * 53 + y * 17) % 256);
    const std::uint32_t g = static_cast<std::uint32_t>((x * 29 + y * 71) % 256);
    const std::uint32_t b = static_cast<std::uint32_t>(((x ^ y) * 37) % 256);
    return 0xFF000000u | r << 16 | g << 8 | b;
  });
}

std::shared_ptr<Brush> BitmapBrushOf(std::shared_ptr<BitmapSource> bitmap, ExtendMode::Enum extend,
                                     InterpolationMode::Enum mode, const Matrix& transform) {
  auto brush = NewShared<BitmapBrush>(std::move(bitmap));
  brush->SetExtendModeX(extend);
  brush->SetExtendModeY(extend);
  brush->SetInterpolationMode(mode);
  brush->SetTransform(transform);
  return brush;
}

std::shared_ptr<Brush> GradientBrushOf(std::shared_ptr<Gradient> gradient, float opacity = 1.0f) {
  auto brush = NewShared<GradientBrush>(std::move(gradient));
  brush->SetOpacity(opacity);
  return brush;
}

template <typename G>
std::shared_ptr<G> Extended(std::shared_ptr<G> gradient, bool start, bool end) {
  gradient->SetExtendStart(start);
  gradient->SetExtendEnd(end);
  return gradient;
}

Matrix RotatedScaled(float degrees, float scale, float dx, float dy) {
  const float r = degrees * 3.14159265f / 180.0f;
  return Matrix(scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r), dx, dy);
}

std::vector<std::uint32_t> DrawInSoftware(const std::shared_ptr<Brush>& brush) {
  auto bitmap = NewShared<Bitmap>(Size<int>(kSize, kSize), PixelFormat::PARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0u);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.FillRectangle(kArea, brush);
  target.EndPaint();
  std::vector<std::uint32_t> pixels(kSize * kSize);
  bitmap->CopyToMemory(nullptr, pixels.data(), kSize * 4, kSize * 4);
  return pixels;
}

struct Difference {
  int worst = 0;
  int beyond = 0;  // pixels with a channel off by more than the tolerance
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance) {
  Difference d;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
      worst = std::max(worst, std::abs(Channel(a[i], shift) - Channel(b[i], shift)));
    d.worst = std::max(d.worst, worst);
    if (worst > tolerance) ++d.beyond;
  }
  return d;
}

class UnknownGradient : public Gradient {
 public:
  Type::Enum GetType() const override { return static_cast<Type::Enum>(7); }
};

class HardwareColorSourceTest : public HardwareTest {
 protected:
  void SetUp() override {
    HardwareTest::SetUp();
    if (device_) shaders_ = std::make_shared<D3D9ShaderCache>(device_);
  }
  void TearDown() override {
    shaders_.reset();
    HardwareTest::TearDown();
  }

  std::shared_ptr<D3D9ColorSource> SourceOf(const std::shared_ptr<Brush>& brush, const Rect<float>& area = kArea) {
    return D3D9ColorSource::FromBrush(device_, brush, Matrix(), area, shaders_);
  }

  // Fills the target with the brush as a sub target would: one strip over the whole target, the
  // colour multiplier in the vertex colours, the source placed from vertex positions (pixel centres
  // on integers) through render-target pixels. Empty when the brush gave no source.
  std::vector<std::uint32_t> DrawOnDevice(const std::shared_ptr<Brush>& brush, int size = kSize) {
    const auto source = SourceOf(brush, Rect<float>(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)));
    if (!source) return {};
    auto target = NewShared<D3D9RenderTexture>(Size<int>(size, size), PixelFormat::PARGB32, 96.0f, 96.0f, device_);
    Draw(*source, target);
    std::lock_guard<D3D9Device> guard(*device_);
    return GraphicsTest::ReadBack(*device_, target->GetD3DTexture());
  }

  void Draw(const D3D9ColorSource& source, const std::shared_ptr<D3D9RenderTexture>& target) {
    const Size<int> size = target->GetSize();
    D3D9DrawState state(device_, shaders_);
    state.SetTargetInputs(D3D9TargetInputs());
    state.SetPositionTransform(GraphicsTest::VertexToDevice(size.width, size.height));
    state.AddColorSource(source, Matrix(1.0f, 0.0f, 0.0f, 1.0f, 0.5f, 0.5f));
    auto vertices = std::make_shared<D3D9VertexBuffer>(device_);
    const std::uint32_t color = Pack(source.color);
    const float right = static_cast<float>(size.width) - 0.5f;
    const float bottom = static_cast<float>(size.height) - 0.5f;
    vertices->GetPending() = {
        {-0.5f, -0.5f, color}, {right, -0.5f, color}, {-0.5f, bottom, color}, {right, bottom, color}};
    state.SetTarget(target);
    state.SetVertices(vertices);
    state.Execute();
  }

  std::shared_ptr<D3D9ShaderCache> shaders_;
};

TEST_F(HardwareColorSourceTest, EveryBrushKindDrawnOnTheDeviceMatchesTheSoftwareBackEnd) {
  const auto opaque = Checkered(PixelFormat::PARGB32, 37, 23);
  const auto straight = PixelTest::MakeBitmap(PixelFormat::ARGB32, 19, 13, [](int x, int y) {
    return static_cast<std::uint32_t>((x * 13 + y * 7) % 256) << 24 | static_cast<std::uint32_t>(x * 11 % 256) << 16 |
           static_cast<std::uint32_t>(y * 19 % 256) << 8 | 0x40u;
  });
  const Matrix turned = RotatedScaled(27.0f, 3.7f, 101.3f, -20.6f);
  const Matrix enlarged(4.3f, 0.0f, 0.0f, 5.1f, 0.0f, 0.0f);
  const GradientStop hardStops[] = {
      {0.0f, Color(0xFFFF0000u)}, {0.5f, Color(0xFF00FF00u)}, {0.5f, Color(0xFF0000FFu)}, {1.0f, Color(0x80FFFF00u)}};
  const GradientStop softStops[] = {{0.0f, Color(0xFFFF0000u)}, {0.4f, Color(0xC000FF80u)}, {1.0f, Color(0xFF2040FFu)}};
  const Vertex mesh[] = {{Point<float>(-20.0f, -20.0f), Color(0xFFFF0000u)},
                         {Point<float>(280.0f, -10.0f), Color(0xFF00FF00u)},
                         {Point<float>(-15.0f, 275.0f), Color(0xFF0000FFu)},
                         {Point<float>(290.0f, 285.0f), Color(0xFFFFFFFFu)}};
  const Vertex translucentMesh[] = {{Point<float>(-20.0f, -20.0f), Color(0x40FF0000u)},
                                    {Point<float>(280.0f, -10.0f), Color(0xFF00FF00u)},
                                    {Point<float>(-15.0f, 275.0f), Color(0x200000FFu)},
                                    {Point<float>(290.0f, 285.0f), Color(0xC0FFFFFFu)}};
  // Palette entries with their own alpha, and grey levels.
  std::uint32_t entries[256];
  for (std::uint32_t i = 0; i < 256; ++i) entries[i] = (i * 97 % 256) << 24 | (i * 41 % 256) << 16 | i << 8 | 0x80u;
  auto indexed = PixelTest::MakeBitmap(
      PixelFormat::Indexed8, 21, 17, [](int x, int y) { return static_cast<std::uint32_t>((x * 31 + y * 11) % 256); });
  indexed->SetPalette(NewShared<Palette>(entries, 256u));
  const auto gray = PixelTest::MakeBitmap(
      PixelFormat::Gray8, 15, 9, [](int x, int y) { return static_cast<std::uint32_t>((x * 67 + y * 23) % 256); });
  auto solid = NewShared<SolidBrush>(Color(1.0f, 0.5f, 0.25f, 0.8f));
  solid->SetOpacity(0.6f);

  struct Case {
    const char* what;
    std::shared_ptr<Brush> brush;
    int tolerance;
  };
  const Case cases[] = {
      {"solid colour with opacity", solid, 2},
      {"bitmap, clamp, bilinear, turned", BitmapBrushOf(opaque, ExtendMode::Clamp, InterpolationMode::Linear, turned),
       4},
      {"bitmap, repeat, bilinear, turned", BitmapBrushOf(opaque, ExtendMode::Repeat, InterpolationMode::Linear, turned),
       4},
      // Mirroring on the positive side only: before the origin the software back end reflects
      // about the first pixel's centre, the device about its edge.
      {"bitmap, mirror, bilinear, enlarged",
       BitmapBrushOf(opaque, ExtendMode::Mirror, InterpolationMode::Linear, enlarged), 4},
      {"bitmap, repeat, nearest, turned",
       BitmapBrushOf(opaque, ExtendMode::Repeat, InterpolationMode::NearestNeighbor, turned), 4},
      {"bitmap, clamp, high quality, turned",
       BitmapBrushOf(opaque, ExtendMode::Clamp, InterpolationMode::HighQuality, turned), 4},
      {"straight bitmap, repeat, bilinear, turned",
       BitmapBrushOf(straight, ExtendMode::Repeat, InterpolationMode::Linear, turned), 4},
      {"indexed bitmap, repeat, bilinear, turned",
       BitmapBrushOf(indexed, ExtendMode::Repeat, InterpolationMode::Linear, turned), 4},
      {"grey bitmap, clamp, nearest, enlarged",
       BitmapBrushOf(gray, ExtendMode::Clamp, InterpolationMode::NearestNeighbor, enlarged), 4},
      {"linear gradient, diagonal, both ends extended",
       GradientBrushOf(Extended(
           NewShared<LinearGradient>(softStops, 3u, Point<float>(30.5f, 20.25f), Point<float>(220.75f, 240.5f)), true,
           true)),
       2},
      {"linear gradient, stops at equal positions, neither end extended",
       GradientBrushOf(
           Extended(NewShared<LinearGradient>(hardStops, 4u, Point<float>(10.0f, 0.0f), Point<float>(246.0f, 0.0f)),
                    false, false)),
       2},
      {"linear gradient, upwards, both ends extended",
       GradientBrushOf(
           Extended(NewShared<LinearGradient>(softStops, 3u, Point<float>(0.0f, 200.0f), Point<float>(0.0f, 40.0f)),
                    true, true)),
       2},
      {"radial gradient, two circles, both ends extended",
       GradientBrushOf(Extended(NewShared<RadialGradient>(softStops, 3u, Point<float>(100.0f, 110.0f), 10.0f,
                                                          Point<float>(130.0f, 120.0f), 120.0f),
                                true, true),
                       0.8f),
       4},
      {"radial gradient, stops at equal positions, neither end extended",
       GradientBrushOf(
           Extended(NewShared<RadialGradient>(hardStops, 4u, Point<float>(128.0f, 128.0f), 100.0f), false, false)),
       4},
      {"tri-mesh gradient", GradientBrushOf(NewShared<TriMeshGradient>(mesh, 4u)), 4},
      {"tri-mesh gradient with translucent corners", GradientBrushOf(NewShared<TriMeshGradient>(translucentMesh, 4u)),
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint32_t> device = DrawOnDevice(c.brush);
    ASSERT_EQ(device.size(), static_cast<std::size_t>(kSize * kSize)) << "no colour source";
    const Difference d = Compare(device, DrawInSoftware(c.brush), c.tolerance);
    EXPECT_LE(d.beyond, kSize * kSize / 1000) << "worst channel difference " << d.worst;
  }
}

TEST_F(HardwareColorSourceTest, HighQualityReadsTheMipChainWhileSmoothingIsOnAndIsBilinearOtherwise) {
  // A quarter-size repeat of the image: the device reads level 2 of the chain, the software back
  // end its box-filtered reduction, both averages of the same 4 x 4 blocks.
  std::vector<std::vector<std::uint32_t>> averages;
  for (const bool smoothing : {true, false}) {
    SCOPED_TRACE(smoothing ? "smoothing on" : "smoothing off");
    // The old device must be gone before the new one starts.
    shaders_.reset();
    Start(smoothing);
    shaders_ = std::make_shared<D3D9ShaderCache>(device_);
    const auto brush = BitmapBrushOf(Checkered(PixelFormat::PARGB32, 128, 128), ExtendMode::Repeat,
                                     InterpolationMode::HighQuality, Matrix(0.25f, 0.0f, 0.0f, 0.25f, 0.0f, 0.0f));
    const auto source = SourceOf(brush);
    ASSERT_NE(source, nullptr);
    const auto texture = std::dynamic_pointer_cast<D3D9VidMemTexture>(source->texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), smoothing ? 8 : 1);
    const std::vector<std::uint32_t> device = DrawOnDevice(brush);
    const std::vector<std::uint32_t> software = DrawInSoftware(brush);
    const Difference d = Compare(device, software, 4);
    EXPECT_EQ(d.beyond, 0) << "worst channel difference " << d.worst;
    averages.push_back(device);
  }
  // Bilinear at a quarter size reads single pixels of the image, far from the block averages.
  EXPECT_GT(Compare(averages[0], averages[1], 4).beyond, kSize * kSize / 2);
}

TEST_F(HardwareColorSourceTest, SourcesOfBrushes) {
  auto solid = NewShared<SolidBrush>(Color(1.0f, 0.5f, 0.0f, 0.5f));
  solid->SetOpacity(0.5f);
  const auto colour = SourceOf(solid);
  ASSERT_NE(colour, nullptr);
  EXPECT_FLOAT_EQ(colour->color.r, 0.25f);
  EXPECT_FLOAT_EQ(colour->color.g, 0.125f);
  EXPECT_FLOAT_EQ(colour->color.b, 0.0f);
  EXPECT_FLOAT_EQ(colour->color.a, 0.25f);
  EXPECT_EQ(colour->texture, nullptr);

  auto bitmap = NewShared<BitmapBrush>(Checkered(PixelFormat::PARGB32, 200, 100));
  bitmap->SetOpacity(0.75f);
  bitmap->SetExtendModeY(ExtendMode::Mirror);
  const auto sampled = SourceOf(bitmap);
  ASSERT_NE(sampled, nullptr);
  EXPECT_EQ(sampled->matrix, Matrix(1.0f / 200, 0.0f, 0.0f, 1.0f / 100, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(sampled->color.g, 0.75f);
  EXPECT_EQ(sampled->extendX, ExtendMode::Clamp);
  EXPECT_EQ(sampled->extendY, ExtendMode::Mirror);
  EXPECT_EQ(sampled->texture->GetSize(), Size<int>(200, 100));

  // Brushes that paint nothing give no source and raise nothing.
  const GradientStop none[1] = {};
  auto singular = NewShared<BitmapBrush>(Checkered(PixelFormat::PARGB32, 4, 4));
  singular->SetTransform(Matrix(1.0f, 2.0f, 2.0f, 4.0f, 0.0f, 0.0f));
  const std::shared_ptr<Brush> empty[] = {
      NewShared<PatternBrush>(nullptr),
      NewShared<BitmapBrush>(nullptr),
      singular,
      GradientBrushOf(NewShared<LinearGradient>(none, 0u, Point<float>(0.0f, 0.0f), Point<float>(10.0f, 0.0f))),
      GradientBrushOf(NewShared<RadialGradient>(none, 0u, Point<float>(0.0f, 0.0f), 10.0f)),
      GradientBrushOf(NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(5.0f, 5.0f),
                                                Point<float>(5.0f, 5.0f))),
      GradientBrushOf(nullptr),
  };
  for (std::size_t i = 0; i < std::size(empty); ++i) EXPECT_EQ(SourceOf(empty[i]), nullptr) << "brush " << i;
  // A placement that collapses the target has no inverse: nothing is drawn.
  EXPECT_EQ(D3D9ColorSource::FromBrush(device_, bitmap, Matrix(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f), kArea, shaders_),
            nullptr);
  EXPECT_TRUE(DrawOnDevice(NewShared<PatternBrush>(nullptr), 8).empty());
}

TEST_F(HardwareColorSourceTest, GradientTexturesAndTheirPlacement) {
  D3D9GradientTexture record(device_, shaders_);
  const auto horizontal = [](bool extend) {
    return Extended(NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(10.0f, 0.0f),
                                              Point<float>(110.0f, 0.0f)),
                    extend, extend);
  };
  record.Build(horizontal(true), TextureMapping(), kArea);
  ASSERT_NE(record.GetTexture(), nullptr);
  EXPECT_EQ(record.GetTexture()->GetSize(), Size<int>(101, 1));
  // Sample i stands for device x = 10 + i: the centre of texel i lies at the centre of pixel 10 + i.
  EXPECT_NEAR(record.GetMatrix().X(0.5, 0.5), 10.5, 1e-9);
  EXPECT_NEAR(record.GetMatrix().X(100.5, 0.5), 110.5, 1e-9);
  record.Build(horizontal(false), TextureMapping(), kArea);
  // A transparent texel, 101 samples standing for the same device x as above, a transparent texel.
  EXPECT_EQ(record.GetTexture()->GetSize(), Size<int>(103, 1));
  EXPECT_NEAR(record.GetMatrix().X(1.5, 0.5), 10.5, 1e-9);
  EXPECT_NEAR(record.GetMatrix().X(101.5, 0.5), 110.5, 1e-9);
  {
    const LockedData strip = record.GetTexture()->Lock(nullptr, LockMode::Read);
    EXPECT_EQ(GraphicsTest::PixelAt(strip, 0, 0), 0u);
    EXPECT_EQ(GraphicsTest::PixelAt(strip, 1, 0), 0xFFFF0000u);
    EXPECT_EQ(GraphicsTest::PixelAt(strip, 101, 0), 0xFF0000FFu);
    EXPECT_EQ(GraphicsTest::PixelAt(strip, 102, 0), 0u);
    record.GetTexture()->Unlock();
  }

  // Along any axis the first sample lies one texel after the transparent one: upwards from y = 200,
  // texel 1 stands for the row whose centre is 200.5.
  record.Build(Extended(NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(30.0f, 200.0f),
                                                  Point<float>(30.0f, 40.0f)),
                        false, false),
               TextureMapping(), kArea);
  EXPECT_EQ(record.GetTexture()->GetSize(), Size<int>(163, 1));
  EXPECT_NEAR(record.GetMatrix().Y(1.5, 0.5), 200.5, 1e-9);
  EXPECT_NEAR(record.GetMatrix().Y(161.5, 0.5), 40.5, 1e-9);

  // Longer than the largest texture: that many texels, still spanning the whole gradient.
  device_->LimitTextureSize(64);
  record.Build(Extended(NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(0.0f, 0.0f),
                                                  Point<float>(1000.0f, 0.0f)),
                        true, true),
               TextureMapping(), kArea);
  EXPECT_EQ(record.GetTexture()->GetSize(), Size<int>(64, 1));
  EXPECT_NEAR(record.GetMatrix().X(63.5, 0.5), 1000.5, 1e-6);

  // Radial and tri-mesh images cover the bounds: 10 wide gives 10 columns, 11 wide gives 12.
  const Vertex mesh[] = {{Point<float>(0.0f, 0.0f), Color(0xFFFF0000u)},
                         {Point<float>(30.0f, 0.0f), Color(0xFF00FF00u)},
                         {Point<float>(0.0f, 30.0f), Color(0xFF0000FFu)}};
  struct Bounds {
    Rect<float> bounds;
    Size<int> size;
  };
  const Bounds sizes[] = {{Rect<float>(5.0f, 7.0f, 15.0f, 17.0f), Size<int>(10, 10)},
                          {Rect<float>(5.0f, 7.0f, 16.0f, 18.0f), Size<int>(12, 12)}};
  for (const Bounds& b : sizes) {
    record.Build(NewShared<RadialGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(10.0f, 10.0f), 5.0f),
                 TextureMapping(), b.bounds);
    EXPECT_EQ(record.GetTexture()->GetSize(), b.size);
    EXPECT_NEAR(record.GetMatrix().e, b.bounds.left, 1e-9);
    record.Build(NewShared<TriMeshGradient>(mesh, 3u), TextureMapping(), b.bounds);
    EXPECT_EQ(record.GetTexture()->GetSize(), b.size);
    EXPECT_NEAR(record.GetMatrix().f, b.bounds.top, 1e-9);
  }
  // A kind of gradient the device does not know, too few vertices for a triangle, or empty bounds:
  // no texture.
  record.Build(std::make_shared<UnknownGradient>(), TextureMapping::Translation(3, 4), kArea);
  EXPECT_EQ(record.GetTexture(), nullptr);
  EXPECT_EQ(record.GetMatrix().e, 0.0);
  record.Build(NewShared<TriMeshGradient>(mesh, 2u), TextureMapping(), kArea);
  EXPECT_EQ(record.GetTexture(), nullptr);
  record.Build(NewShared<RadialGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(10.0f, 10.0f), 5.0f),
               TextureMapping(), Rect<float>(3.0f, 3.0f, 3.0f, 9.0f));
  EXPECT_EQ(record.GetTexture(), nullptr);
}

TEST_F(HardwareColorSourceTest, TheBitmapCacheUploadsOncePerChangeAndAfterAReset) {
  constexpr int kTarget = 8;
  auto bitmap = Checkered(PixelFormat::PARGB32, 16, 16);
  const auto brush = BitmapBrushOf(bitmap, ExtendMode::Clamp, InterpolationMode::NearestNeighbor, Matrix());
  auto target = NewShared<D3D9RenderTexture>(Size<int>(kTarget, kTarget), PixelFormat::PARGB32, 96.0f, 96.0f, device_);
  const auto drawMany = [&](int times) {
    const std::uint64_t before = device_->GetTextureUploadCount();
    for (int i = 0; i < times; ++i) {
      const auto source = SourceOf(brush, Rect<float>(0.0f, 0.0f, kTarget, kTarget));
      if (!source) {
        ADD_FAILURE() << "no colour source";
        break;
      }
      Draw(*source, target);
    }
    return device_->GetTextureUploadCount() - before;
  };
  const auto drawnPixel = [&] {
    std::lock_guard<D3D9Device> guard(*device_);
    return GraphicsTest::ReadBack(*device_, target->GetD3DTexture())[3 * kTarget + 2];
  };
  EXPECT_EQ(drawMany(1000), 1u);
  EXPECT_EQ(drawnPixel(), PixelTest::Pixel(*bitmap, 2, 3));

  // One changed pixel through the bitmap's lock clears its caches: one more upload.
  {
    const LockedData data = bitmap->Lock(nullptr, LockMode::Write);
    PixelTest::SetPixelAt(data, PixelFormat::PARGB32, 2, 3, 0xFF123456u);
    bitmap->Unlock();
  }
  EXPECT_EQ(drawMany(10), 1u);
  EXPECT_EQ(drawnPixel(), 0xFF123456u);

  // A reset drops every texture: the next use uploads again, once.
  static int resetsToReport = 0;
  {
    std::lock_guard<D3D9Device> guard(*device_);
    device_->GetGL().GetGraphicsResetStatus = []() -> GLenum {
      if (resetsToReport == 0) return GL_NO_ERROR;
      --resetsToReport;
      return GL_GUILTY_CONTEXT_RESET;
    };
    resetsToReport = 1;
    EXPECT_EQ(device_->CreateSwapChain(std::make_shared<GraphicsTest::FakeWindow>(4, 4, 0u)), nullptr);
    resetsToReport = 0;
  }
  ASSERT_TRUE(device_->IsReady());
  target = NewShared<D3D9RenderTexture>(Size<int>(kTarget, kTarget), PixelFormat::PARGB32, 96.0f, 96.0f, device_);
  shaders_ = std::make_shared<D3D9ShaderCache>(device_);
  EXPECT_EQ(drawMany(10), 1u);
  EXPECT_EQ(drawnPixel(), 0xFF123456u);
}

TEST_F(HardwareColorSourceTest, TheBitmapCacheKeepsOneTextureOfEitherKind) {
  const std::shared_ptr<D3D9BitmapCache> cache = device_->GetBitmapCache();
  auto bitmap = Checkered(PixelFormat::PARGB32, 8, 8);
  const std::shared_ptr<D3D9Texture> rendered = cache->GetRenderTexture(bitmap);
  EXPECT_EQ(cache->GetTexture(bitmap), rendered);
  bitmap->NotifyChange();
  const std::shared_ptr<D3D9Texture> sampled = cache->GetTexture(bitmap);
  EXPECT_NE(sampled, rendered);
  EXPECT_EQ(cache->GetTexture(bitmap), sampled);
  EXPECT_NE(std::shared_ptr<D3D9Texture>(cache->GetRenderTexture(bitmap)), sampled);

  // Indexed and straight sources are sampled from straight textures, the rest premultiplied.
  auto indexed = NewShared<Bitmap>(Size<int>(9, 3), PixelFormat::Indexed1, 96.0f, 96.0f);
  const std::uint32_t entries[] = {0xFF000000u, 0x80FFFFFFu};
  indexed->SetPalette(NewShared<Palette>(entries, 2u));
  EXPECT_EQ(cache->GetTexture(indexed)->GetPixelFormat(), PixelFormat::ARGB32);
  auto gray = NewShared<Bitmap>(Size<int>(5, 5), PixelFormat::Gray8, 96.0f, 96.0f);
  EXPECT_EQ(cache->GetTexture(gray)->GetPixelFormat(), PixelFormat::PARGB32);

  device_->LimitTextureSize(64);
  EXPECT_EQ(PixelTest::ErrorOf(
                [&] { cache->GetTexture(NewShared<Bitmap>(Size<int>(65, 1), PixelFormat::PARGB32, 96.0f, 96.0f)); }),
            "Texture is too big");
  EXPECT_EQ(cache->GetTexture(NewShared<Bitmap>(Size<int>(64, 64), PixelFormat::PARGB32, 96.0f, 96.0f))->GetSize(),
            Size<int>(64, 64));
}

TEST_F(HardwareColorSourceTest, ABitmapBrushLargerThanTheLargestTextureIsDrawnOverTheAreaInSoftware) {
  device_->LimitTextureSize(4096);
  const auto wide = PixelTest::MakeBitmap(PixelFormat::PARGB32, 20000, 10, [](int x, int y) {
    return 0xFF000000u | static_cast<std::uint32_t>(x * 7 % 256) << 16 | static_cast<std::uint32_t>(x / 80 % 256) << 8 |
           static_cast<std::uint32_t>(y * 25);
  });
  const auto brush = BitmapBrushOf(wide, ExtendMode::Repeat, InterpolationMode::Linear,
                                   Matrix(1.3f, 0.2f, -0.1f, 24.0f, -12000.0f, 3.0f));
  brush->SetOpacity(0.9f);
  const Matrix before = brush->GetTransform();
  const auto source = SourceOf(brush);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(brush->GetTransform(), before);
  EXPECT_EQ(source->texture->GetSize(), Size<int>(kSize, kSize));
  EXPECT_FLOAT_EQ(source->color.a, 1.0f);
  EXPECT_FLOAT_EQ(source->color.r, 1.0f);
  const Difference d = Compare(DrawOnDevice(brush), DrawInSoftware(brush), 4);
  EXPECT_EQ(d.beyond, 0) << "worst channel difference " << d.worst;

  // The image is the integer part of the bounds, and the brush's transform is left as it was.
  const auto texture = RenderBrushToTexture(device_, brush, 0.0f, 0.0f, 300.7f, 200.2f);
  EXPECT_EQ(texture->GetSize(), Size<int>(300, 200));
  EXPECT_EQ(texture->GetLevelCount(), 1);
  EXPECT_EQ(brush->GetTransform(), before);
}

}  // namespace
}  // namespace hardware_color_source_test
