// Interface text drawn from glyph outlines renders as pdftoppm renders the same text in the same
// face, embedded in a PDF, on the same baseline; its measured box is that rendering's ink box.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/fonts/faces/free_type.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/glyph_text.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/solid_brush.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace glyph_text_oracle_test {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// TextPdf casts each character to one byte and puts it unescaped in a PDF string, so this must
// stay within ASCII 32 to 126, the range of its widths, without parentheses or backslashes.
const std::wstring kText = L"0 1 2 25 48 Kelo";
constexpr float kSize = 10.5f;
// Both points of the PDF page and pixels of the images, which are the same at 72 dots per inch.
constexpr int kWidth = 200;
constexpr int kHeight = 30;
// Where the text's origin lies in the image, in pixels from the top left.
constexpr float kX = 5.0f;
constexpr float kY = 5.0f;

// Fixed notation with four decimals, because PDF numbers may not have an exponent.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// One page of kWidth x kHeight points with the text in the face, embedded whole, on the baseline
// the glyph text puts below (kX, kY).
std::string TextPdf(FreeTypeFace& face, const std::string& program) {
  // One width for each code from FirstChar 32 to LastChar 126, 95 in all, in thousandths of the
  // em; a glyph without a width counts as 0 so that later ones keep their place.
  std::string widths;
  for (wchar_t ch = 32; ch <= 126; ++ch) {
    const FT_UInt glyph = FT_Get_Char_Index(face.GetFace(), ch);
    widths += Number(face.GetGlyphWidth(glyph).value_or(0.0f)) + " ";
  }
  const double ascent = GetAscent1000(face);
  const double descent = GetDescent1000(face);
  // The descent is negative, so subtracting it adds its depth. For DejaVu Sans this is 5 + (1901 +
  // 483) / 2048 * 10.5, about 17.22 pixels from the top.
  const double baseline = kY + (ascent - descent) / 1000.0 * kSize;
  std::string text;
  for (const wchar_t ch : kText) text += static_cast<char>(ch);
  // PDF measures y upward from the page's bottom edge, hence the height less the baseline: 30 -
  // 17.22 is about 12.78.
  const std::string content =
      "BT /F1 " + Number(kSize) + " Tf " + Number(kX) + " " + Number(kHeight - baseline) + " Td (" + text + ") Tj ET";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kWidth) + " " +
                       std::to_string(kHeight) + "] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 126 /Widths [" +
                       widths + "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>");
  pdf.AddObject(6,
                "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                "/ItalicAngle 0 /Ascent " +
                    Number(ascent) + " /Descent " + Number(descent) + " /CapHeight 729 /StemV 80 /FontFile2 7 0 R >>");
  pdf.AddStream(7, "/Length1 " + std::to_string(program.size()), program);
  // Size is one more than the highest object number, 7, and must grow with any object added.
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  return pdf.Bytes();
}

// The smallest box of the pixels darker than 160, as (left, top, right, bottom) with right and
// bottom past the last inked pixel.
Graphics::Rect<int> InkBox(const KeloTest::PageImage& image) {
  // Starts inside out so that the first inked pixel sets all four sides; an image without ink
  // returns this inverted box.
  Graphics::Rect<int> box(image.width, image.height, 0, 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      // The darkest channel decides, so strongly coloured pixels count as ink as well as grey
      // ones.
      if (std::min({pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF}) >= 160) continue;
      box = Graphics::Rect<int>(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                std::max(box.bottom, y + 1));
    }
  }
  return box;
}

TEST(GlyphTextOracleTest, DrawsAndMeasuresAsPdftoppmRendersTheEmbeddedFace) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_FILE(kDejaVuSans);
  CFree_Type library;
  const auto face = library.CreateFaceFromFile(kDejaVuSans);
  ASSERT_TRUE(face);
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "text.pdf";
  KeloTest::WriteFile(pdf, TextPdf(*face, KeloTest::ReadFile(kDejaVuSans)));
  // At 72 dots per inch a point becomes a pixel, and with -singlefile the output is pp.png without
  // a page number.
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf.string(), (folder / "pp").string()})
                  .Succeeded());
  const KeloTest::PageImage reference = KeloTest::LoadPageImage(folder / "pp.png");
  ASSERT_EQ(reference.width, kWidth);

  // Same size and resolution as the reference, filled with opaque white like its paper, so the two
  // can be compared pixel by pixel.
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(kWidth, kHeight), Graphics::PixelFormat::PARGB32,
                                                   72.0f, 72.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  target.BeginPaint();
  target.SetTransform(Graphics::Matrix(1, 0, 0, 1, kX, kY));
  // Kept to show that drawing puts the caller's transform back. The measurement below relies on
  // that too: its box is in image pixels only while the shift by (kX, kY) is set.
  const Graphics::Matrix before = target.GetTransform();
  DrawGlyphText(target, std::make_shared<Graphics::SolidBrush>(0xFF000000u), face, kSize, kText);
  EXPECT_EQ(target.GetTransform(), before);
  const Graphics::Rect<float> measured = MeasureGlyphText(target, face, kSize, kText);
  target.EndPaint();

  const KeloTest::PageImage ours = KeloTest::ToPageImage(bitmap);
  const auto comparison = KeloTest::ComparePages(reference, ours);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  // Two blank pages would match as well, so the reference must hold a fair amount of ink.
  EXPECT_GT(comparison.referenceInk, 100u);

  // The measured box is held against the reference's ink, not our own drawing. It has fractional
  // sides while ink fills whole pixels, hence the tolerance of one pixel.
  const Graphics::Rect<int> ink = InkBox(reference);
  EXPECT_NEAR(measured.left, ink.left, 1.0f);
  EXPECT_NEAR(measured.top, ink.top, 1.0f);
  EXPECT_NEAR(measured.right, ink.right, 1.0f);
  EXPECT_NEAR(measured.bottom, ink.bottom, 1.0f);
}

}  // namespace
}  // namespace glyph_text_oracle_test
}  // namespace Core
