// Glyph runs on a printer page, read back by poppler: where cairo can show the glyphs they are
// text in the document's own font (pdftotext reads them, pdffonts lists the font embedded);
// under a mask or in a knockout group the run's outline is filled instead, and a glyph that
// cannot be shown leaves the rest of the page drawn. Glyphs that are drawings (a font without a
// program) are drawn once each and shown as a Type 3 font in the text's fill.

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/new_shared.h"
#include "graphics/bitmap.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/geometry.h"
#include "graphics/glyph_drawings.h"
#include "graphics/glyph_font.h"
#include "graphics/glyph_run.h"
#include "graphics/print_device.h"
#include "graphics/solid_brush.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace gdi_glyph_run_test {
namespace {

using namespace Graphics;

// The tests that print text in this font skip when it is absent.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct FontGlyph {
  std::uint32_t index = 0;
  float advance = 0;  // in ems
};

// The glyphs of `text` in the font, by its Unicode map.
std::vector<FontGlyph> GlyphsOf(const std::u32string& text) {
  // If FreeType cannot start or open the font, the list comes back empty instead of the test
  // failing here.
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  std::vector<FontGlyph> glyphs;
  if (FT_Init_FreeType(&library) != 0) return glyphs;
  if (FT_New_Face(library, kFontPath, 0, &face) == 0) {
    for (const char32_t c : text) {
      // FreeType returns 0, the missing-glyph index, for a character without a mapping. It is
      // stored all the same, so entry i still belongs to character i, which the callers rely on
      // when they pair glyphs with text.
      const FT_UInt index = FT_Get_Char_Index(face, c);
      float advance = 0;
      // Unscaled loading needs no pixel size and gives the advance in font units; dividing by the
      // units per em turns it into ems. A glyph that fails to load keeps an advance of 0.
      if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0)
        advance = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
      glyphs.push_back({index, advance});
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return glyphs;
}

// "Kelo" at 40 units to the em from (20, 60), the baseline; its outline stands in as the box
// the glyphs take.
GlyphRun KeloRun(const std::shared_ptr<GlyphFont>& font, float squash = 1.0f) {
  GlyphRun run;
  run.font = font;
  const std::u32string text = U"Kelo";
  float x = 20.0f;
  const std::vector<FontGlyph> glyphs = GlyphsOf(text);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // Maps glyph space in ems, y up, to the page, y down: (0, 0) lands on the baseline at (x, 60)
    // and (0, 1) at (x, 20). A squash of 0 sends each y to 60, which makes the matrix singular.
    run.glyphs.push_back({glyphs[i].index, Matrix(40.0f, 0.0f, 0.0f, -40.0f * squash, x, 60.0f), text.substr(i, 1)});
    x += 40.0f * glyphs[i].advance;
  }
  run.outline = NewShared<Geometry>();
  // A plain box in place of real letter shapes: if the outline is filled, the page holds a
  // rectangle and no text to extract.
  run.outline->Rectangle(Rect<float>(20.0f, 30.0f, 120.0f, 60.0f));
  return run;
}

std::string Output(const std::string& tool, const std::filesystem::path& pdf) {
  // The dash makes the tool write to standard output, which is captured in the result. A failed
  // run is reported with EXPECT, because ASSERT cannot be used in a function that returns a value.
  const KeloTest::ToolResult result = KeloTest::RunTool(tool, {pdf.string(), "-"});
  EXPECT_TRUE(result.Succeeded()) << result;
  return result.output;
}

std::string Fonts(const std::filesystem::path& pdf) {
  const KeloTest::ToolResult result = KeloTest::RunTool("pdffonts", {pdf.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  return result.output;
}

TEST(GdiGlyphRunOracleTest, GlyphsPrintAsTextOrAsTheirOutline) {
  for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"}) {
    // GTEST_SKIP returns from the test body at once, so nothing below runs without the tools.
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << kFontPath << " (fonts-dejavu-core) is not installed";
  const auto font = std::make_shared<GlyphFont>(std::string(kFontPath), 0);
  const auto ink = NewShared<SolidBrush>(0xFF000000u);
  // The lambdas hold the font and ink by reference, which is sound because both outlive the loop
  // that calls them.
  const struct {
    const char* name;
    std::function<void(GdiDeviceRenderTarget&)> draw;
    bool text;  // pdftotext reads "Kelo" and the font is embedded
  } cases[] = {
      {"plain", [&](GdiDeviceRenderTarget& t) { t.FillGlyphRun(KeloRun(font), ink); }, true},
      {"translucent, multiplied, clipped",
       [&](GdiDeviceRenderTarget& t) {
         t.ClipRectangle(Rect<float>(0.0f, 0.0f, 200.0f, 100.0f), CombineMode::Intersect);
         t.SetBlendMode(BlendMode::Multiply);
         t.FillGlyphRun(KeloRun(font), NewShared<SolidBrush>(0x80FF0000u));
       },
       true},
      {"under an opacity mask",
       [&](GdiDeviceRenderTarget& t) {
         t.SetOpacityMask(NewShared<SolidBrush>(0x80FFFFFFu), SoftMaskType::Alpha);
         t.FillGlyphRun(KeloRun(font), ink);
       },
       false},
      {"in a knockout group",
       [&](GdiDeviceRenderTarget& t) {
         t.BeginLayer(LayerParameters{Rect<float>(0.0f, 0.0f, 200.0f, 100.0f), 1.0f, true, true});
         t.FillGlyphRun(KeloRun(font), ink);
         t.EndLayer();
       },
       false},
      {"a font program that cannot be opened",
       [&](GdiDeviceRenderTarget& t) {
         // The glyph indices still come from the real font; only the font the run names is
         // unusable, so this case isolates the failure to open it.
         t.FillGlyphRun(KeloRun(std::make_shared<GlyphFont>(std::string("/nonexistent/font.ttf"), 0)), ink);
       },
       false},
  };
  // One folder serves all cases and each writes the same run.pdf, so a case must finish reading
  // its file before the next begins.
  KeloTest::ScratchFolder scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path pdf = scratch / "run.pdf";
    auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 72.0f);
    device->BeginPage(200.0f, 100.0f);
    {
      // The inner scope destroys the target before the device is closed, and the tools read the
      // file only after Close has succeeded.
      GdiDeviceRenderTarget target(device);
      target.BeginPaint();
      target.Clear(0xFFFFFFFFu);
      c.draw(target);
      target.EndPaint();
    }
    ASSERT_TRUE(device->Close());
    const std::string text = Output("pdftotext", pdf);
    // Compared with c.text in both directions: a fallback case fails if text appears, just as a
    // text case fails if it is missing.
    EXPECT_EQ(text.find("Kelo") != std::string::npos, c.text) << text;
    const std::string fonts = Fonts(pdf);
    EXPECT_EQ(fonts.find("DejaVuSans") != std::string::npos, c.text) << fonts;
    if (c.text) {
      // pdffonts prints yes or no in its columns for each font; the fallback cases list no such
      // font, so only text cases are asked.
      EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;
    }
  }
}

// A glyph squashed flat shows nothing; the glyphs around it and the drawing after it stay.
TEST(GdiGlyphRunOracleTest, AFlatGlyphLeavesTheRestOfThePage) {
  for (const char* tool : {"pdftotext", "pdftoppm"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << kFontPath << " (fonts-dejavu-core) is not installed";
  KeloTest::ScratchFolder scratch;
  const std::filesystem::path pdf = scratch / "flat.pdf";
  auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 72.0f);
  device->BeginPage(200.0f, 100.0f);
  {
    GdiDeviceRenderTarget target(device);
    target.BeginPaint();
    target.Clear(0xFFFFFFFFu);
    const auto font = std::make_shared<GlyphFont>(std::string(kFontPath), 0);
    GlyphRun run = KeloRun(font);
    // Only the second glyph, the e, takes its matrix from a run squashed to 0. Its x is unchanged,
    // so K, l and o keep their places around it.
    run.glyphs[1].matrix = KeloRun(font, 0.0f).glyphs[1].matrix;
    target.FillGlyphRun(run, NewShared<SolidBrush>(0xFF000000u));
    // An error in cairo sticks to its context and turns later drawing into nothing, so this
    // rectangle shows up only if the flat glyph left no error behind.
    target.FillRectangle(Rect<float>(150.0f, 70.0f, 190.0f, 90.0f), NewShared<SolidBrush>(0xFF0000FFu));
    target.EndPaint();
  }
  ASSERT_TRUE(device->Close());
  const std::string text = Output("pdftotext", pdf);
  // K and lo are looked for separately, because the missing e may leave a gap or a break between
  // them.
  EXPECT_NE(text.find("K"), std::string::npos) << text;
  EXPECT_NE(text.find("lo"), std::string::npos) << text;
  const std::filesystem::path out = scratch / "flat";
  // At 72 dots per inch a pixel matches one page unit, so page coordinates can be used directly as
  // pixel positions.
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", pdf.string(), out.string()}).Succeeded());
  std::ifstream file(out.string() + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  file >> magic >> width >> height >> depth;
  // The binary PPM header ends with a single whitespace byte after the last number. It is consumed
  // here; otherwise all samples would be read one byte late.
  file.get();
  std::vector<unsigned char> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Pixel (170, 80) is the middle of the blue rectangle. With a width of 200 its offset is (80 *
  // 200 + 170) * 3 = 48510.
  const std::size_t at = (80u * static_cast<std::size_t>(width) + 170u) * 3u;
  // If the image could not be opened, the sizes stay 0 and the data is empty, so this stops the
  // test before the read below.
  ASSERT_LT(at + 2, data.size());
  EXPECT_EQ((data[at] << 16) | (data[at + 1] << 8) | data[at + 2], 0x0000FF);
}

// Glyphs placed 2/1000 em past their advances, which cairo would leave out of a run, print where
// they were placed: mutool reads each character's origin back from the printed page.
TEST(GdiGlyphRunOracleTest, GlyphsKeepTheirPlacesWhereTheyDifferFromTheAdvances) {
  if (!KeloTest::HaveTool("mutool")) GTEST_SKIP() << "mutool (mupdf-tools) is not installed";
  if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << kFontPath << " (fonts-dejavu-core) is not installed";
  // Each glyph sits 0.002 * 10 = 0.02 units beyond its advance, and the shift adds up: after 47
  // steps the last of the 48 glyphs is 0.94 units away from where the advances alone would put it.
  constexpr float kEm = 10.0f, kExtra = 0.002f;
  KeloTest::ScratchFolder scratch;
  const std::filesystem::path pdf = scratch / "placed.pdf";
  const auto font = std::make_shared<GlyphFont>(std::string(kFontPath), 0);
  std::u32string text;
  for (int i = 0; i < 12; ++i) text += U"Kelo";
  const std::vector<FontGlyph> glyphs = GlyphsOf(text);
  GlyphRun run;
  run.font = font;
  std::vector<float> placed;
  float x = 10.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    run.glyphs.push_back({glyphs[i].index, Matrix(kEm, 0.0f, 0.0f, -kEm, x, 50.0f), text.substr(i, 1)});
    // The position is noted before x moves on, so placed[i] is the origin of glyph i, in the order
    // the characters are expected back.
    placed.push_back(x);
    x += kEm * (glyphs[i].advance + kExtra);
  }
  run.outline = NewShared<Geometry>();
  run.outline->Rectangle(Rect<float>(10.0f, 40.0f, x, 50.0f));
  auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 72.0f);
  device->BeginPage(300.0f, 100.0f);
  {
    GdiDeviceRenderTarget target(device);
    target.BeginPaint();
    target.FillGlyphRun(run, NewShared<SolidBrush>(0xFF000000u));
    target.EndPaint();
  }
  ASSERT_TRUE(device->Close());
  // In mutool's structured text each character carries its origin in x and y attributes, which
  // gives positions without rasterising the page.
  const KeloTest::ToolResult stext = KeloTest::RunTool("mutool", {"draw", "-F", "stext", "-o", "-", pdf.string()});
  ASSERT_TRUE(stext.Succeeded()) << stext;
  std::vector<float> read;
  // The leading space keeps other attribute names that end in x from matching. The pattern is four
  // characters long, so the number starts at at + 4, and stepping by 4 keeps the search from
  // finding the same match again.
  for (std::size_t at = 0; (at = stext.output.find(" x=\"", at)) != std::string::npos; at += 4) {
    read.push_back(std::stof(stext.output.substr(at + 4)));
  }
  // Must stop the test on a mismatch, since the loop below indexes both lists by the size of one.
  ASSERT_EQ(read.size(), placed.size()) << stext.output;
  // Within 0.8/1000 em; cairo alone leaves up to 2.5/1000.
  for (std::size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(read[i], placed[i], 0.0008f * kEm) << i;
}

// Glyph space of 1000 units to the em, y up: glyph kBar is a bar in red, kPicture a picture.
class CountedGlyphs : public GlyphDrawings {
 public:
  static constexpr std::uint32_t kBar = 1, kPicture = 2;
  // Counts calls for both glyphs, so a drawing that is repeated for each use would show up in the
  // total.
  int drawn = 0;

  void DrawGlyph(std::uint32_t index, const std::shared_ptr<RenderTarget>& target) override {
    ++drawn;
    if (index == kPicture) {
      // A bitmap has colours of its own and cannot take the text's fill, which makes this glyph
      // the one the target must refuse.
      target->DrawBitmap(NewShared<Bitmap>(Size<int>(2, 2), PixelFormat::PARGB32, 96.0f, 96.0f), 1.0f);
      return;
    }
    // Red on purpose: the run is filled in blue, so a red bar on the page would mean that the
    // drawing's own colour was used.
    target->FillRectangle(Rect<float>(100.0f, 0.0f, 700.0f, 700.0f), NewShared<SolidBrush>(0xFFFF0000u));
  }
};

TEST(GdiGlyphRunOracleTest, DrawnGlyphsAreDrawnOnceAndShownInTheTextsFill) {
  for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"}) {
    if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
  }
  KeloTest::ScratchFolder scratch;
  const std::filesystem::path pdf = scratch / "drawn.pdf";
  auto drawings = std::make_shared<CountedGlyphs>();
  const auto font = std::make_shared<GlyphFont>(drawings, 1000.0f);
  auto device = std::make_shared<PrintDevice>(pdf, PrintDevice::Format::Pdf, 72.0f);
  device->BeginPage(200.0f, 100.0f);
  {
    GdiDeviceRenderTarget target(device);
    target.BeginPaint();
    target.Clear(0xFFFFFFFFu);
    EXPECT_TRUE(target.CanShowDrawnGlyph(font, CountedGlyphs::kBar));
    EXPECT_FALSE(target.CanShowDrawnGlyph(font, CountedGlyphs::kPicture));
    // A font read from a file has a program and no drawings, so the answer is no whatever the
    // index.
    EXPECT_FALSE(target.CanShowDrawnGlyph(std::make_shared<GlyphFont>(std::string(kFontPath), 0), 0));
    // The saved state confines the mask: after PopState the bar can be shown again, as the runs
    // below need.
    target.PushState();
    target.SetOpacityMask(NewShared<SolidBrush>(0x80FFFFFFu), SoftMaskType::Alpha);
    EXPECT_FALSE(target.CanShowDrawnGlyph(font, CountedGlyphs::kBar));
    target.PopState();
    // Two lines of five bars, 40 units to the em, 32 apart.
    for (const float baseline : {40.0f, 90.0f}) {
      GlyphRun run;
      run.font = font;
      run.outline = NewShared<Geometry>();
      for (int i = 0; i < 5; ++i) {
        const float x = 20.0f + 32.0f * static_cast<float>(i);
        ASSERT_TRUE(target.CanShowDrawnGlyph(font, CountedGlyphs::kBar));
        // At 0.04 the 1000-unit em is 40 page units, and 800 glyph units make 32, the step from
        // one bar to the next. The bar itself, 100 to 700, lands 4 to 28 units right of x.
        run.glyphs.push_back({CountedGlyphs::kBar, Matrix(0.04f, 0.0f, 0.0f, -0.04f, x, baseline), U"I", 800.0f});
        // The outline is larger than the bar, 32 by 40 against 24 by 28, so filling it instead
        // would colour places that the probes below expect to be white.
        run.outline->Rectangle(Rect<float>(x, baseline - 40.0f, x + 32.0f, baseline));
      }
      target.FillGlyphRun(run, NewShared<SolidBrush>(0xFF0000FFu));
    }
    target.EndPaint();
  }
  ASSERT_TRUE(device->Close());
  // One call for the bar and one for the picture: the repeated questions and the ten bars shown on
  // the page all reuse the first drawing.
  EXPECT_EQ(drawings->drawn, 2);
  const std::string text = Output("pdftotext", pdf);
  EXPECT_NE(text.find("IIIII"), std::string::npos) << text;
  const std::string fonts = Fonts(pdf);
  // Glyphs made of drawing commands are embedded as a Type 3 font, and pdftotext can still read
  // them through the text given with each glyph.
  EXPECT_NE(fonts.find("Type 3"), std::string::npos) << fonts;
  const std::filesystem::path out = scratch / "drawn";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-singlefile", pdf.string(), out.string()}).Succeeded());
  std::ifstream file(out.string() + ".ppm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  file >> magic >> width >> height >> depth;
  file.get();
  std::vector<unsigned char> data(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  const auto pixel = [&](int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3u;
    // Outside the image the answer is -1, which equals no colour, so a short or unread file fails
    // the probes without reading past the data.
    return at + 2 < data.size() ? (data[at] << 16) | (data[at + 1] << 8) | data[at + 2] : -1;
  };
  // Each bar covers x 4 to 28 of its 32 units and the 28 units above the baseline, in blue.
  const struct {
    int x, y, rgb;
  } probes[] = {{36, 25, 0x0000FF}, {160, 75, 0x0000FF}, {22, 25, 0xFFFFFF}, {36, 8, 0xFFFFFF}, {50, 25, 0xFFFFFF}};
  // The first bar covers x 24 to 48 and y 12 to 40, so (36, 25) is blue, while (22, 25), (50, 25)
  // and (36, 8) are white though inside the outline box, x 20 to 52 and y 0 to 40. The last bar of
  // the second line covers x 152 to 176 and y 62 to 90, which holds (160, 75).
  for (const auto& probe : probes) EXPECT_EQ(pixel(probe.x, probe.y), probe.rgb) << probe.x << ", " << probe.y;
}

}  // namespace
}  // namespace gdi_glyph_run_test
