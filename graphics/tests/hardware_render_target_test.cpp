// The hardware render target against the software one: the same drawing through both back ends
// of a bitmap target, compared pixel by pixel; the batching of fills, and what a failed batch or
// a failed layer leaves behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "gles/d3d9_bitmap_surface.h"
#include "gles/d3d9_clipping.h"
#include "gles/d3d9_render_target.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/exception.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "graphics/window_render_target.h"
#include "hardware_fixture.h"
#include "pixel_test_helpers.h"
#include "reference_scene.h"

namespace hardware_render_target_test {
namespace {

using namespace GraphicsTest;
using namespace Graphics;

using Drawing = std::function<void(RenderTarget&)>;

std::shared_ptr<Bitmap> Render(int width, int height, RuntimeMode::Enum mode, const Drawing& draw) {
  auto bitmap = NewShared<Bitmap>(Size<int>(width, height), PixelFormat::PARGB32, 96.0f, 96.0f);
  BitmapRenderTarget target(bitmap, mode);
  target.BeginPaint();
  draw(target);
  EXPECT_TRUE(target.EndPaint());
  return bitmap;
}

std::vector<std::uint32_t> PixelsOf(Bitmap& bitmap) {
  const Size<int> size = bitmap.GetSize();
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < size.height; ++y) {
    const std::vector<std::uint32_t> row = PixelTest::Row(bitmap, y);
    pixels.insert(pixels.end(), row.begin(), row.end());
  }
  return pixels;
}

// Within 2 per channel where the software picture is opaque and nothing was blended, 4 elsewhere;
// at most 0.1 % of the pixels beyond that.
void ExpectClose(Bitmap& hardware, Bitmap& software, bool blended) {
  const std::vector<std::uint32_t> h = PixelsOf(hardware), s = PixelsOf(software);
  ASSERT_EQ(h.size(), s.size());
  std::size_t beyond = 0;
  int worst = 0;
  std::size_t firstBad = h.size();
  for (std::size_t i = 0; i < h.size(); ++i) {
    const int tolerance = (!blended && (s[i] >> 24) == 0xFF) ? 2 : 4;
    int difference = 0;
    for (int shift = 0; shift < 32; shift += 8)
      difference = std::max(difference, std::abs(Channel(h[i], shift) - Channel(s[i], shift)));
    worst = std::max(worst, difference);
    if (difference > tolerance) {
      if (firstBad == h.size()) firstBad = i;
      ++beyond;
    }
  }
  const std::size_t width = static_cast<std::size_t>(software.GetSize().width);
  EXPECT_LE(beyond * 1000, h.size()) << beyond << " pixels beyond the tolerance, worst " << worst << "; first at ("
                                     << (firstBad % width) << ", " << (firstBad / std::max<std::size_t>(width, 1))
                                     << "): hardware " << std::hex << (firstBad < h.size() ? h[firstBad] : 0)
                                     << ", software " << (firstBad < s.size() ? s[firstBad] : 0);
}

class HardwareRenderTargetTest : public HardwareTest {
 protected:
  // Draws through both back ends and checks that the hardware one really drew.
  void Compare(int width, int height, const Drawing& draw, bool blended) {
    const std::uint64_t before = device_->GetDrawCount();
    auto hardware = Render(width, height, RuntimeMode::Hardware, draw);
    EXPECT_GT(device_->GetDrawCount(), before) << "the hardware back end drew nothing";
    auto software = Render(width, height, RuntimeMode::Software, draw);
    ExpectClose(*hardware, *software, blended);
  }
};

std::shared_ptr<SolidBrush> Solid(std::uint32_t argb) { return NewShared<SolidBrush>(argb); }

// A backdrop with opaque and half-transparent parts, so that blend modes and knockout show.
void Backdrop(RenderTarget& t) {
  t.Clear(Color(0xFFFFFFFFu));
  t.FillRectangle(Rect<float>(8, 8, 72, 120), Solid(0xFF2060A0u));
  t.FillRectangle(Rect<float>(56, 20, 120, 100), Solid(0x80E0A020u));
}

void GroupContent(RenderTarget& t, BlendMode::Enum mode) {
  t.SetBlendMode(mode);
  t.FillCircle(Point<float>(50, 55), 30, Solid(0xC0FF4040u));
  t.FillCircle(Point<float>(78, 70), 30, Solid(0xA040C060u));
}

// Translucent for the alpha masks. The luminosity masks are opaque: for translucent samples the
// hardware fragments take the luminosity of the straight colour, the software one of the
// premultiplied colour.
std::shared_ptr<GradientBrush> MaskGradient(SoftMaskType::Enum type) {
  const bool alpha = type == SoftMaskType::Alpha || type == SoftMaskType::InverseAlpha;
  auto gradient =
      NewShared<LinearGradient>(Color(alpha ? 0xFF000000u : 0xFF2040FFu), Color(alpha ? 0x40FFFFFFu : 0xFFFFE080u),
                                Point<float>(0, 0), Point<float>(128, 0));
  return NewShared<GradientBrush>(gradient);
}

TEST_F(HardwareRenderTargetTest, MatchesTheSoftwareTarget) {
  struct Case {
    std::string what;
    Drawing draw;
    bool blended;
  };
  std::vector<Case> cases;
  const struct {
    const char* name;
    bool isolated;
    bool knockout;
  } groups[] = {{"non-isolated", false, false},
                {"isolated", true, false},
                {"knockout", false, true},
                {"isolated knockout", true, true}};
  for (const auto& group : groups) {
    for (int mode = 0; mode < 16; ++mode) {
      cases.push_back(
          {std::string(group.name) + " layer, blend mode " + std::to_string(mode),
           [group, mode](RenderTarget& t) {
             Backdrop(t);
             t.BeginLayer(LayerParameters{Rect<float>(16, 16, 112, 112), 0.5f, group.isolated, group.knockout});
             GroupContent(t, static_cast<BlendMode::Enum>(mode));
             t.EndLayer();
           },
           true});
    }
  }
  cases.push_back({"overlapping fills in a knockout layer",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.BeginLayer(LayerParameters{Rect<float>(16, 16, 112, 112), 0.5f, false, true});
                     GroupContent(t, BlendMode::Normal);
                     t.EndLayer();
                     t.BeginLayer(LayerParameters{Rect<float>(0, 0, 64, 64), 0.7f, true, true});
                     GroupContent(t, BlendMode::Normal);
                     t.EndLayer();
                   },
                   true});
  cases.push_back({"a layer composited in Multiply",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.SetBlendMode(BlendMode::Multiply);
                     t.BeginLayer(LayerParameters{Rect<float>(0, 0, 128, 128), 0.8f, true, false});
                     GroupContent(t, BlendMode::Normal);
                     t.EndLayer();
                   },
                   true});
  cases.push_back({"nested layers three deep",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.BeginLayer(LayerParameters{Rect<float>(4, 4, 124, 124), 0.8f, false, false});
                     t.FillRectangle(Rect<float>(10, 10, 60, 60), Solid(0xFF8020C0u));
                     t.BeginLayer(LayerParameters{Rect<float>(20, 20, 110, 110), 0.7f, true, false});
                     t.SetBlendMode(BlendMode::Screen);
                     t.FillCircle(Point<float>(60, 60), 35, Solid(0xC020C0C0u));
                     t.BeginLayer(LayerParameters{Rect<float>(40, 40, 100, 100), 0.6f, false, true});
                     GroupContent(t, BlendMode::Normal);
                     t.EndLayer();
                     t.EndLayer();
                     t.EndLayer();
                   },
                   true});
  const SoftMaskType::Enum maskTypes[] = {SoftMaskType::Alpha, SoftMaskType::InverseAlpha, SoftMaskType::Luminosity,
                                          SoftMaskType::InverseLuminosity};
  for (const SoftMaskType::Enum type : maskTypes) {
    cases.push_back({"opacity mask of type " + std::to_string(static_cast<int>(type)),
                     [type](RenderTarget& t) {
                       Backdrop(t);
                       t.SetOpacityMask(MaskGradient(type), type);
                       t.FillEllipse(Rect<float>(10, 20, 118, 108), Solid(0xFFC02080u));
                     },
                     true});
    cases.push_back({"shape mask of type " + std::to_string(static_cast<int>(type)),
                     [type](RenderTarget& t) {
                       Backdrop(t);
                       t.SetShapeMask(MaskGradient(type), type);
                       t.FillEllipse(Rect<float>(10, 20, 118, 108), Solid(0xFF20A080u));
                     },
                     true});
  }
  cases.push_back({"clips intersected",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.ClipEllipse(Rect<float>(10, 10, 110, 110), CombineMode::Intersect);
                     t.ClipRectangle(Rect<float>(30.5f, 0, 128, 90.25f), CombineMode::Intersect);
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFF6040E0u));
                   },
                   false});
  cases.push_back({"a clip replaced by a popped state and a union",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.PushState();
                     t.ClipRectangle(Rect<float>(0, 0, 40, 40), CombineMode::Intersect);
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFFE04040u));
                     t.PopState();
                     t.ClipEllipse(Rect<float>(50, 50, 120, 120), CombineMode::Intersect);
                     t.ClipRectangle(Rect<float>(0, 100, 60, 128), CombineMode::Union);
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFF40E040u));
                   },
                   false});
  cases.push_back({"a clip that covers nothing",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.ClipRectangle(Rect<float>(0, 0, 20, 20), CombineMode::Intersect);
                     t.ClipRectangle(Rect<float>(60, 60, 80, 80), CombineMode::Intersect);
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFF000000u));
                   },
                   false});
  cases.push_back({"a layer that covers no pixel",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     t.BeginLayer(LayerParameters{Rect<float>(300, 300, 400, 400), 0.5f, false, false});
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFF000000u));
                     t.BeginLayer(LayerParameters{Rect<float>(0, 0, 128, 128), 1.0f, true, false});
                     t.FillRectangle(Rect<float>(0, 0, 128, 128), Solid(0xFF000000u));
                     t.EndLayer();
                     t.EndLayer();
                     t.FillCircle(Point<float>(64, 64), 20, Solid(0xFF00A0A0u));
                   },
                   false});
  for (const bool glyph : {false, true}) {
    // As a glyph (a stable id), 40 stems reaching far past the target: too large for a kept mask.
    cases.push_back({glyph ? "40 thin stems of a glyph too large for a kept mask"
                           : "40 thin stems with fine coverage, as small glyphs ask",
                     [glyph](RenderTarget& t) {
                       t.Clear(Color(0xFFFFFFFFu));
                       auto stems = NewShared<Geometry>();
                       for (int i = 0; i < 40; ++i) {
                         const float x = 3.1f + i * (glyph ? 17.07f : 2.907f),
                                     w = 0.15f + 0.11f * static_cast<float>(i % 4);
                         stems->Rectangle(Rect<float>(x, 4.3f + (i % 8) * 0.5f, x + w, 120.6f));
                       }
                       stems->Ellipse(Rect<float>(20.2f, 30.7f, 23.9f, 33.1f));
                       stems->SetFineCoverage(true);
                       if (glyph) stems->SetStableId(Geometry::NewStableId());
                       t.FillGeometry(stems, Solid(0xFF101010u));
                       t.TranslateTransform(0.37f, 0.61f);
                       t.FillGeometry(stems, Solid(0xFFC02020u));
                     },
                     false});
  }
  cases.push_back({"glyphs from the coverage cache at quarter-pixel positions",
                   [](RenderTarget& t) {
                     t.Clear(Color(0xFFFFFFFFu));
                     auto glyph = NewShared<Geometry>();
                     glyph->BeginFigure(Point<float>(0.05f, 0.0f));
                     glyph->LineTo(Point<float>(0.25f, 0.0f));
                     glyph->LineTo(Point<float>(0.45f, 0.7f));
                     glyph->LineTo(Point<float>(0.3f, 0.7f));
                     glyph->EndFigureClose();
                     glyph->Ellipse(Rect<float>(0.4f, 0.1f, 0.9f, 0.5f));
                     glyph->SetStableId(Geometry::NewStableId());
                     for (int i = 0; i < 60; ++i) {
                       t.SetTransform(Matrix(12, 0, 0, -12, 2 + (i % 15) * 8.3f, 20.0f + (i / 15) * 25.1f));
                       t.FillGeometry(glyph, Solid(0xFF000000u | static_cast<std::uint32_t>(i * 0x030507)));
                     }
                   },
                   false});
  cases.push_back({"a bitmap and gradients under a transform",
                   [](RenderTarget& t) {
                     Backdrop(t);
                     auto checker = PixelTest::MakeBitmap(PixelFormat::PARGB32, 8, 8, [](int x, int y) {
                       return ((x + y) & 1) ? 0xFF000000u : 0xFFE0E0E0u;
                     });
                     t.PushState();
                     t.TranslateTransform(20, 20);
                     t.ScaleTransform(6, 6);
                     t.DrawBitmap(checker, 1.0f);
                     t.PopState();
                     auto radial =
                         NewShared<RadialGradient>(Color(0xFFFFFF00u), Color(0xFF006000u), Point<float>(90, 90), 30);
                     t.FillEllipse(Rect<float>(60, 60, 120, 120), NewShared<GradientBrush>(radial));
                   },
                   false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Compare(128, 128, c.draw, c.blended);
  }
}

// A fill in a knockout layer blends with the layer's backdrop, not with what the layer holds:
// over mid grey, a red square and then a green one on top of it.
TEST_F(HardwareRenderTargetTest, KnockoutFillsBlendWithTheLayersBackdrop) {
  const struct {
    BlendMode::Enum mode;
    std::uint32_t green;
    std::uint32_t expected;
  } cases[] = {{BlendMode::Multiply, 0xFF40C060u, 0xFF206030u},
               {BlendMode::Multiply, 0x8040C060u, 0xFF507058u},
               {BlendMode::Screen, 0xFF40C060u, 0xFFA0E0B0u}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend mode " << c.mode << ", green " << std::hex << c.green);
    auto bitmap = Render(16, 16, RuntimeMode::Hardware, [&c](RenderTarget& t) {
      t.Clear(Color(0xFF808080u));
      t.BeginLayer(LayerParameters{Rect<float>(0, 0, 16, 16), 1.0f, false, true});
      t.SetBlendMode(c.mode);
      t.FillRectangle(Rect<float>(0, 0, 16, 16), Solid(0xC0FF4040u));
      t.FillRectangle(Rect<float>(4, 4, 12, 12), Solid(c.green));
      t.EndLayer();
    });
    const std::uint32_t got = PixelTest::Pixel(*bitmap, 8, 8);
    for (int shift = 0; shift < 32; shift += 8) {
      EXPECT_LE(std::abs(Channel(got, shift) - Channel(c.expected, shift)), 2) << std::hex << got;
    }
  }
}

TEST_F(HardwareRenderTargetTest, ReferenceSceneMatchesTheSoftwarePicture) {
  auto hardware = NewShared<Bitmap>(Size<int>(160, 120), PixelFormat::PARGB32, 96.0f, 96.0f);
  {
    BitmapRenderTarget target(hardware, RuntimeMode::Hardware);
    ReferenceScene::DrawScene(target);
  }
  auto software = NewShared<Bitmap>(Size<int>(160, 120), PixelFormat::PARGB32, 96.0f, 96.0f);
  {
    BitmapRenderTarget target(software, RuntimeMode::Software);
    ReferenceScene::DrawScene(target);
  }
  ExpectClose(*hardware, *software, true);
}

// A window drawn in hardware shows what the software target shows, also after a resize.
TEST_F(HardwareRenderTargetTest, AWindowTargetDrawsInHardwareAndFollowsResizes) {
  auto hardwareWindow = std::make_shared<FakeWindow>(160, 120, 0xFF000000u);
  auto softwareWindow = std::make_shared<FakeWindow>(160, 120, 0xFF000000u);
  WindowRenderTarget hardware(hardwareWindow, RuntimeMode::Hardware);
  WindowRenderTarget software(softwareWindow, RuntimeMode::Software);
  const auto compare = [&](int width, int height) {
    auto a = PixelTest::MakeBitmap(PixelFormat::PARGB32, width, height,
                                   [&](int x, int y) { return hardwareWindow->At(x, y); });
    auto b = PixelTest::MakeBitmap(PixelFormat::PARGB32, width, height,
                                   [&](int x, int y) { return softwareWindow->At(x, y); });
    ExpectClose(*a, *b, true);
  };
  std::uint64_t before = device_->GetDrawCount();
  ReferenceScene::DrawScene(hardware);
  ReferenceScene::DrawScene(software);
  EXPECT_GT(device_->GetDrawCount(), before);
  compare(160, 120);
  for (const auto& window : {hardwareWindow, softwareWindow}) {
    window->Resize(200, 150, 0xFF000000u);
    window->NotifySizeChanged(200, 150);
  }
  const Drawing wide = [](RenderTarget& t) {
    t.BeginPaint();
    t.Clear(Color(0xFFFFFFFFu));
    t.FillEllipse(Rect<float>(100, 60, 198, 148), Solid(0xFF3050D0u));
    t.EndPaint();
  };
  before = device_->GetDrawCount();
  wide(hardware);
  wide(software);
  EXPECT_GT(device_->GetDrawCount(), before);
  compare(200, 150);
  EXPECT_EQ(hardwareWindow->At(190, 140), softwareWindow->At(190, 140));
}

// Small fills of many colours: the colours travel in the vertices, so they share batches, each
// closed only by its primitive limit.
TEST_F(HardwareRenderTargetTest, SmallFillsShareOneDraw) {
  const auto fills = [](int count) {
    return [count](RenderTarget& t) {
      t.Clear(Color(0xFFFFFFFFu));
      for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i % 100), y = static_cast<float>(i / 100);
        t.FillRectangle(Rect<float>(x, y, x + 1, y + 1),
                        Solid(0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8)));
      }
    };
  };
  std::uint64_t before = device_->GetDrawCount();
  auto hardware = Render(100, 100, RuntimeMode::Hardware, fills(3000));
  EXPECT_EQ(device_->GetDrawCount() - before, 1u);
  ExpectClose(*hardware, *Render(100, 100, RuntimeMode::Software, fills(3000)), false);

  // Five vertices a fill: 10,000 fills fill the 16384-primitive batch three times over.
  before = device_->GetDrawCount();
  hardware = Render(100, 100, RuntimeMode::Hardware, fills(10000));
  EXPECT_EQ(device_->GetDrawCount() - before, 4u);
  ExpectClose(*hardware, *Render(100, 100, RuntimeMode::Software, fills(10000)), false);
}

// Where a batch closes, counted in draws: a Normal batch is one draw, a batch in another blend mode
// two (its coverage, then its composite over the backdrop).
TEST_F(HardwareRenderTargetTest, BatchesCloseOnlyWhereTheyMust) {
  auto red = Solid(0xFFFF0000u);
  auto blue = Solid(0xFF0000FFu);
  auto checker =
      PixelTest::MakeBitmap(PixelFormat::PARGB32, 4, 4, [](int x, int y) { return ((x + y) & 1) ? 0xFF000000u : ~0u; });
  auto bitmap = NewShared<BitmapBrush>(checker);
  const Rect<float> a(2, 2, 20, 20), b(10, 10, 30, 30), apart(40, 2, 60, 20), outside(200, 200, 220, 220);
  const struct {
    const char* what;
    BlendMode::Enum mode;
    std::vector<std::pair<Rect<float>, std::shared_ptr<Brush>>> fills;
    std::uint64_t draws;
  } cases[] = {
      {"Normal, overlapping, one brush", BlendMode::Normal, {{a, red}, {b, red}}, 1},
      {"Normal, two colours", BlendMode::Normal, {{a, red}, {b, blue}}, 1},
      {"Normal, a fill outside the target between", BlendMode::Normal, {{a, red}, {outside, blue}, {b, red}}, 1},
      {"Normal, a bitmap between", BlendMode::Normal, {{a, red}, {apart, bitmap}, {b, red}}, 3},
      {"Multiply, overlapping, one brush", BlendMode::Multiply, {{a, red}, {b, red}}, 4},
      {"Multiply, apart, one brush", BlendMode::Multiply, {{a, red}, {apart, red}}, 2},
      {"Multiply, apart, two brushes", BlendMode::Multiply, {{a, red}, {apart, blue}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::uint64_t before = device_->GetDrawCount();
    Render(64, 64, RuntimeMode::Hardware, [&c](RenderTarget& t) {
      t.Clear(Color(0xFFFFFFFFu));
      t.SetBlendMode(c.mode);
      for (const auto& [rect, brush] : c.fills) t.FillRectangle(rect, brush);
    });
    EXPECT_EQ(device_->GetDrawCount() - before, c.draws);
  }
}

GLboolean failLinks = 0;
PFNGLGETPROGRAMIVPROC realGetProgramiv = nullptr;
void GL_APIENTRY FailingGetProgramiv(GLuint program, GLenum name, GLint* value) {
  realGetProgramiv(program, name, value);
  if (name == GL_LINK_STATUS && failLinks) *value = GL_FALSE;
}

TEST_F(HardwareRenderTargetTest, AFailedShaderDropsItsBatchAndTheNextPaintDraws) {
  const Drawing draw = [](RenderTarget& t) {
    t.Clear(Color(0xFFFFFFFFu));
    t.FillRectangle(Rect<float>(2, 2, 14, 14), Solid(0xFF0000FFu));
  };
  {
    std::lock_guard<D3D9Device> guard(*device_);
    realGetProgramiv = device_->GetGL().GetProgramiv;
    device_->GetGL().GetProgramiv = FailingGetProgramiv;
  }
  failLinks = 1;
  auto failed = Render(16, 16, RuntimeMode::Hardware, draw);
  failLinks = 0;
  EXPECT_EQ(PixelTest::Pixel(*failed, 8, 8), 0xFFFFFFFFu) << "the batch without a shader was drawn";
  auto next = Render(16, 16, RuntimeMode::Hardware, draw);
  {
    std::lock_guard<D3D9Device> guard(*device_);
    device_->GetGL().GetProgramiv = realGetProgramiv;
  }
  EXPECT_EQ(PixelTest::Pixel(*next, 8, 8), 0xFF0000FFu);
}

// The texture image call that fails, counted from 1; 0 for none.
int failingTexImage = 0;
int texImageCalls = 0;
PFNGLTEXIMAGE2DPROC realTexImage2D = nullptr;
PFNGLGETERRORPROC realGetError = nullptr;
GLenum pendingError = GL_NO_ERROR;
void GL_APIENTRY FailingTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                   GLint border, GLenum format, GLenum type, const void* pixels) {
  if (failingTexImage > 0 && ++texImageCalls == failingTexImage) {
    pendingError = GL_INVALID_VALUE;
    return;
  }
  realTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}
GLenum GL_APIENTRY PendingGetError() {
  if (pendingError != GL_NO_ERROR) {
    const GLenum error = pendingError;
    pendingError = GL_NO_ERROR;
    return error;
  }
  return realGetError();
}

// Textures of a layer in the order they are made: backdrop, colour, shape (non-isolated); colour,
// shape (isolated).
TEST_F(HardwareRenderTargetTest, ALayerWithoutTexturesIsClosedAsAnEmptyLayer) {
  const struct {
    const char* what;
    bool isolated;
    int failing;
  } cases[] = {{"backdrop", false, 1}, {"shape", false, 3}, {"isolated colour", true, 1}, {"isolated shape", true, 2}};
  {
    std::lock_guard<D3D9Device> guard(*device_);
    GLFunctions& gl = device_->GetGL();
    realTexImage2D = gl.TexImage2D;
    realGetError = gl.GetError;
    gl.TexImage2D = FailingTexImage2D;
    gl.GetError = PendingGetError;
  }
  auto whole = NewShared<Geometry>();
  whole->Rectangle(Rect<float>(0, 0, 32, 32));
  auto left = NewShared<Geometry>();
  left->Rectangle(Rect<float>(0, 0, 16, 32));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bitmap = NewShared<Bitmap>(Size<int>(32, 32), PixelFormat::PARGB32, 96.0f, 96.0f);
    auto target = std::make_shared<D3D9RenderTarget>(device_, NewShared<D3D9BitmapSurface>(device_, bitmap));
    target->BeginPaint();
    target->Clear(Color(0xFFFFFFFFu));
    texImageCalls = 0;
    failingTexImage = c.failing;
    EXPECT_NO_THROW(target->BeginLayer(LayerParameters{Rect<float>(0, 0, 32, 32), 1.0f, c.isolated, false}));
    failingTexImage = 0;
    EXPECT_EQ(target->GetLayerDepth(), 0u);
    EXPECT_EQ(target->GetSkippedLayerDepth(), 1);
    target->FillGeometry(whole, Solid(0xFFFF0000u));
    target->EndLayer();
    EXPECT_EQ(target->GetSkippedLayerDepth(), 0);
    target->FillGeometry(left, Solid(0xFF00FF00u));
    EXPECT_TRUE(target->EndPaint());
    EXPECT_EQ(PixelTest::Pixel(*bitmap, 4, 16), 0xFF00FF00u);
    EXPECT_EQ(PixelTest::Pixel(*bitmap, 28, 16), 0xFFFFFFFFu) << "the empty layer drew";
  }
  std::lock_guard<D3D9Device> guard(*device_);
  device_->GetGL().TexImage2D = realTexImage2D;
  device_->GetGL().GetError = realGetError;
}

TEST_F(HardwareRenderTargetTest, ClipMasksAreKeptPerTargetSize) {
  D3D9Clipping clipping(device_);
  auto circle = NewShared<Geometry>();
  circle->Ellipse(Rect<float>(4, 4, 28, 28));
  clipping.AddClip(Matrix(), circle, CombineMode::Intersect);
  const auto large = clipping.GetMask(64, 64, 96.0f, 96.0f);
  ASSERT_TRUE(large && large->source->texture);
  EXPECT_EQ(clipping.GetMask(64, 64, 96.0f, 96.0f), large) << "the same size rendered the mask again";
  const auto small = clipping.GetMask(16, 16, 96.0f, 96.0f);
  ASSERT_TRUE(small && small->source->texture);
  EXPECT_NE(small, large);
  // The small target cuts the circle: its mask is smaller than the large one's.
  EXPECT_LT(small->source->texture->GetSize().width, large->source->texture->GetSize().width);
  EXPECT_NE(clipping.GetMask(64, 64, 96.0f, 96.0f), small);

  // Equal lists compare equal; a clip that leaves nothing masks everything.
  D3D9Clipping same(device_);
  same.AddClip(Matrix(), NewShared<Geometry>(*circle), CombineMode::Intersect);
  EXPECT_TRUE(same.IsEqual(clipping));
  auto far = NewShared<Geometry>();
  far->Rectangle(Rect<float>(100, 100, 120, 120));
  same.AddClip(Matrix(), far, CombineMode::Intersect);
  EXPECT_FALSE(same.IsEqual(clipping));
  const auto nothing = same.GetMask(64, 64, 96.0f, 96.0f);
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->source->texture);
  EXPECT_EQ(nothing->source->color.a, 0.0f);
}

TEST_F(HardwareRenderTargetTest, ASkippedLayerIgnoresDrawingButNotTheStateStack) {
  auto bitmap = NewShared<Bitmap>(Size<int>(16, 16), PixelFormat::PARGB32, 96.0f, 96.0f);
  D3D9RenderTarget target(device_, NewShared<D3D9BitmapSurface>(device_, bitmap));
  EXPECT_TRUE(target.EndPaint()) << "a paint that was never opened still presents";
  target.BeginPaint();
  target.Clear(Color(0xFFFFFFFFu));
  target.SetTransform(Matrix(1, 0, 0, 1, 3, 4));
  target.BeginLayer(LayerParameters{Rect<float>(100, 100, 120, 120), 1.0f, false, false});
  target.BeginLayer(LayerParameters{Rect<float>(0, 0, 16, 16), 1.0f, false, false});
  EXPECT_EQ(target.GetSkippedLayerDepth(), 2);
  target.SetTransform(Matrix(2, 0, 0, 2, 0, 0));
  target.SetBlendMode(BlendMode::Multiply);
  target.Clear(Color(0xFF000000u));
  auto whole = NewShared<Geometry>();
  whole->Rectangle(Rect<float>(-10, -10, 16, 16));
  target.FillGeometry(whole, Solid(0xFF000000u));
  EXPECT_EQ(target.GetTransform(), Matrix(1, 0, 0, 1, 3, 4));
  EXPECT_EQ(target.GetBlendMode(), BlendMode::Normal);
  target.EndLayer();
  target.EndLayer();
  EXPECT_EQ(target.GetSkippedLayerDepth(), 0);
  EXPECT_EQ(target.GetInterpolationMode(), InterpolationMode::NearestNeighbor);
  // A transform set inside a layer reads back unchanged.
  target.BeginLayer(LayerParameters{Rect<float>(0, 0, 8, 8), 1.0f, true, false});
  EXPECT_EQ(target.GetLayerDepth(), 1u);
  EXPECT_EQ(target.GetTransform(), Matrix(1, 0, 0, 1, 3, 4));
  target.SetTransform(Matrix(1.5f, 0, 0, 1.5f, 2, 1));
  EXPECT_EQ(target.GetTransform(), Matrix(1.5f, 0, 0, 1.5f, 2, 1));
  target.EndLayer();
  EXPECT_TRUE(target.EndPaint());
  EXPECT_EQ(PixelTest::Pixel(*bitmap, 8, 8), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace hardware_render_target_test
