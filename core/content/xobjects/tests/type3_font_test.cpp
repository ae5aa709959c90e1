// Type 3 fonts: what loading reads (widths through the font matrix, ascent and descent from the
// font box, the family of a font without descriptor) and the errors it raises, procedures parsed
// once into one table however many threads select the font, glyphs that are missing, fail or use their own
// font, drawing next to pdftoppm's (bitmap glyphs drawn from image masks too), and the sample's
// Type 3 glyphs against mutool trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/content/text/phrase.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/tests/xobject_test_pages.h"
#include "core/content/xobjects/type3_font_resource.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/pdf_core.h"
#include "core/objects/model/pdf_objects.h"
#include "core/objects/write/save_context.h"
#include "graphics/geometry.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace type3_font_test {
namespace {

std::string Stream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

const char* const kPage =
    "BT /F1 40 Tf 10 50 Td (ABCAB) Tj ET\n"
    "BT /F1 30 Tf 150 Tz 5 Ts 10 10 Td (BAEB) Tj ET\n"
    "BT 3 Tr /F1 40 Tf 160 50 Td (AAA) Tj ET\n"
    "BT /F2 20 Tf 200 20 Td (A) Tj ET\n";

// Object 5 is the font the page shows (A a square, B a triangle, C named but without procedure,
// D a glyph that shows its own font, E without encoding entry); 9 has a mirrored matrix; 11 to 15
// are broken.
std::string Type3Pdf() {
  const std::string procedures = "/CharProcs << /sq 6 0 R /tri 7 0 R /self 8 0 R >> ";
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 250 100] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R /F2 9 0 R >> >> >>",
      Stream(kPage),
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] " + procedures +
          "/Encoding << /Type /Encoding /Differences [65 /sq /tri /gone /self] >> /FirstChar 65 /LastChar 69 "
          "/Widths [1000 800 600 500 700] /Resources << /Font << /F1 5 0 R >> >> >>",  // 5
      Stream("1000 0 0 0 1000 1000 d1 100 100 800 800 re f"),  // 6
      Stream("800 0 0 0 800 1000 d1 0 0 m 800 0 l 400 1000 l f"),  // 7
      Stream("500 0 0 0 500 1000 d1 BT /F1 1 Tf (A) Tj ET 0 0 100 100 re f"),  // 8
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 -200 1000 800] /FontMatrix [-0.002 0 0 0.002 0 0] "
      "/CharProcs << /a 6 0 R /broken 10 0 R >> /Encoding << /Differences [65 /a /broken] >> /FirstChar 65 "
      "/LastChar 66 /Widths [500 500] >>",  // 9
      "42",  // 10: not a stream
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << >> >>",  // 11
      "<< /Type /Font /Subtype /Type3 /FontMatrix [1 0 0 1 0 0] /CharProcs << >> /Encoding << >> >>",  // 12
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0] /CharProcs << >> "
      "/Encoding << >> >>",  // 13
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << /a 1 >> "
      "/Encoding << >> >>",  // 14
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] /CharProcs << >> "
      "/Encoding /StandardEncoding >>",  // 15
  });
}

class Type3FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PDFCore::Initialize({}, "", L"");
    pdf_ = folder_ / "type3.pdf";
    KeloTest::WriteFile(pdf_, Type3Pdf());
    ASSERT_TRUE(document_.Load(pdf_));
  }

  std::shared_ptr<Type3FontResource> Font(int number) {
    const PDFObjectReference reference(number, 0);
    return std::dynamic_pointer_cast<Type3FontResource>(document_.GetRepository()->GetResource(ERK_Font, &reference));
  }

  KeloTest::ScratchFolder folder_;
  std::filesystem::path pdf_;
  KeloTest::OpenDocument document_{KeloTest::XObjectServices()};
};

TEST_F(Type3FontTest, MetricsComeThroughTheFontMatrix) {
  const auto font = Font(5);
  ASSERT_TRUE(font);
  struct Width {
    const char* code;
    float width;
  };
  for (const Width w : {Width{"A", 1.0f}, Width{"B", 0.8f}, Width{"C", 0.6f}, Width{"E", 0.7f}}) {
    EXPECT_FLOAT_EQ(font->GetWidth(w.code), w.width) << w.code;
  }
  EXPECT_FLOAT_EQ(font->GetAscent(), 1.0f);
  EXPECT_FLOAT_EQ(font->GetDescent(), 0.0f);
  EXPECT_EQ(font->GetFamily().name, "Type3_" + std::to_string(font->GetSerial()));
  EXPECT_EQ(font->GetStyle(), 0);
  EXPECT_TRUE(font->GetPhraseOutline(CPhrase(nullptr, TextState(), GraphicsStateParams()))->IsEmpty());

  const auto mirrored = Font(9);
  ASSERT_TRUE(mirrored);
  EXPECT_FLOAT_EQ(mirrored->GetWidth("A"), 1.0f) << "the absolute value of the matrix's a";
  EXPECT_FLOAT_EQ(mirrored->GetAscent(), 1.6f);
  EXPECT_FLOAT_EQ(mirrored->GetDescent(), -0.4f) << "the box bottom, sign kept";
  EXPECT_EQ(mirrored->GetSerial(), font->GetSerial() + 1);
  EXPECT_LE(mirrored->GetSerial(), Type3FontResource::GetConstructedCount() - 1);
}

TEST_F(Type3FontTest, BrokenDictionariesFailWithTheirReasons) {
  struct Case {
    int number;
    const char* message;
  };
  const Case cases[] = {
      {11, "Type3 font hasn't standard encoding."},
      {12, "Dictionary have not entry: FontBBox"},
      {13, "Array not matrix"},
      {14, "Bad object type."},
      {15, "Type3 font hasn't standard encoding."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    Type3FontResource font(nullptr);
    const PDFObjectReference reference(c.number, 0);
    try {
      font.Load(&reference, document_.GetRepository().get());
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// A broken Type 3 dictionary is damage in the file: it fails with an exception of the core's
// family, as the file's other damage does, not with a plain one.
TEST_F(Type3FontTest, BrokenDictionariesFailWithCoreExceptions) {
  for (int number : {11, 12, 13, 14, 15}) {
    SCOPED_TRACE(number);
    Type3FontResource font(nullptr);
    const PDFObjectReference reference(number, 0);
    EXPECT_THROW(font.Load(&reference, document_.GetRepository().get()), CCore_Exception);
  }
}

TEST_F(Type3FontTest, ProceduresAreParsedOnceAndMissingOnesDrawNothing) {
  const auto font = Font(5);
  ASSERT_TRUE(font);
  PageRepository resources(document_.GetRepository());
  PDFObjectDictionary fonts;
  fonts.Set("F1", std::make_unique<PDFObjectReference>(5, 0));
  PDFObjectDictionary dictionary;
  dictionary.Set("Font", std::make_unique<PDFObjectDictionary>(fonts));
  resources.LoadResources(&dictionary);
  PageElementSequence content;
  ParseContentStream(content, PDFObjectStream("BT /F1 10 Tf (A) Tj /F1 12 Tf (B) Tj ET"), resources);
  ASSERT_EQ(font->GetGlyphCount(), 3u);
  const auto square = font->GetGlyph(font->GetGlyphIndex("A"));
  ASSERT_TRUE(square);
  EXPECT_EQ(square->GetCount(), 1u);
  font->UpdateGlyphDescription(resources);
  EXPECT_EQ(font->GetGlyph(font->GetGlyphIndex("A")), square) << "selected again, not parsed again";
  for (const char* missing : {"C", "E"}) {
    EXPECT_EQ(font->GetGlyphIndex(missing), 3) << missing;
    EXPECT_EQ(font->GetGlyph(font->GetGlyphIndex(missing)), nullptr);
  }
  // The glyph that selects its own font keeps what it draws besides.
  const auto self = font->GetGlyph(font->GetGlyphIndex("D"));
  ASSERT_TRUE(self);
  EXPECT_GE(self->GetCount(), 1u);

  const auto mirrored = Font(9);
  mirrored->UpdateGlyphDescription(resources);
  ASSERT_EQ(mirrored->GetGlyphCount(), 2u);
  EXPECT_EQ(mirrored->GetGlyph(mirrored->GetGlyphIndex("A"))->GetCount(), 1u)
      << "a procedure that is not a stream leaves the others";
  EXPECT_EQ(mirrored->GetGlyph(mirrored->GetGlyphIndex("B"))->GetCount(), 0u);
}

TEST_F(Type3FontTest, ThreadsSelectingTheFontTogetherShareOneGlyphTable) {
  const auto font = Font(5);
  ASSERT_TRUE(font);
  PageRepository resources(document_.GetRepository());
  std::vector<std::shared_ptr<PageElementSequence>> seen(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&, t] {
      font->UpdateGlyphDescription(resources);
      seen[t] = font->GetGlyph(0);
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& glyph : seen) EXPECT_EQ(glyph, seen.front());
}

class Type3FontOracleTest : public Type3FontTest {};

TEST_F(Type3FontOracleTest, PagesDrawAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    const auto prefix = folder_ / ("ref" + std::to_string(dpi));
    const auto rendered = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf_.string(), prefix.string()});
    ASSERT_TRUE(rendered.Succeeded()) << rendered;
    const auto comparison =
        KeloTest::ComparePages(KeloTest::LoadPageImage(prefix.string() + ".png"),
                               KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document_, 0, dpi)));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
  // Written back, the text still shows in its Type 3 font.
  KELO_REQUIRE_TOOL("qpdf");
  static_cast<Page&>(*document_.GetPage(0)).SetModified(true);
  const auto saved = folder_ / "saved.pdf";
  SaveContext context;
  ASSERT_EQ(document_.Save(saved, false, context), Document::kSaved);
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  for (const auto& [pdf, name] : {std::pair{pdf_, "before"}, std::pair{saved, "after"}}) {
    const auto rendered =
        KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf.string(), (folder_ / name).string()});
    ASSERT_TRUE(rendered.Succeeded()) << rendered;
  }
  const auto again = KeloTest::ComparePages(folder_ / "before.png", folder_ / "after.png");
  EXPECT_TRUE(again.Matches()) << again.Describe();
}

// A 16 x 16 letter m as hex rows, 1 where it paints (the masks below decode with [1 0]): stems two
// samples wide, which shrink to a fraction of a pixel.
std::string LetterHex() {
  std::string hex;
  for (int y = 0; y < 16; ++y) {
    unsigned row = 0;
    for (int x = 0; x < 16; ++x) {
      const bool stem = x == 1 || x == 2 || x == 7 || x == 8 || x == 13 || x == 14;
      if (y >= 4 && (stem || (y < 6 && x >= 1 && x <= 14))) row |= 0x8000u >> x;
    }
    static const char* kDigits = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4) hex += kDigits[(row >> shift) & 15];
  }
  return hex + ">";
}

std::string LetterImage() {
  return "q 16 0 0 16 0 40 cm BI /IM true /W 16 /H 16 /BPC 1 /D [1 0] /F /AHx ID " + LetterHex() + " EI Q";
}

// Bitmap glyphs as TeX's bitmap fonts write them: a flipped font matrix, procedures that declare
// their box with d1 and draw an inline image mask. `a` fits the font box, `b` declares a box far
// outside it, `c` declares none (d0) and `d` declares none and sets its own colour; they are shown
// a few pixels high at many fractional positions, larger, in colour (which all but `d` take from
// the text), and one mask is drawn outside any glyph; `more` is drawn after them, where /F2 is a
// font of `a` alone, so that its glyphs' boxes are all tight.
std::string BitmapGlyphPdf(const std::string& more = "") {
  std::string content;
  const char* rows[] = {"aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccc", "abcabcabcabcabcabcab"};
  for (int i = 0; i < 4; ++i) {
    content += "BT /F1 0.3 Tf 0.37 Tc 1 0 0 -1 " + std::to_string(5.3 + i * 0.29) + " " +
               std::to_string(20.45 + i * 15.3) + " Tm (" + rows[i] + ") Tj ET\n";
  }
  content += "BT 0 0.5 1 rg /F1 0.23 Tf 0.61 Tc 1 0 0 -1 10.7 86.2 Tm (abcdabcdabcd) Tj ET\n";
  content += "BT /F1 1.7 Tf 1 0 0 -1 140.2 30.6 Tm (abcd) Tj ET\n";
  content +=
      "q 7.3 0 0 5.2 150.4 60.7 cm BI /IM true /W 16 /H 16 /BPC 1 /D [1 0] /F /AHx ID " + LetterHex() + " EI Q\n";
  content += more;
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R /F2 10 0 R >> >> >>",
      Stream(content),
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [1 0 0 -1 0 0] "
      "/CharProcs << /fits 6 0 R /outside 7 0 R /undeclared 8 0 R /painted 9 0 R >> "
      "/Encoding << /Type /Encoding /Differences [97 /fits /outside /undeclared /painted] >> /FirstChar 97 "
      "/LastChar 100 /Widths [20 20 20 20] >>",  // 5
      Stream("20 0 0 40 16 56 d1 " + LetterImage()),  // 6
      Stream("20 0 -300 -300 16 56 d1 " + LetterImage()),  // 7
      Stream("20 0 d0 " + LetterImage()),  // 8
      Stream("20 0 d0 1 0 0 rg " + LetterImage()),  // 9
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [1 0 0 -1 0 0] /CharProcs << /fits 6 0 R "
      ">> "
      "/Encoding << /Type /Encoding /Differences [97 /fits] >> /FirstChar 97 /LastChar 97 /Widths [20] >>",  // 10
  });
}

TEST(Type3FontBitmapOracleTest, BitmapGlyphsDrawAsPdftoppmRendersThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "bitmap-glyphs.pdf";
  KeloTest::WriteFile(pdf, BitmapGlyphPdf());
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(pdf));
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    const auto prefix = folder / ("ref" + std::to_string(dpi));
    const auto rendered = KeloTest::RunTool(
        "pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", pdf.string(), prefix.string()});
    ASSERT_TRUE(rendered.Succeeded()) << rendered;
    const auto comparison = KeloTest::ComparePages(KeloTest::LoadPageImage(prefix.string() + ".png"),
                                                   KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, dpi)));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
}

// A page drawn in bands draws only the phrases whose glyphs reach the band: bands of every height
// give the whole page's pixels, with lines across band edges, turned lines, a line whose advances
// run backwards, and lines in the rows right above and below a band.
TEST(Type3FontBandTest, BandsOfAnyHeightDrawTheGlyphsAsTheWholePage) {
  PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "banded-glyphs.pdf";
  std::string lines;
  for (int i = 0; i < 12; ++i) {
    lines += "BT /F2 0.3 Tf 1 0 0 -1 " + std::to_string(20.2 + i * 0.37) + " " + std::to_string(3.1 + i * 7.93) +
             " Tm (aaaaaaaaaa) Tj ET\n";
  }
  KeloTest::WriteFile(pdf,
                      BitmapGlyphPdf(lines + "BT /F2 0.4 Tf 0 1 1 0 100 4 Tm (aaaaaaaa) Tj ET\n"
                                             "BT /F2 0.35 Tf 0.7071 0.7071 0.7071 -0.7071 120 6 Tm (aaaaaa) Tj ET\n"
                                             "BT /F2 0.5 Tf -28 Tc 1 0 0 -1 190 72 Tm (aaaaaaaa) Tj ET\n"
                                             "BT /F1 0.4 Tf 0 1 1 0 40 4 Tm (abcabcab) Tj ET\n"
                                             "BT /F1 0.6 Tf 1 0 0 -1 60 97.6 Tm (cabdcabd) Tj ET\n"));
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(pdf));
  const auto pixels = [](const Graphics::Bitmap& bitmap) {
    const Graphics::Size<int> size = bitmap.GetSize();
    std::vector<std::uint32_t> out(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    bitmap.CopyToMemory(nullptr, out.data(), size.width * 4, size.width * 4);
    return out;
  };
  for (const int dpi : {72, 150}) {
    const std::vector<std::uint32_t> whole = pixels(*KeloTest::DrawDocumentPage(document, 0, dpi));
    for (const int rows : {1, 2, 3, 5, 8, 13, 21, 64}) {
      SCOPED_TRACE(testing::Message() << dpi << " dpi, bands of " << rows << " rows");
      EXPECT_TRUE(pixels(*KeloTest::DrawDocumentPage(document, 0, dpi, false, rows)) == whole);
    }
  }
}

// Glyphs of nine rectangles shown many times over, at fractional positions and two sizes: `a`
// declares its box (d1) and so paints in the text's colour whatever it sets, `b` declares none
// (d0) and sets its own red, `c` declares none and sets nothing, so it paints in the text's colour.
// `aColour` is put before a's rectangles.
std::string ColourRulePdf(const std::string& aColour) {
  std::string rectangles;
  for (int i = 0; i < 9; ++i) {
    rectangles += std::to_string(50 + (i % 3) * 300) + " " + std::to_string(50 + (i / 3) * 250) + " 200 150 re\n";
  }
  std::string content;
  for (int row = 0; row < 8; ++row) {
    content += std::string(row % 2 ? "0 0 1 rg" : "0.5 g") + " BT /F1 " + (row % 3 ? "20" : "31.5") + " Tf " +
               std::to_string(4.3 + row * 0.37) + " " + std::to_string(270 - row * 33.6) + " Td (" +
               std::string(row % 4 ? "abcabcabcab" : "aaaaaaaaaaa") + ") Tj ET\n";
  }
  return KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
      Stream(content),
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 900 800] /FontMatrix [0.001 0 0 0.001 0 0] "
      "/CharProcs << /a 6 0 R /b 7 0 R /c 8 0 R >> /Encoding << /Type /Encoding /Differences [97 /a /b /c] >> "
      "/FirstChar 97 /LastChar 99 /Widths [900 900 900] >>",  // 5
      Stream("900 0 0 0 900 800 d1 " + aColour + "\n" + rectangles + "f"),  // 6
      Stream("900 0 d0 1 0 0 rg\n" + rectangles + "f"),  // 7
      Stream("900 0 d0\n" + rectangles + "f"),  // 8
  });
}

TEST(Type3FontColourOracleTest, CachedGlyphsKeepTheColourRuleAndDrawAsPdftoppmDrawsThem) {
  KELO_REQUIRE_TOOL("pdftoppm");
  PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const auto plain = folder / "plain.pdf";
  KeloTest::WriteFile(plain, ColourRulePdf(""));
  // A colour set in a d1 glyph is ignored, so that page draws as the plain one. (pdftoppm leaves
  // such a glyph out altogether; mutool ignores the colour as we do.)
  const auto green = folder / "green.pdf";
  KeloTest::WriteFile(green, ColourRulePdf("0 1 0 rg"));
  auto count = [](const KeloTest::PageImage& image, std::uint32_t rgb) {
    return std::count_if(image.pixels.begin(), image.pixels.end(),
                         [rgb](std::uint32_t pixel) { return (pixel & 0xFFFFFF) == rgb; });
  };
  for (int dpi : {72, 150}) {
    SCOPED_TRACE(dpi);
    const auto prefix = folder / ("ref" + std::to_string(dpi));
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm",
                                  {"-r", std::to_string(dpi), "-png", "-singlefile", plain.string(), prefix.string()})
                    .Succeeded());
    const KeloTest::PageImage reference = KeloTest::LoadPageImage(prefix.string() + ".png");
    // The colours themselves: the text's grey and blue and b's red.
    for (const std::uint32_t rgb : {0x808080u, 0x0000FFu, 0xFF0000u}) EXPECT_GT(count(reference, rgb), 50);
    for (const auto& pdf : {plain, green}) {
      SCOPED_TRACE(pdf.filename().string());
      KeloTest::OpenDocument document(KeloTest::XObjectServices());
      ASSERT_TRUE(document.Load(pdf));
      const KeloTest::PageImage ours = KeloTest::ToPageImage(KeloTest::DrawDocumentPage(document, 0, dpi));
      const auto comparison = KeloTest::ComparePages(reference, ours);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      for (const std::uint32_t rgb : {0x808080u, 0x0000FFu, 0xFF0000u}) EXPECT_GT(count(ours, rgb), 50);
      EXPECT_EQ(count(ours, 0x00FF00u), 0);
    }
  }
}

// What mutool trace prints for each glyph of a Type 3 font: its text and advance.
struct TracedGlyph {
  std::u16string text;
  double advance = 0;
};

std::u16string XmlText(const std::string& value) {
  std::u16string text;
  for (std::size_t i = 0; i < value.size();) {
    if (value.compare(i, 3, "&#x") == 0) {
      const std::size_t end = value.find(';', i);
      text += static_cast<char16_t>(std::stoul(value.substr(i + 3, end - i - 3), nullptr, 16));
      i = end + 1;
      continue;
    }
    static const std::pair<const char*, char16_t> kEntities[] = {
        {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&apos;", u'\''}};
    bool entity = false;
    for (const auto& [name, unit] : kEntities) {
      if (value.compare(i, std::strlen(name), name) == 0) {
        text += unit;
        i += std::strlen(name);
        entity = true;
        break;
      }
    }
    if (entity) continue;
    const auto byte = static_cast<unsigned char>(value[i]);
    // UTF-8 of the Basic Multilingual Plane.
    if (byte < 0x80) {
      text += static_cast<char16_t>(byte);
      i += 1;
    } else if (byte < 0xE0) {
      text += static_cast<char16_t>(((byte & 0x1F) << 6) | (value[i + 1] & 0x3F));
      i += 2;
    } else {
      text += static_cast<char16_t>(((byte & 0x0F) << 12) | ((value[i + 1] & 0x3F) << 6) | (value[i + 2] & 0x3F));
      i += 3;
    }
  }
  return text;
}

std::vector<TracedGlyph> TracedType3Glyphs(const std::filesystem::path& pdf, int page) {
  const auto trace = KeloTest::RunTool("mutool", {"trace", pdf.string(), std::to_string(page)});
  EXPECT_TRUE(trace.Succeeded()) << trace;
  std::vector<TracedGlyph> glyphs;
  static const std::regex kSpan("<span font=\"([^\"]*)\"");
  static const std::regex kGlyph("<g unicode=\"([^\"]*)\" glyph=\"[^\"]*\" x=\"[^\"]*\" y=\"[^\"]*\" adv=\"([^\"]*)\"");
  std::istringstream lines(trace.output);
  bool type3 = false;
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, kSpan)) type3 = match[1] == "Unnamed-T3";
    if (type3 && std::regex_search(line, match, kGlyph)) {
      glyphs.push_back({XmlText(match[1]), std::stod(match[2])});
    }
  }
  return glyphs;
}

void CollectType3Chars(const PageElementSequence& sequence,
                       std::vector<std::pair<const FontResource*, std::string>>& out) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* element = sequence.GetChild(i);
    if (element->IsMarkedContentGroup()) {
      CollectType3Chars(*static_cast<const PageElementSequence*>(element), out);
    } else if (element->GetKind() == EPEK_TextObject) {
      for (const auto& phrase : static_cast<const TextObject*>(element)->GetPhrases()) {
        const auto& font = phrase->GetTextState().font.GetFont();
        if (!font || !font->IsType3()) continue;
        for (const auto c : phrase->GetChars()) out.emplace_back(font.get(), c.code);
      }
    }
  }
}

TEST(Type3FontSampleOracleTest, GlyphsHaveTheTextAndAdvancesOfMutoolTrace) {
  KELO_REQUIRE_TOOL("mutool");
  const auto pdf = KeloTest::SamplePath("type3-type1c-v12.pdf");
  KELO_REQUIRE_FILE(pdf);
  PDFCore::Initialize({}, "", L"");
  // The Type 1 fonts between the Type 3 ones are selected too, as stand-ins.
  FontConstructors fonts;
  fonts.type1 = [](CFree_Type*) { return std::make_shared<TextTest::TestFont>(); };
  KeloTest::OpenDocument document(KeloTest::XObjectServices(std::move(fonts)));
  ASSERT_TRUE(document.Load(pdf));
  for (int number = 1; number <= document.GetPageCount(); ++number) {
    SCOPED_TRACE(testing::Message() << "page " << number);
    const auto traced = TracedType3Glyphs(pdf, number);
    auto& page = static_cast<Page&>(*document.GetPage(number - 1));
    page.Load();
    std::vector<std::pair<const FontResource*, std::string>> chars;
    {
      Page::ContentLock content(page);
      CollectType3Chars(content.GetContent(), chars);
    }
    ASSERT_EQ(chars.size(), traced.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const auto& [font, code] = chars[i];
      SCOPED_TRACE(testing::Message() << "glyph " << i << " code "
                                      << static_cast<int>(static_cast<unsigned char>(code[0])));
      // mutool prints U+FFFD for a code without text.
      const std::u16string expected = traced[i].text == u"\uFFFD" ? std::u16string() : traced[i].text;
      const std::u16string ours = font->GetUnicodeText(code);
      EXPECT_TRUE(ours == expected) << (ours.empty() ? -1 : static_cast<int>(ours[0])) << " vs "
                                    << (expected.empty() ? -1 : static_cast<int>(expected[0]));
      EXPECT_NEAR(font->GetWidth(code), traced[i].advance, 0.001 * std::max(1.0, std::fabs(traced[i].advance)));
    }
    page.SetModified(true);
  }
  // Every page written back passes qpdf --check. (How the rewritten text lies depends on the
  // other fonts' widths, which the stand-ins do not have: the text layer compares the rendering.)
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder folder;
  const auto saved = folder / "saved.pdf";
  SaveContext context;
  ASSERT_EQ(document.Save(saved, false, context), Document::kSaved);
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
}

// A bitmap font's glyphs named by number (/a0 to /a255 at their own codes, as producers of Type 3
// fonts from bitmap fonts write them) and no ToUnicode map give the text pdftotext and mutool
// give. Names of that look that stand for nothing follow: one digit, letters after the a, too
// many digits (mutool reads none of the three), and a control character.
TEST(Type3FontNumberedNamesOracleTest, NamesGiveTheTextPdftotextAndMutoolGive) {
  const std::string shown = "Find the 42 words, (even) these!";
  std::string differences = "[0";
  for (int code = 0; code < 256; ++code) differences += " /a" + std::to_string(code);
  differences += " 1 /a7 2 /ab65 3 /a1234567 4 /a031]";
  std::string escaped;
  for (const char c : shown) {
    if (c == '(' || c == ')') escaped += '\\';
    escaped += c;
  }
  const std::string content = "BT /F1 12 Tf 20 50 Td (" + escaped + ") Tj 0 -20 Td (\\001\\002\\003\\004) Tj ET";
  std::string widths;
  for (int code = 0; code < 256; ++code) widths += " 600";
  const std::string pdf = KeloTest::BuildPdf({
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 100] /Contents 4 0 R "
      "/Resources << /Font << /F1 5 0 R >> >> >>",
      Stream(content),
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 600 700] /FontMatrix [0.001 0 0 0.001 0 0] "
      "/CharProcs << >> /Encoding << /Type /Encoding /Differences " +
          differences + " >> /FirstChar 0 /LastChar 255 /Widths [" + widths + "] >>",
  });
  KeloTest::ScratchFolder folder;
  const auto path = folder / "numbered.pdf";
  KeloTest::WriteFile(path, pdf);
  const std::vector<std::pair<std::string, std::vector<std::string>>> peers = {
      {"pdftotext", {"-raw", path.string(), "-"}}, {"mutool", {"draw", "-q", "-F", "txt", path.string()}}};
  for (const auto& [tool, arguments] : peers) {
    const auto text = KeloTest::RunTool(tool, arguments);
    if (text.missing) continue;
    ASSERT_TRUE(text.Succeeded()) << text;
    EXPECT_EQ(text.output.substr(0, text.output.find('\n')), shown) << tool;
  }

  PDFCore::Initialize({}, "", L"");
  KeloTest::OpenDocument document(KeloTest::XObjectServices());
  ASSERT_TRUE(document.Load(path));
  auto& page = static_cast<Page&>(*document.GetPage(0));
  page.Load();
  std::vector<std::pair<const FontResource*, std::string>> chars;
  {
    Page::ContentLock lock(page);
    CollectType3Chars(lock.GetContent(), chars);
  }
  ASSERT_EQ(chars.size(), shown.size() + 4);
  std::u16string ours;
  for (std::size_t i = 0; i < shown.size(); ++i) ours += chars[i].first->GetUnicodeText(chars[i].second);
  EXPECT_TRUE(ours == std::u16string(shown.begin(), shown.end())) << std::string(ours.begin(), ours.end());
  for (std::size_t i = shown.size(); i < chars.size(); ++i) {
    EXPECT_TRUE(chars[i].first->GetUnicodeText(chars[i].second).empty()) << "code " << i - shown.size() + 1;
  }
}

}  // namespace
}  // namespace type3_font_test
}  // namespace Core
