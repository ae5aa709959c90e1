// The print back end against the software back end: the same drawing printed to a PDF or
// PostScript page and rasterised by poppler (pdftoppm) or Ghostscript must give the software
// target's pixels away from edges. Also the print device's files, the metafile target and the
// device-context handles, and bitmaps exchanged with native handles.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "cairo_print/dc_handle.h"
#include "cairo_print/gdi_bitmap.h"
#include "cairo_print/native_bitmap.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_brush.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/gdi_metafile_render_target.h"
#include "graphics/geometry.h"
#include "graphics/gradient_brush.h"
#include "graphics/linear_gradient.h"
#include "graphics/print_device.h"
#include "graphics/radial_gradient.h"
#include "graphics/solid_brush.h"
#include "pixel_test_helpers.h"
#include "platform/wide_path.h"
#include "reference_scene.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace gdi_print_test {
namespace {

using namespace Graphics;
using Draw = std::function<void(RenderTarget&)>;

// Rows are packed, so the pixel at (x, y) is `pixels[y * width + x]`. The default value, 0 x 0
// with no pixels, stands for a picture that could not be loaded.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, straight
};

// Copying into an ARGB32 bitmap converts whatever format the source has, so the premultiplied
// software bitmap and a loaded PNG end up in one format and can be compared number by number.
Picture ToPicture(const std::shared_ptr<BitmapSource>& source) {
  auto straight = NewShared<Bitmap>(source->GetSize(), PixelFormat::ARGB32, 96.0f, 96.0f);
  straight->CopyFromBitmap(nullptr, source, nullptr);
  Picture picture;
  picture.width = straight->GetSize().width;
  picture.height = straight->GetSize().height;
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  straight->CopyToMemory(nullptr, picture.pixels.data(), picture.width * 4, picture.width * 4);
  return picture;
}

// 72 dpi matches the default resolution of Print, so one drawing unit is one pixel on both sides.
// The white fill stands in for the paper: the rasterisers put the page on white, and a transparent
// start would give other colours under translucent fills.
Picture DrawInSoftware(const Size<int>& size, const Draw& draw) {
  auto bitmap = NewShared<Bitmap>(size, PixelFormat::PARGB32, 72.0f, 72.0f);
  BitmapRenderTarget target(bitmap, RuntimeMode::Software);
  target.BeginPaint();
  target.Clear(0xFFFFFFFFu);
  draw(target);
  target.EndPaint();
  return ToPicture(bitmap);
}

// `size` in device pixels at `dpi`.
void Print(const std::filesystem::path& path, PrintDevice::Format::Enum format, const Size<int>& size, const Draw& draw,
           float dpi = 72.0f) {
  // BeginPage takes points, the target works in device pixels. 300 pixels at 144 dpi become 300 *
  // 72 / 144 = 150 points, which the target turns back into 300 pixels.
  auto device = std::make_shared<PrintDevice>(path, format, dpi);
  device->BeginPage(static_cast<float>(size.width) * 72.0f / dpi, static_cast<float>(size.height) * 72.0f / dpi);
  GdiDeviceRenderTarget target(device);
  target.BeginPaint();
  target.Clear(0xFFFFFFFFu);
  draw(target);
  target.EndPaint();
  // The document is written by Close, so nothing can be rasterised before it. ASSERT_TRUE returns
  // from this function alone; a caller carries on and then fails again in the rasteriser or in the
  // comparison.
  ASSERT_TRUE(device->Close());
}

Picture LoadPng(const std::filesystem::path& png) {
  // When a tool wrote no output, the empty picture makes Differences report a size of 0 x 0, so
  // the test fails with a readable message after the tool's own.
  if (!std::filesystem::exists(png)) return {};
  return ToPicture(Bitmap::LoadFromFile(Platform::FromPath(png)));
}

Picture RasterisePdf(const std::filesystem::path& pdf, const std::string& tool = "pdftoppm", int dpi = 72) {
  // The tool's name is part of the output name, so two rasterisers run on one PDF leave
  // `scene-pdftoppm.png` and `scene-mutool.png` side by side and neither can be compared with the
  // other's picture.
  const std::filesystem::path out = pdf.parent_path() / (pdf.stem().string() + "-" + tool);
  if (tool == "mutool") {
    // mutool takes the complete output name, extension included, and is run at 72 dpi; the `dpi`
    // argument reaches pdftoppm only.
    const KeloTest::ToolResult result =
        KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-o", out.string() + ".png", pdf.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
  } else {
    // pdftoppm appends `.png` itself, hence the bare name. Without `-singlefile` it would also add
    // a page number, and the name built for LoadPng below would not match.
    const KeloTest::ToolResult result =
        KeloTest::RunTool("pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), out.string()});
    EXPECT_TRUE(result.Succeeded()) << result;
  }
  return LoadPng(out.string() + ".png");
}

// `-r72` gives one pixel per point, the scale of a page printed at the default 72 dpi. The two
// AlphaBits options switch on anti-aliasing, which Ghostscript leaves off by default and the
// software target's curves and slanted lines have.
Picture RasterisePostScript(const std::filesystem::path& ps) {
  const std::filesystem::path out = ps.parent_path() / (ps.stem().string() + "-gs.png");
  const KeloTest::ToolResult result =
      KeloTest::RunTool("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72", "-dTextAlphaBits=4",
                               "-dGraphicsAlphaBits=4", "-sOutputFile=" + out.string(), ps.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  return LoadPng(out);
}

// Shift 0 is blue, 8 green, 16 red and 24 alpha. Differences stops below 24: the page is composed
// on opaque white, so alpha carries nothing to compare.
int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); }

// The pixels of `actual` that differ from `expected` by more than `tolerance` in a colour channel,
// leaving out the reference's edges (pixels whose 5 x 5 neighbourhood spans more than 32 levels):
// anti-aliasing and image placement put those differently in every rasteriser. Up to `allowed`
// thousandths of the compared pixels may differ.
std::string Differences(const Picture& expected, const Picture& actual, int tolerance, int allowed = 0) {
  // This has to come first, because the loops index both pictures with the expected width and
  // height; a smaller actual picture would be read past its end.
  if (expected.width != actual.width || expected.height != actual.height) {
    return "size " + std::to_string(actual.width) + " x " + std::to_string(actual.height) + ", expected " +
           std::to_string(expected.width) + " x " + std::to_string(expected.height);
  }
  int count = 0;
  int compared = 0;
  std::string first;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      bool edge = false;
      const std::uint32_t centre = expected.pixels[static_cast<std::size_t>(y * expected.width + x)];
      // Both loops stop at the first neighbour that makes the pixel an edge. A blue 0xFF2040C0
      // next to white differs by 0xFF - 0x20 = 223 in red, so the two pixels on each side of such
      // a border are left out.
      for (int dy = -2; dy <= 2 && !edge; ++dy) {
        for (int dx = -2; dx <= 2 && !edge; ++dx) {
          // At the picture's border the neighbourhood repeats the outermost pixels, so the border
          // itself does not count as an edge and is compared too.
          const int nx = std::clamp(x + dx, 0, expected.width - 1);
          const int ny = std::clamp(y + dy, 0, expected.height - 1);
          const std::uint32_t near = expected.pixels[static_cast<std::size_t>(ny * expected.width + nx)];
          for (int shift = 0; shift < 24; shift += 8)
            edge = edge || std::abs(Channel(near, shift) - Channel(centre, shift)) > 32;
        }
      }
      if (edge) continue;
      // Edge pixels do not get here, so the allowance at the end is a share of the flat areas and
      // does not grow with the number of edges in a drawing.
      ++compared;
      const std::uint32_t got = actual.pixels[static_cast<std::size_t>(y * expected.width + x)];
      int worst = 0;
      for (int shift = 0; shift < 24; shift += 8)
        worst = std::max(worst, std::abs(Channel(got, shift) - Channel(centre, shift)));
      if (worst > tolerance) {
        // Each bad pixel raises the count, but only the first in reading order is described. That
        // keeps the message short and still gives a place to look at.
        if (count++ == 0) {
          char text[96];
          std::snprintf(text, sizeof text, "first at (%d, %d): %06X, expected %06X", x, y, got & 0xFFFFFFu,
                        centre & 0xFFFFFFu);
          first = text;
        }
      }
    }
  }
  // With `allowed` 1 and 80000 compared pixels, 80 bad ones pass (80 * 1000 <= 1 * 80000) and 81
  // do not. With `allowed` 0 a single one fails. The empty string means a match, which is why the
  // tests compare the result with "".
  if (static_cast<long>(count) * 1000 <= static_cast<long>(allowed) * compared) return std::string();
  return std::to_string(count) + " pixels differ; " + first;
}

std::shared_ptr<Geometry> Star(float cx, float cy, float r, FillRule::Enum rule) {
  return ReferenceScene::Star(cx, cy, r, rule);
}

// The solid red quarter at the top left makes the tile asymmetric, so a repeated, mirrored,
// flipped or shifted tile each gives a different picture. A plain chequerboard would hide some of
// these mistakes. The colours are opaque, so premultiplying does not change them.
std::shared_ptr<Bitmap> Checker() {
  return PixelTest::MakeBitmap(PixelFormat::PARGB32, 8, 8, [](int x, int y) {
    if (x < 4 && y < 4) return 0xFFC02020u;
    return ((x + y) & 1) ? 0xFF000000u : 0xFFA0A0A0u;
  });
}

void FillWithBitmap(RenderTarget& target, ExtendMode::Enum mode) {
  auto brush = NewShared<BitmapBrush>(Checker());
  brush->SetExtendModeX(mode);
  brush->SetExtendModeY(mode);
  // Nearest neighbour keeps each bitmap pixel a flat square of 10 x 10 units. Smoothing would turn
  // the whole tile into ramps, which rasterisers compute differently and which the edge test would
  // largely leave out.
  brush->SetInterpolationMode(InterpolationMode::NearestNeighbor);
  // The tiles start where the fill starts.
  brush->SetTransform(Matrix(10.0f, 0.0f, 0.0f, 10.0f, 20.0f, 20.0f));
  // A tile is 8 * 10 = 80 units wide and the fill 260, so it holds three and a quarter tiles each
  // way. Under Clamp everything past 100 comes from the bitmap's last column and row.
  target.FillRectangle(Rect<float>(20.0f, 20.0f, 280.0f, 280.0f), brush);
}

// One glyph-like mask drawn through several times: where the fill stays on the mask's pixels, and
// where it reaches past them onto the clamped edge.
void FillThroughBitmapShape(RenderTarget& target, SoftMaskType::Enum type) {
  const std::shared_ptr<Bitmap> shape = PixelTest::MakeBitmap(PixelFormat::PARGB32, 10, 10, [](int x, int y) {
    if (x == 9) return 0xFF000000u;  // the edge the clamp extends
    // Blocks of 2 x 3 pixels alternate between opaque and open, and in the open ones each fifth
    // diagonal is half covered. The mask thus has three alpha levels, so reducing it to one bit
    // shows up.
    return ((x / 2 + y / 3) & 1) ? 0xFF000000u : (x + y) % 5 == 0 ? 0x80000000u : 0x00000000u;
  });
  // The mask covers 10 * 8 = 80 units from (x, y), and `reach` extends the fill to the right of
  // it. There the mask repeats its opaque last column, so Alpha paints that strip in full and
  // InverseAlpha leaves it out. The state pushed around each fill keeps its mask from reaching the
  // next one.
  const auto through = [&](float x, float y, float reach, std::uint32_t colour) {
    auto mask = NewShared<BitmapBrush>(shape);
    mask->SetInterpolationMode(InterpolationMode::NearestNeighbor);
    mask->SetTransform(Matrix(8.0f, 0.0f, 0.0f, 8.0f, x, y));
    target.PushState();
    target.SetShapeMask(mask, type);
    target.FillRectangle(Rect<float>(x, y, x + 80.0f + reach, y + 80.0f), NewShared<SolidBrush>(colour));
    target.PopState();
  };
  // This band is drawn first, so the lower two fills lie on a colour while the upper two lie on
  // white paper. Where the mask is open, the yellow has to show through unchanged.
  target.FillRectangle(Rect<float>(0.0f, 150.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFFE0C020u));
  through(20.0f, 20.0f, 0.0f, 0xFF2040C0u);
  through(120.0f, 20.0f, 60.0f, 0xFFC02040u);
  // The fill's own alpha of 0x80 combines with the mask's: where the mask is 0x80 too, only about
  // a quarter of the green lands on the yellow.
  through(20.0f, 180.0f, 0.0f, 0x8020A040u);
  through(120.0f, 180.0f, 0.0f, 0xFF2040C0u);
}

// `draw` runs once for the software picture and once for the printed page, so it must give the
// same drawing each time it is called. `name` becomes part of a GoogleTest test name, so it must
// be unique and hold only letters, digits and underscores; some tests also look a case up by it.
struct FillCase {
  const char* name;
  Draw draw;
  // Thousandths of the pixels that may differ: a mirrored tile prints as four reflected copies of
  // the bitmap, and poppler anti-aliases the seams between them.
  int allowed = 0;
};

const std::vector<FillCase>& FillCases() {
  // A local static is built at the first call, which matters because the test instantiation below
  // already asks for the size while the program's globals are being set up. The metafile copy test
  // takes entry 0, so a new first entry changes what that test draws.
  static const std::vector<FillCase> cases = {
      {"NonZeroStar",
       [](RenderTarget& t) {
         t.FillGeometry(Star(150, 150, 120, FillRule::NonZero), NewShared<SolidBrush>(0xFF2040C0u));
       }},
      {"EvenOddStar",
       [](RenderTarget& t) {
         t.FillGeometry(Star(150, 150, 120, FillRule::EvenOdd), NewShared<SolidBrush>(0xFFC04020u));
       }},
      {"DashedStroke",
       [](RenderTarget& t) {
         auto zigzag = NewShared<Geometry>();
         zigzag->BeginFigure(Point<float>(30.0f, 30.0f));
         zigzag->LineTo(Point<float>(270.0f, 120.0f));
         zigzag->LineTo(Point<float>(30.0f, 270.0f));
         zigzag->EndFigure();
         StrokeParameters dashed;
         dashed.lineJoin = LineJoin::Round;
         dashed.lineCap = LineCap::Square;
         dashed.dashes = {3.0f, 2.0f};
         t.StrokeGeometry(zigzag, NewShared<SolidBrush>(0xFF008000u), 12.0f, dashed);
       }},
      {"ClipsIntersected",
       [](RenderTarget& t) {
         t.PushState();
         t.ClipRectangle(Rect<float>(40.0f, 40.0f, 200.0f, 260.0f), CombineMode::Intersect);
         // The second clip narrows the first and does not replace it: what remains is the part of
         // the ellipse left of x = 200 and below y = 40. The fill covers the whole page, so the
         // coloured shape is exactly the clip.
         t.ClipEllipse(Rect<float>(60.0f, 20.0f, 280.0f, 240.0f), CombineMode::Intersect);
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFF6030A0u));
         t.PopState();
         // Unclipped again after the pop.
         t.FillRectangle(Rect<float>(250.0f, 250.0f, 290.0f, 290.0f), NewShared<SolidBrush>(0xFF30A060u));
       }},
      {"BitmapClamp", [](RenderTarget& t) { FillWithBitmap(t, ExtendMode::Clamp); }},
      {"BitmapRepeat", [](RenderTarget& t) { FillWithBitmap(t, ExtendMode::Repeat); }},
      {"BitmapMirror", [](RenderTarget& t) { FillWithBitmap(t, ExtendMode::Mirror); }, 10},
      {"BitmapShapeMasks", [](RenderTarget& t) { FillThroughBitmapShape(t, SoftMaskType::Alpha); }},
      // Image masks: the set samples mask the fill out.
      {"BitmapImageMasks", [](RenderTarget& t) { FillThroughBitmapShape(t, SoftMaskType::InverseAlpha); }},
      {"LinearGradient",
       [](RenderTarget& t) {
         // A point's colour comes from its projection on the slanted axis from (40, 0) to (260,
         // 100). (150, 50) projects to 0.5, half red and half blue. (290, 150), at the right end
         // of the ellipse, projects to 1.2, so the case also covers what is painted past the last
         // stop.
         auto linear = NewShared<LinearGradient>(Color(0xFFFF0000u), Color(0xFF0000FFu), Point<float>(40.0f, 0.0f),
                                                 Point<float>(260.0f, 100.0f));
         t.FillEllipse(Rect<float>(10.0f, 30.0f, 290.0f, 270.0f), NewShared<GradientBrush>(linear));
       }},
      {"RadialGradient",
       [](RenderTarget& t) {
         // The square reaches 130 units from the centre at its sides and about 184 at its corners,
         // beyond the radius of 120. What a gradient paints outside its circle is therefore
         // compared as well.
         auto radial =
             NewShared<RadialGradient>(Color(0xFFFFFF00u), Color(0xFF006000u), Point<float>(150.0f, 150.0f), 120.0f);
         t.FillRectangle(Rect<float>(20.0f, 20.0f, 280.0f, 280.0f), NewShared<GradientBrush>(radial));
       }},
      {"BitmapOpacityHalf",
       [](RenderTarget& t) {
         // Without the blue band the half-opaque bitmap would only mix with white, and one blended
         // against white in advance, then printed opaque, could pass.
         t.FillRectangle(Rect<float>(0.0f, 100.0f, 300.0f, 200.0f), NewShared<SolidBrush>(0xFF0000A0u));
         t.PushState();
         t.TranslateTransform(30.0f, 30.0f);
         t.ScaleTransform(30.0f, 30.0f);
         t.DrawBitmap(Checker(), 0.5f);
         t.PopState();
       }},
      {"SoftMaskedFill",
       [](RenderTarget& t) {
         // Only the alpha of the stops matters to an Alpha mask; their black does not. At x = 150
         // the mask is at one half, so 0xC00060 on white comes out near 0xDF7FAF.
         auto fade = NewShared<LinearGradient>(Color(0xFF000000u), Color(0x00000000u), Point<float>(30.0f, 0.0f),
                                               Point<float>(270.0f, 0.0f));
         t.PushState();
         t.SetOpacityMask(NewShared<GradientBrush>(fade), SoftMaskType::Alpha);
         t.FillRectangle(Rect<float>(20.0f, 60.0f, 280.0f, 240.0f), NewShared<SolidBrush>(0xFFC00060u));
         t.PopState();
       }},
      {"MultiplyOverFill",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(20.0f, 20.0f, 200.0f, 200.0f), NewShared<SolidBrush>(0xFF40C0FFu));
         t.SetBlendMode(BlendMode::Multiply);
         // Over white, Multiply leaves the circle's own 0xFFC040. Over the blue square it
         // multiplies channel by channel: green is 0xC0 * 0xC0 / 0xFF, so the overlap is about
         // 0x409140.
         t.FillCircle(Point<float>(180.0f, 180.0f), 100.0f, NewShared<SolidBrush>(0xFFFFC040u));
         t.SetBlendMode(BlendMode::Normal);
       }},
      {"BlendModesOutlastClips",
       [](RenderTarget& t) {
         // The blend mode is set before the state is pushed, so it has to hold both inside the
         // clip and after the pop.
         t.SetBlendMode(BlendMode::Multiply);
         t.PushState();
         t.ClipRectangle(Rect<float>(50.0f, 50.0f, 150.0f, 150.0f), CombineMode::Intersect);
         // On white this gives the fill's own 0x00708F. The 0x9A9A9A fill after it darkens the
         // shared square from 100 to 150 to about 0x004456; had the pop lost the blend mode, that
         // square would be plain grey.
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 200.0f, 200.0f), NewShared<SolidBrush>(0xFF00708Fu));
         t.PopState();
         // Still multiplied, now without a clip, over the first fill and over white.
         t.FillRectangle(Rect<float>(100.0f, 100.0f, 250.0f, 250.0f), NewShared<SolidBrush>(0xFF9A9A9Au));
         // And under other operators after another clip.
         t.PushState();
         t.ClipRectangle(Rect<float>(0.0f, 200.0f, 300.0f, 300.0f), CombineMode::Intersect);
         t.SetBlendMode(BlendMode::Difference);
         t.FillRectangle(Rect<float>(20.0f, 180.0f, 120.0f, 290.0f), NewShared<SolidBrush>(0xFF20C0E0u));
         t.PopState();
         t.FillRectangle(Rect<float>(60.0f, 150.0f, 280.0f, 240.0f), NewShared<SolidBrush>(0xFF40A0E0u));
         // A masked group's picture is clipped to its pixels; what follows still blends.
         t.PushState();
         t.SetOpacityMask(NewShared<SolidBrush>(0xC0000000u), SoftMaskType::Alpha);
         // The four values are the bounds, the opacity, whether the group is isolated and whether
         // it knocks out, in this order in the cases below as well.
         t.BeginLayer(LayerParameters{Rect<float>(200.0f, 20.0f, 280.0f, 100.0f), 1.0f, true, false});
         t.FillRectangle(Rect<float>(200.0f, 20.0f, 280.0f, 100.0f), NewShared<SolidBrush>(0xFFE06020u));
         t.EndLayer();
         t.PopState();
         t.FillRectangle(Rect<float>(240.0f, 60.0f, 300.0f, 130.0f), NewShared<SolidBrush>(0xFF2060E0u));
         t.SetBlendMode(BlendMode::Normal);
       }},
      {"LayerOpacity",
       [](RenderTarget& t) {
         // The opacity applies once, to the finished group. Blue covers red inside it, so the
         // overlap is half blue on white, about 0x7F7FFF. Halving each circle by itself would let
         // the red through and give about 0x7F3FBF.
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.5f, true, false});
         t.FillCircle(Point<float>(120.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0xFFFF0000u));
         t.FillCircle(Point<float>(180.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0xFF0000FFu));
         t.EndLayer();
       }},
      {"KnockoutLayer",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 120.0f, 300.0f, 180.0f), NewShared<SolidBrush>(0xFF00A000u));
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 1.0f, true, true});
         // The second circle replaces the first where they overlap, also under a blend mode.
         t.FillCircle(Point<float>(120.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0x80FF0000u));
         // In an isolated knockout group each element starts from transparency, so Multiply finds
         // nothing to multiply with and the circle keeps its own blue. Where both circles lie on
         // the green band, half blue over 0x00A000 gives about 0x005080, with no red in it.
         t.SetBlendMode(BlendMode::Multiply);
         t.FillCircle(Point<float>(180.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0x800000FFu));
         t.SetBlendMode(BlendMode::Normal);
         t.PushState();
         t.TranslateTransform(200.0f, 20.0f);
         t.ScaleTransform(20.0f, 20.0f);
         t.DrawBitmap(Checker(), 0.5f);
         t.PopState();
         t.EndLayer();
       }},
      {"NonIsolatedLayerBlendsWithTheBackdrop",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 100.0f), NewShared<SolidBrush>(0xFF2080E0u));
         t.FillRectangle(Rect<float>(0.0f, 100.0f, 300.0f, 200.0f), NewShared<SolidBrush>(0xFFE0A020u));
         t.FillRectangle(Rect<float>(0.0f, 200.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFF40A040u));
         // Nothing reaches past the bound; each mode blends with the stripes, not with transparency.
         t.BeginLayer(LayerParameters{Rect<float>(10.0f, 10.0f, 290.0f, 290.0f), 1.0f, false, false});
         // Each mode gets a column 60 units wide that crosses all three stripes, giving fifteen
         // pairs of mode and backdrop. Multiply on the top stripe turns 0xC06080 over 0x2080E0
         // into about 0x183070. Blended with transparency, the five columns would all be the plain
         // 0xC06080.
         const struct {
           BlendMode::Enum mode;
           float x;
         } modes[] = {{BlendMode::Multiply, 0.0f},
                      {BlendMode::Screen, 60.0f},
                      {BlendMode::Difference, 120.0f},
                      {BlendMode::Overlay, 180.0f},
                      {BlendMode::Darken, 240.0f}};
         for (const auto& m : modes) {
           t.SetBlendMode(m.mode);
           t.FillRectangle(Rect<float>(m.x, 0.0f, m.x + 60.0f, 300.0f), NewShared<SolidBrush>(0xFFC06080u));
         }
         t.EndLayer();
       }},
      {"TranslucentNonIsolatedLayers",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 150.0f), NewShared<SolidBrush>(0xFF2080E0u));
         t.FillRectangle(Rect<float>(0.0f, 150.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFFE0A020u));
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.6f, false, false});
         t.SetBlendMode(BlendMode::Multiply);
         // On the top stripe, outside the second circle, Multiply gives about 0x08100E. Mixing 0.6
         // of that with 0.4 of the stripe 0x2080E0 leaves about 0x123D62. A backdrop counted a
         // second time as part of the layer's own picture would shift this colour.
         t.FillCircle(Point<float>(100.0f, 150.0f), 80.0f, NewShared<SolidBrush>(0xFF402010u));
         t.SetBlendMode(BlendMode::Difference);
         t.FillCircle(Point<float>(160.0f, 150.0f), 80.0f, NewShared<SolidBrush>(0xC0FFFF40u));
         t.EndLayer();
       },
       // The first circle's rim shows faintly through the second.
       1},
      {"TranslucentNonIsolatedLayerInAGroup",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 150.0f), NewShared<SolidBrush>(0xFF2080E0u));
         t.BeginLayer(LayerParameters{Rect<float>(180.0f, 20.0f, 290.0f, 280.0f), 1.0f, true, false});
         t.FillRectangle(Rect<float>(180.0f, 20.0f, 290.0f, 150.0f), NewShared<SolidBrush>(0x8000C000u));
         // Its backdrop is the group's content so far, transparent below the green.
         t.BeginLayer(LayerParameters{Rect<float>(180.0f, 20.0f, 290.0f, 280.0f), 0.5f, false, false});
         t.SetBlendMode(BlendMode::Screen);
         // Below y = 150 the group is still transparent, so Screen leaves 0x4040FF, and half of it
         // on the white page is about 0x9F9FFF. Had the page been taken as the backdrop, Screen
         // against white would give white there.
         t.FillRectangle(Rect<float>(200.0f, 60.0f, 270.0f, 240.0f), NewShared<SolidBrush>(0xFF4040FFu));
         t.EndLayer();
         t.EndLayer();
       }},
      {"MaskedNonIsolatedLayer",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFF40A0A0u));
         auto fade = NewShared<LinearGradient>(Color(0xFF000000u), Color(0x00000000u), Point<float>(30.0f, 0.0f),
                                               Point<float>(270.0f, 0.0f));
         t.PushState();
         t.SetOpacityMask(NewShared<GradientBrush>(fade), SoftMaskType::Alpha);
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.8f, false, false});
         t.SetBlendMode(BlendMode::Multiply);
         // Mask and layer opacity multiply. At x = 150 they leave 0.5 * 0.8 = 0.4 of the blended
         // colour, about 0x382814, over 0.6 of the backdrop 0x40A0A0: about 0x3D7068.
         t.FillRectangle(Rect<float>(20.0f, 60.0f, 280.0f, 240.0f), NewShared<SolidBrush>(0xFFE04020u));
         t.EndLayer();
         t.PopState();
       },
       1},
      {"NonIsolatedKnockoutLayer",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 150.0f), NewShared<SolidBrush>(0xFF2080E0u));
         t.FillRectangle(Rect<float>(0.0f, 150.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFFE0A020u));
         // Each circle meets the stripes alone: the stripes, not the first circle, show through the
         // second.
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.7f, false, true});
         t.FillCircle(Point<float>(120.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0xC0202020u));
         // In the overlap the yellow weighs about 0.5 * 0.7 = 0.35 and the stripe the remaining
         // 0.65. The dark first circle adds nothing there, although it was drawn earlier in the
         // same layer.
         t.FillCircle(Point<float>(180.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0x80FFFF00u));
         t.EndLayer();
       },
       // The yellow circle's rim is faint over the orange stripe.
       2},
      {"MaskSetInsideALayerEndsWithIt",
       [](RenderTarget& t) {
         auto fade = NewShared<LinearGradient>(Color(0xFF000000u), Color(0x00000000u), Point<float>(30.0f, 0.0f),
                                               Point<float>(270.0f, 0.0f));
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 1.0f, true, false});
         t.SetOpacityMask(NewShared<GradientBrush>(fade), SoftMaskType::Alpha);
         t.FillRectangle(Rect<float>(20.0f, 20.0f, 280.0f, 140.0f), NewShared<SolidBrush>(0xFFC00060u));
         // No state is pushed around the mask, so ending the layer is what has to remove it. If it
         // stayed, the blue fill below would fade out towards the right.
         t.EndLayer();
         t.FillRectangle(Rect<float>(20.0f, 160.0f, 280.0f, 280.0f), NewShared<SolidBrush>(0xFF0060C0u));
       }},
      {"MaskBeforeALayerAppliesToItsPicture",
       [](RenderTarget& t) {
         auto fade = NewShared<LinearGradient>(Color(0xFF000000u), Color(0x00000000u), Point<float>(30.0f, 0.0f),
                                               Point<float>(270.0f, 0.0f));
         t.PushState();
         t.SetOpacityMask(NewShared<GradientBrush>(fade), SoftMaskType::Alpha);
         // Masked once as a whole: the red circle does not show through the blue one.
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 1.0f, true, false});
         t.FillCircle(Point<float>(120.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0xFFFF0000u));
         t.FillCircle(Point<float>(180.0f, 150.0f), 90.0f, NewShared<SolidBrush>(0xFF0000FFu));
         t.EndLayer();
         t.PopState();
       },
       // Where the mask fades out, the circles' anti-aliased rims are too faint to count as edges.
       1},
      {"DeeplyNestedGroups",
       [](RenderTarget& t) {
         // Far deeper than cairo can walk when it writes the page. Opaque groups, so that no
         // rasteriser's rounding adds up over the levels.
         constexpr int kDepth = 3000;
         // Far apart, so that where two levels meet is an edge.
         constexpr std::uint32_t kColours[] = {0xFFC04000u, 0xFF00C040u, 0xFF4000C0u, 0xFFF0F0F0u, 0xFF202020u};
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 150.0f), NewShared<SolidBrush>(0xFF2080E0u));
         for (int i = 0; i < kDepth; ++i) {
           // 37 and 53 have no factor in common with 240, and 240 is a multiple of 5, so position
           // and colour repeat together after 240 levels. The deepest 240 levels therefore cover
           // all squares drawn before them, and the picture shows whether the innermost groups
           // survived.
           const float x = static_cast<float>(20 + (i * 37) % 240);
           const float y = static_cast<float>(20 + (i * 53) % 240);
           t.BeginLayer(LayerParameters{Rect<float>(10.0f, 10.0f, 290.0f, 290.0f), 1.0f, true, false});
           t.FillRectangle(Rect<float>(x, y, x + 40.0f, y + 40.0f), NewShared<SolidBrush>(kColours[i % 5]));
         }
         // The layers are closed only after all of them have been opened. Closing each one inside
         // the first loop would give 3000 groups side by side and no depth at all.
         for (int i = 0; i < kDepth; ++i) t.EndLayer();
       },
       // poppler smooths the rims of the pictures of the deepest groups against the white page.
       1},
      {"ManyOverlappingTranslucentNonIsolatedLayers",
       [](RenderTarget& t) {
         // Each layer's backdrop is everything before it: taken again for each, it doubles.
         for (int i = 0; i < 40; ++i) {
           // Each step moves the square by 5 units, so a layer overlaps the 19 before it. The last
           // one starts at 195 and ends at 295, still on the page.
           const float at = static_cast<float>(5 * i);
           t.BeginLayer(LayerParameters{Rect<float>(at, at, at + 100.0f, at + 100.0f), 0.75f, false, false});
           // The addition works on the whole number and carries out of the blue byte. At i = 11 it
           // gives 0xFF204102: blue starts again near zero and green goes up by one. Alpha is
           // never touched, so the fills stay opaque.
           t.FillRectangle(Rect<float>(at, at, at + 100.0f, at + 100.0f), NewShared<SolidBrush>(0xFF2040C0u + 6 * i));
           t.EndLayer();
         }
       }},
      {"BlendingInsideNestedTranslucentNonIsolatedLayers",
       [](RenderTarget& t) {
         t.FillRectangle(Rect<float>(0.0f, 0.0f, 300.0f, 150.0f), NewShared<SolidBrush>(0xFF2080E0u));
         t.FillRectangle(Rect<float>(0.0f, 150.0f, 300.0f, 300.0f), NewShared<SolidBrush>(0xFFE0A020u));
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.8f, false, false});
         t.FillRectangle(Rect<float>(40.0f, 40.0f, 160.0f, 260.0f), NewShared<SolidBrush>(0xFF20C040u));
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 300.0f, 300.0f), 0.6f, false, false});
         t.FillRectangle(Rect<float>(180.0f, 40.0f, 280.0f, 120.0f), NewShared<SolidBrush>(0xFFC02020u));
         // Blends with the green, the stripes and the red square drawn in the same layer.
         t.SetBlendMode(BlendMode::Multiply);
         t.FillRectangle(Rect<float>(100.0f, 80.0f, 240.0f, 220.0f), NewShared<SolidBrush>(0xFF8080FFu));
         t.SetBlendMode(BlendMode::Normal);
         t.FillRectangle(Rect<float>(60.0f, 230.0f, 280.0f, 280.0f), NewShared<SolidBrush>(0xFF606060u));
         t.EndLayer();
         // The inner layer has ended, so this square belongs to the outer one and gets its opacity
         // of 0.8 alone. One fifth of the top stripe shows through the black, about 0x061A2D.
         t.FillRectangle(Rect<float>(10.0f, 10.0f, 60.0f, 60.0f), NewShared<SolidBrush>(0xFF000000u));
         t.EndLayer();
       },
       // The blended square's rim over the stripes.
       1},
      {"NothingUnderAnInfiniteTransform",
       [](RenderTarget& t) {
         t.PushState();
         // cairo answers a matrix it cannot invert with an error that stays on the context and
         // silences everything drawn afterwards. The fill has to be dropped before such a matrix
         // gets that far, and the page must still close properly.
         t.SetTransform(Matrix(std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 1.0f, 0.0f, 0.0f));
         t.FillRectangle(Rect<float>(10.0f, 10.0f, 100.0f, 100.0f), NewShared<SolidBrush>(0xFF000000u));
         t.PopState();
         // A geometry without a single figure must add nothing to the page and must not fail.
         auto empty = NewShared<Geometry>();
         t.FillGeometry(empty, NewShared<SolidBrush>(0xFF000000u));
       }},
  };
  return cases;
}

// The parameter is an index into FillCases(), so a drawing added to that table is tested without
// any further change here.
class GdiPrintFillOracleTest : public testing::TestWithParam<std::size_t> {};

TEST_P(GdiPrintFillOracleTest, PrintsLikeTheSoftwareTarget) {
  if (!KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const FillCase& fill = FillCases()[GetParam()];
  KeloTest::ScratchFolder folder;
  const std::filesystem::path pdf = folder / "page.pdf";
  const Size<int> size(300, 300);
  Print(pdf, PrintDevice::Format::Pdf, size, fill.draw);
  // One `draw` feeds both sides, so no stored reference picture is needed. A tolerance of 4 levels
  // leaves room for rounding in the PDF's numbers and in poppler's blending.
  EXPECT_EQ(Differences(DrawInSoftware(size, fill.draw), RasterisePdf(pdf), 4, fill.allowed), "") << fill.name;
}

// The index alone would name the tests 0, 1, 2 and so on; the generator puts the case's name in
// its place, so a failure or a filter refers to the drawing.
INSTANTIATE_TEST_SUITE_P(Fills, GdiPrintFillOracleTest, testing::Range<std::size_t>(0, FillCases().size()),
                         [](const testing::TestParamInfo<std::size_t>& info) { return FillCases()[info.param].name; });

// The page's recording and the groups reopened for a backdrop keep to device pixels when a point
// is not one pixel.
TEST(GdiPrintOracleTest, NonIsolatedLayersFindTheirBackdropAtPrinterResolution) {
  if (!KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const char* name : {"TranslucentNonIsolatedLayers", "TranslucentNonIsolatedLayerInAGroup"}) {
    const auto fill = std::find_if(FillCases().begin(), FillCases().end(),
                                   [name](const FillCase& c) { return std::string(c.name) == name; });
    // A case renamed in the table fails here by name; otherwise the end iterator would be
    // dereferenced below.
    ASSERT_NE(fill, FillCases().end()) << name;
    KeloTest::ScratchFolder folder;
    const std::filesystem::path pdf = folder / "page.pdf";
    const Size<int> size(300, 300);
    // The page is 150 points wide and rasterised at 144 dpi, so it is 300 pixels again and can be
    // held against the same software picture. A backdrop placed in points where pixels are meant
    // would be off by a factor of two, which 72 dpi cannot show.
    Print(pdf, PrintDevice::Format::Pdf, size, fill->draw, 144.0f);
    EXPECT_EQ(Differences(DrawInSoftware(size, fill->draw), RasterisePdf(pdf, "pdftoppm", 144), 4, fill->allowed), "")
        << name;
  }
}

TEST(GdiPrintOracleTest, TheReferenceScenePrintsToPdfAndPostScript) {
  const Draw scene = [](RenderTarget& t) {
    // Print and DrawInSoftware call this between their BeginPaint and EndPaint, but the scene is
    // drawn outside such a pair. The BeginPaint at the end gives the caller's EndPaint its partner
    // again.
    t.EndPaint();
    ReferenceScene::DrawScene(t);
    t.BeginPaint();
  };
  const Size<int> size(160, 120);
  const Picture expected = DrawInSoftware(size, scene);
  KeloTest::ScratchFolder folder;
  if (KeloTest::HaveTool("pdftoppm") && KeloTest::HaveTool("mutool")) {
    Print(folder / "scene.pdf", PrintDevice::Format::Pdf, size, scene);
    // The scene is compared more loosely than the single fills: 16 levels per channel, and up to
    // ten thousandths, one per cent, of the compared pixels may exceed that.
    EXPECT_EQ(Differences(expected, RasterisePdf(folder / "scene.pdf"), 16, 10), "") << "pdftoppm";
    EXPECT_EQ(Differences(expected, RasterisePdf(folder / "scene.pdf", "mutool"), 16, 10), "") << "mutool";
    // Vector output: nothing of the page is a font.
    const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {(folder / "scene.pdf").string()});
    // pdffonts prints two header lines and then one line per font, so exactly two line ends mean
    // that the list is empty.
    EXPECT_EQ(std::count(fonts.output.begin(), fonts.output.end(), '\n'), 2) << fonts.output;
  }
  if (KeloTest::HaveTool("gs")) {
    Print(folder / "scene.ps", PrintDevice::Format::PostScript, size, scene);
    EXPECT_EQ(Differences(expected, RasterisePostScript(folder / "scene.ps"), 16, 10), "") << "gs";
  } else {
    // The PDF half has already run by now, so the skip concerns PostScript only. It comes last
    // because GTEST_SKIP leaves the test at once.
    GTEST_SKIP() << "gs (ghostscript) is not installed";
  }
}

TEST(GdiPrintOracleTest, PagesKeepTheirSizesAndAFailedDocumentLeavesTheTarget) {
  if (!KeloTest::HaveTool("pdfinfo") || !KeloTest::HaveTool("qpdf")) GTEST_SKIP() << "pdfinfo or qpdf is not installed";
  KeloTest::ScratchFolder folder;
  const std::filesystem::path pdf = folder / "pages.pdf";
  {
    auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 600.0f);
    device->BeginPage(612.0f, 792.0f);
    GdiDeviceRenderTarget first(device);
    // A 600 dpi page: device pixels at that resolution.
    EXPECT_EQ(first.GetSize(), Size<int>(5100, 6600));
    first.BeginPaint();
    first.FillRectangle(Rect<float>(600.0f, 600.0f, 1200.0f, 1200.0f), NewShared<SolidBrush>(0xFF000000u));
    first.EndPaint();
    device->BeginPage(300.0f, 200.0f);
    // A target is made after the BeginPage whose page it draws on; this one belongs to the second
    // page, while `first` had the first.
    GdiDeviceRenderTarget second(device);
    GdiDeviceRenderTarget copy(second);
    copy.SetTransform(Matrix(2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f));
    // The transform was set through the copy and is read through the original: copies of a target
    // share one state.
    EXPECT_EQ(second.GetTransform(), Matrix(2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f));
    // Up to Close nothing may appear under the final name, so a reader never finds a half-written
    // document there.
    EXPECT_FALSE(std::filesystem::exists(pdf));
    ASSERT_TRUE(device->Close());
    EXPECT_EQ(device->GetPageCount(), 2);
  }
  EXPECT_TRUE(KeloTest::RunTool("qpdf", {"--check", pdf.string()}).QpdfSucceeded());
  // With a page range pdfinfo lists the size of each page on its own line, the form searched for
  // below. Without `-l` it prints a single size without a page number.
  const std::string info = KeloTest::RunTool("pdfinfo", {"-l", "2", pdf.string()}).output;
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    1 size:  612 x 792 pts"), std::string::npos) << info;
  EXPECT_NE(info.find("Page    2 size:  300 x 200 pts"), std::string::npos) << info;

  // A device dropped without Close leaves the earlier file as it was.
  const auto before = std::filesystem::file_size(pdf);
  {
    // This device aims at the existing file and goes out of scope with a page begun. Its single
    // page of 100 x 100 points would make a file of another length, so an unchanged size shows
    // that the old document is still there.
    auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 72.0f);
    device->BeginPage(100.0f, 100.0f);
  }
  EXPECT_EQ(std::filesystem::file_size(pdf), before);
}

// The metafile's recording cannot be read back either: its layers find their backdrop like a
// printer's.
TEST(GdiPrintOracleTest, NonIsolatedLayersInAMetafile) {
  if (!KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const char* name : {"TranslucentNonIsolatedLayers", "NonIsolatedKnockoutLayer"}) {
    const auto fill = std::find_if(FillCases().begin(), FillCases().end(),
                                   [name](const FillCase& c) { return std::string(c.name) == name; });
    ASSERT_NE(fill, FillCases().end()) << name;
    KeloTest::ScratchFolder folder;
    const std::filesystem::path pdf = folder / "metafile.pdf";
    {
      // The inner block is needed: the metafile is written when its last target is destroyed, so
      // the rasteriser must not run before the closing brace.
      GdiMetafileRenderTarget target(pdf, Size<int>(300, 300), 72.0f, 72.0f);
      target.BeginPaint();
      target.Clear(0xFFFFFFFFu);
      fill->draw(target);
      target.EndPaint();
    }
    EXPECT_EQ(Differences(DrawInSoftware(Size<int>(300, 300), fill->draw), RasterisePdf(pdf), 4, fill->allowed), "")
        << name;
  }
}

TEST(GdiPrintOracleTest, TheMetafileIsWrittenWhenTheLastCopyGoes) {
  if (!KeloTest::HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  KeloTest::ScratchFolder folder;
  const std::filesystem::path pdf = folder / "metafile.pdf";
  const Draw draw = FillCases()[0].draw;
  {
    GdiMetafileRenderTarget target(pdf, Size<int>(300, 300), 72.0f, 72.0f);
    // The copy is made before anything is drawn and goes away after the drawing is complete. Its
    // end alone must not write the file, since `target` still holds the recording.
    std::unique_ptr<GdiMetafileRenderTarget> copy = std::make_unique<GdiMetafileRenderTarget>(target);
    target.BeginPaint();
    target.Clear(0xFFFFFFFFu);
    draw(target);
    target.EndPaint();
    copy.reset();
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(Differences(DrawInSoftware(Size<int>(300, 300), draw), RasterisePdf(pdf), 4), "");
}

TEST(GdiBitmapTest, LocksAndFillsCairoPixels) {
  GdiBitmap bitmap(Size<int>(8, 8), PixelFormat::PARGB32, 96.0f, 96.0f);
  ASSERT_TRUE(bitmap.GetCairoSurface());
  // Clearing to transparent first gives the pixels outside the part a known value, zero, so the
  // loop can tell whether the second fill went beyond its rectangle.
  bitmap.ColorFill(nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
  // The right and bottom sides are exclusive: columns 2 to 4 and rows 3 to 6, 3 * 4 = 12 pixels,
  // the number checked after the loop.
  const Rect<int> part(2, 3, 5, 7);
  bitmap.ColorFill(&part, Color(0xFF00FF00u));
  // cairo may hold back drawing, so a surface has to be flushed before its memory is read
  // directly. Its rows may also be longer than the visible pixels, hence the stride in the address
  // below.
  cairo_surface_flush(bitmap.GetCairoSurface().get());
  const unsigned char* data = cairo_image_surface_get_data(bitmap.GetCairoSurface().get());
  const int stride = cairo_image_surface_get_stride(bitmap.GetCairoSurface().get());
  int changed = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      std::uint32_t pixel;
      std::memcpy(&pixel, data + y * stride + 4 * x, 4);
      const bool inside = x >= 2 && x < 5 && y >= 3 && y < 7;
      EXPECT_EQ(pixel, inside ? 0xFF00FF00u : 0u) << x << ", " << y;
      changed += inside;
    }
  }
  EXPECT_EQ(changed, 12);
  // No cairo counterpart: no pixels, and a lock gives no memory.
  GdiBitmap gray(Size<int>(4, 4), PixelFormat::Gray8, 96.0f, 96.0f);
  EXPECT_FALSE(gray.GetCairoSurface());
  EXPECT_EQ(gray.Lock(nullptr, LockMode::Write).data, nullptr);
  // The lock gave no memory but is still paired with an Unlock, which has to cope with that.
  gray.Unlock();
}

// A window of 4 x 4 pixels in plain memory. The vector owns the pixels and GetPixels hands out a
// pointer to them, so the window must outlive any drawing and the vector must not be resized
// meanwhile. Clearing `alive` makes it look like a window that has been closed.
class FakeWindow : public NativeWindow {
 public:
  DevicePixels GetPixels() override { return DevicePixels{pixels.data(), 4, 4, 16, 96.0f, 96.0f}; }
  bool IsWindow() const override { return alive; }
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(16, 0u);
  bool alive = true;
};

// The pixels of a bitmap as bytes, rows packed.
std::vector<std::uint8_t> Bytes(const Bitmap& bitmap) {
  // The row length is rounded up to whole bytes: ten columns of one bit take (10 + 7) / 8 = 2
  // bytes, ten columns of eight bits take 10.
  const int row = (bitmap.GetSize().width * PixelFormat::GetBitsPerPixel(bitmap.GetPixelFormat()) + 7) / 8;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(row) * bitmap.GetSize().height);
  bitmap.CopyToMemory(nullptr, bytes.data(), row, row);
  return bytes;
}

TEST(NativeBitmapTest, BitmapsGoToCairoSurfacesAndComeBackWithTheirPixels) {
  // Premultiplied pixels go over as they are, both ways.
  const std::uint32_t argb[6] = {0xFFFF0000u, 0x80400000u, 0x00000000u, 0xFF00FF00u, 0xFF0000FFu, 0x40102030u};
  auto bitmap = NewShared<Bitmap>(Size<int>(3, 2), PixelFormat::PARGB32, 300.0f, 300.0f);
  bitmap->CopyFromMemory(nullptr, argb, 12, 12);
  NativeBitmapHandle handle = Bitmap::GetNativeBitmap(bitmap);
  ASSERT_NE(handle, nullptr);
  cairo_surface_t* surface = handle->surface.get();
  EXPECT_EQ(cairo_image_surface_get_format(surface), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(cairo_image_surface_get_width(surface), 3);
  // The checks through this pointer stay in the first row, so they need no stride. It points into
  // the surface's own memory and is valid only until the handle is deleted.
  const auto* first = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
  EXPECT_EQ(first[1], 0x80400000u);
  // A copy of its own: changing the bitmap afterwards leaves the handle as it was.
  bitmap->ColorFill(nullptr, 0xFF000000u);
  EXPECT_EQ(first[0], 0xFFFF0000u);
  const std::shared_ptr<Bitmap> back = Bitmap::GetFromNativeBitmap(handle);
  EXPECT_EQ(back->GetPixelFormat(), PixelFormat::PARGB32);
  // The bitmap went over with 300 dpi and comes back with 96: the resolution does not survive the
  // trip through a handle, only the pixels and their format do.
  EXPECT_EQ(back->GetDpiX(), 96.0f);
  std::vector<std::uint32_t> pixels(6);
  back->CopyToMemory(nullptr, pixels.data(), 12, 12);
  EXPECT_EQ(pixels, std::vector<std::uint32_t>(argb, argb + 6));
  // A handle from GetNativeBitmap belongs to the caller and is given back here. `surface` and
  // `first` must not be used after this.
  Bitmap::DeleteNativeBitmap(handle);

  // Grey becomes opaque premultiplied colour.
  auto grey = NewShared<Bitmap>(Size<int>(2, 1), PixelFormat::Gray8, 96.0f, 96.0f);
  const std::uint8_t levels[2] = {0x80, 0xFF};
  grey->CopyFromMemory(nullptr, levels, 2, 2);
  handle = Bitmap::GetNativeBitmap(grey);
  ASSERT_NE(handle, nullptr);
  cairo_surface_flush(handle->surface.get());
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(handle->surface.get()))[0],
            0xFF808080u);
  Bitmap::DeleteNativeBitmap(handle);

  // cairo's formats, each drawn by cairo itself: a rectangle over the first three of ten columns.
  struct Case {
    cairo_format_t format;
    PixelFormat::Enum expected;
    std::vector<std::uint8_t> firstRow;
  };
  const Case cases[] = {
      {CAIRO_FORMAT_A1, PixelFormat::Alpha1, {0xE0, 0x00}},
      {CAIRO_FORMAT_A8, PixelFormat::Alpha8, {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // This native bitmap lives on the stack and gives up its surface at the end of the loop body,
    // so it is not passed to DeleteNativeBitmap.
    NativeBitmap native{AdoptSurface(cairo_image_surface_create(c.format, 10, 2))};
    CairoContext cr = AdoptContext(cairo_create(native.surface.get()));
    // Without anti-aliasing a pixel is either fully covered or not at all, so the expected bytes
    // are exact in both formats. The fill uses cairo's default source, opaque black.
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr.get(), 0, 0, 3, 2);
    cairo_fill(cr.get());
    const std::shared_ptr<Bitmap> read = Bitmap::GetFromNativeBitmap(&native);
    EXPECT_EQ(read->GetPixelFormat(), c.expected);
    std::vector<std::uint8_t> bytes = Bytes(*read);
    // Bytes returns both rows; only the first one is compared.
    bytes.resize(c.firstRow.size());
    // Only the ten columns count: the bits past them are the bitmap's own padding.
    if (c.format == CAIRO_FORMAT_A1) bytes[1] &= 0xC0;
    EXPECT_EQ(bytes, c.firstRow);
  }

  // What has no counterpart raises; a null bitmap gives a null handle.
  NativeBitmap rgb565{AdoptSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, 2, 2))};
  EXPECT_THROW(Bitmap::GetFromNativeBitmap(&rgb565), Exception);
  EXPECT_THROW(Bitmap::GetFromNativeBitmap(nullptr), Exception);
  EXPECT_EQ(Bitmap::GetNativeBitmap(nullptr), nullptr);
}

TEST(DCHandleTest, TheLastReferenceDestroysTheContextAndRestoresItsState) {
  std::shared_ptr<DCHandle> handle = CreateMemoryDCHandle(Size<int>(4, 4));
  // The extra reference keeps the context alive after the handles are gone, so its count and its
  // state can still be inspected.
  cairo_t* context = cairo_reference(handle->Get());
  cairo_set_source_rgb(handle->Get(), 1.0, 0.0, 0.0);
  std::shared_ptr<DCHandle> second = handle;
  handle.reset();
  // One reference is the test's own, the other is shared by all copies of the handle, so dropping
  // one copy changes nothing. Dropping the last one takes the count down to 1.
  EXPECT_EQ(cairo_get_reference_count(context), 2u);
  second.reset();
  EXPECT_EQ(cairo_get_reference_count(context), 1u);
  // The state saved at creation is back: the default black source.
  double r = -1, g = -1, b = -1, a = -1;
  EXPECT_EQ(cairo_pattern_get_rgba(cairo_get_source(context), &r, &g, &b, &a), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(r, 0.0);
  cairo_destroy(context);
}

TEST(DCHandleTest, AHandleMadeFromAnotherReleasesTheArgumentAndDrawsOnItsTarget) {
  auto window = std::make_shared<FakeWindow>();
  std::shared_ptr<DCHandle> first = CreateWindowDCHandle(window);
  cairo_t* firstContext = cairo_reference(first->Get());
  std::shared_ptr<DCHandle> second = CreateMemoryDCHandle(std::move(first));
  // Only the test's reference is left: the new handle has used up the one moved into it and does
  // not keep the old context, although it still draws on that context's surface.
  EXPECT_EQ(cairo_get_reference_count(firstContext), 1u);
  cairo_destroy(firstContext);
  cairo_set_source_rgba(second->Get(), 0.0, 0.0, 1.0, 1.0);
  cairo_paint(second->Get());
  cairo_surface_flush(cairo_get_target(second->Get()));
  // Pixel 5 is column 1 of row 1 in the 4 x 4 window. Opaque blue there shows that the second
  // handle paints straight into the window's memory and not into a bitmap of its own.
  EXPECT_EQ(window->pixels[5], 0xFF0000FFu);

  // A window that is gone and an empty size are reported with the same message. The texts are
  // compared literally, so changing the wording breaks these checks.
  window->alive = false;
  EXPECT_EQ(PixelTest::ErrorOf([&] { CreateWindowDCHandle(window); }), "CreateCompatibleDC is failed.");
  EXPECT_EQ(PixelTest::ErrorOf([] { CreateMemoryDCHandle(Size<int>(0, 0)); }), "CreateCompatibleDC is failed.");
}

}  // namespace
}  // namespace gdi_print_test
