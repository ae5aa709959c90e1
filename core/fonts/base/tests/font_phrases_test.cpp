// The fonts' side of phrases over embedded DejaVu Sans: a simple TrueType font and a Type 0 font
// (Identity-H and Identity-V) split shown strings into characters, move the text matrix, join the
// codes back, and build, bound and draw the glyph outlines.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/cid/cid_font_resource.h"
#include "core/fonts/cid/composite_font_constructors.h"
#include "core/fonts/cid/type0_font_resource.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/faces/tests/face_test_helpers.h"
#include "core/fonts/simple/simple_font_constructors.h"
#include "core/fonts/simple/true_type_font_resource.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "graphics/geometry.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace font_phrases_test {
namespace {

// The length counts the data alone; the line break before "endstream" is not part of it.
std::string Stream(const std::string& data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Each test gets a one-page document whose fonts are picked by object number: 4 is the simple
// font, 7 the horizontal and 9 the vertical composite font. All share the descriptor in object 5
// and the program in object 6, so their glyphs can be compared.
class FontPhrasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KELO_REQUIRE_FONT(FaceTest::kDejaVuSans);
    std::ifstream in(FaceTest::kDejaVuSans, std::ios::binary);
    const std::string dejaVu(std::istreambuf_iterator<char>(in), {});
    // A body's place in the list is its object number, so inserting one shifts the references
    // after it. In object 4 the widths start at code 32: the first entry, 318, is the space, and
    // the last two, 684 and 686, are codes 65 and 66. In object 8 the same two widths belong to
    // CIDs 36 and 37, and other CIDs take 500.
    const std::vector<std::string> bodies = {
        /* 1 */ "<< /Type /Catalog /Pages 2 0 R >>",
        /* 2 */ "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        /* 3 */ "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
        /* 4 */
        "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FontDescriptor 5 0 R /FirstChar 32 "
        "/LastChar 66 /Widths [318 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 684 686] "
        "/Encoding /WinAnsiEncoding >>",
        /* 5 */ "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontFile2 6 0 R >>",
        /* 6 */ Stream(dejaVu),
        /* 7 */
        "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts [8 0 R] >>",
        /* 8 */
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
        "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 5 0 R /DW 500 /W [36 [684 686]] "
        "/CIDToGIDMap /Identity /W2 [36 [-900 342 800]] >>",
        /* 9 */
        "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V /DescendantFonts [8 0 R] >>",
    };
    const auto path = scratch_ / "fonts.pdf";
    KeloTest::WriteFile(path, KeloTest::BuildPdf(bodies));
    FontConstructors constructors = SimpleFontConstructors();
    // Adds the composite kinds to the simple ones, so that one repository can make fonts 4, 7 and
    // 9.
    AddCompositeFontConstructors(constructors);
    DocumentServices services;
    services.resourceFactories[ERK_Font] = FontRepository::MakeFactory(std::make_shared<FontRepository>(constructors));
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(path));
  }

  std::shared_ptr<FontResource> Font(int number) {
    const PDFObjectReference reference(number, 0);
    return document_->GetRepository()->GetResourceAs<FontResource>(ERK_Font, &reference);
  }

  static TextState State(const std::shared_ptr<FontResource>& font, float size) {
    TextState state;
    state.font = CCore_Font(font, "F1");
    state.font.SetSize(size);
    return state;
  }

  // Declared before the document: members are destroyed in reverse order, so the document goes
  // before the folder that holds its file.
  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

// The glyph index DejaVu Sans gives a character.
std::int32_t GlyphOf(const FontResource& font, char16_t unit) { return font.GetGlyphIndex(font.EncodeUnicode(unit)); }

// Spacing and scaling are all set to values that change the result, so leaving one out of the
// width formula makes a check fail.
TEST_F(FontPhrasesTest, SimpleFontsMakeOneCharacterPerByteAndMoveTheMatrix) {
  auto font = Font(4);
  ASSERT_TRUE(font);
  TextState state = State(font, 10);
  state.charSpacing = 1;
  state.wordSpacing = 2;
  state.horizontalScaling = 50;
  Math::Matrix matrix(1, 0, 0, 1, 100, 200);
  TextChars chars;
  font->MakeChars("A B", state, matrix, chars);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].code, "A");
  EXPECT_EQ(chars[0].unicode, u'A');
  EXPECT_NE(chars[0].glyph, 0);
  EXPECT_EQ(chars[2].glyph, GlyphOf(*font, u'B'));
  // (w × size + Tc [+ Tw for the space]) × Tz / 100.
  EXPECT_FLOAT_EQ(chars[0].width, (6.84f + 1) * 0.5f);
  // Only the space takes word spacing: (3.18 + 1 + 2) × 0.5 = 3.09.
  EXPECT_FLOAT_EQ(chars[1].width, (3.18f + 1 + 2) * 0.5f);
  EXPECT_FLOAT_EQ(chars[2].width, (6.86f + 1) * 0.5f);
  // The matrix moves by the sum of the three widths: 21.88 × 0.5 = 10.94, so the pen ends at
  // 110.94.
  EXPECT_NEAR(matrix.GetElements().e, 100 + (6.84f + 3.18f + 6.86f + 3 + 2) * 0.5f, 1e-4);
  EXPECT_EQ(matrix.GetElements().f, 200);

  EXPECT_EQ(font->JoinCodes(chars), "A B");

  // An empty string must add no character and leave the matrix as it was.
  Math::Matrix unchanged(2, 0, 0, 2, 5, 5);
  TextChars none;
  font->MakeChars("", state, unchanged, none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(unchanged, Math::Matrix(2, 0, 0, 2, 5, 5));
}

TEST_F(FontPhrasesTest, Type0FontsSplitByTheirCMapAndMoveAlongTheWritingDirection) {
  auto horizontal = Font(7);
  auto vertical = Font(9);
  ASSERT_TRUE(horizontal && vertical);
  // The explicit length is needed because the codes contain zero bytes; without it the string
  // would end before its first character.
  const std::string codes("\x00\x24\x00\x25", 4);  // CIDs 36 and 37: A and B in DejaVu Sans
  Math::Matrix matrix;
  TextChars chars;
  horizontal->MakeChars(codes, State(horizontal, 10), matrix, chars);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[1].code, std::string("\x00\x25", 2));
  EXPECT_EQ(chars[0].glyph, 36);
  EXPECT_FLOAT_EQ(chars[0].width, 6.84f);
  // 6.84 + 6.86, as no spacing is set in this state.
  EXPECT_NEAR(matrix.GetElements().e, 13.7f, 1e-4);
  EXPECT_EQ(horizontal->JoinCodes(chars), codes);
  // A long string is split a window at a time, every code kept whole.
  std::string many;
  // Gives 3001 × 2 = 6002 codes in 12004 bytes; a code cut between two windows would change the
  // count or the joined string.
  for (int i = 0; i < 3001; ++i) many += codes;
  TextChars manyChars;
  horizontal->MakeChars(many, State(horizontal, 10), matrix, manyChars);
  EXPECT_EQ(manyChars.size(), 6002u);
  EXPECT_EQ(horizontal->JoinCodes(manyChars), many);

  // Vertical: W2 gives CID 36 a displacement of -900, the default (-1000) applies to CID 37.
  Math::Matrix down;
  TextChars downward;
  vertical->MakeChars(codes, State(vertical, 10), down, downward);
  // Vertical text leaves the horizontal position alone and moves down by 9 and then 10 units at
  // size 10.
  EXPECT_EQ(down.GetElements().e, 0);
  EXPECT_NEAR(down.GetElements().f, -19.0f, 1e-4);
  // Without a W2 entry the vertical origin lies above the middle of the advance.
  const VerticalMetrics b = vertical->GetVerticalMetrics(std::string("\x00\x25", 2));
  // Half of the width 686 that the W array gives CID 37.
  EXPECT_FLOAT_EQ(b.vx, 343.0f);
  EXPECT_EQ(b.vy, 880.0f);
  EXPECT_EQ(vertical->GetVerticalMetrics("").vx, 500.0f);
}

// The values checked come from different entries (W, W2 and the glyph map), so a reload that
// restores only some of them is noticed. The width comes back per unit of font size, while the
// vertical metrics stay in thousandths.
TEST_F(FontPhrasesTest, Type0FontsMeasureAlikeAfterAReload) {
  auto font = Font(9);
  ASSERT_TRUE(font);
  const std::string a("\x00\x24", 2);
  font->Release();
  ASSERT_FALSE(font->IsLoaded());
  font->Reload(*document_->GetRepository());
  ASSERT_TRUE(font->IsLoaded());
  EXPECT_FLOAT_EQ(font->GetWidth(a), 0.684f);
  EXPECT_EQ(font->GetVerticalMetrics(a).w1y, -900.0f);
  EXPECT_EQ(font->GetGlyphIndex(a), 36);
}

// The box of the glyph's outline in em units.
Graphics::Rect<float> GlyphBox(FreeTypeFace& face, std::int32_t glyph) {
  // The glyph must have an outline, since the pointer is used unchecked; a space would not do. The
  // identity matrix leaves the box in em units.
  return face.GetGlyphOutline(static_cast<std::uint32_t>(glyph))->GetBound(Graphics::Matrix());
}

TEST_F(FontPhrasesTest, OutlinesPlaceEachGlyphBySizeScalingRiseAndAdvance) {
  auto font = std::dynamic_pointer_cast<TrueTypeFontResource>(Font(4));
  ASSERT_TRUE(font && font->GetFace());
  TextState state = State(font, 10);
  state.horizontalScaling = 50;
  state.rise = 3;
  Math::Matrix start(1, 0, 0, 1, 100, 200);
  // The glyph walk starts its pen at the state's text matrix, so the start has to be set here as
  // well as passed to the phrase.
  state.textMatrix = start;
  // A separate copy, so that `start` keeps the position from before the text.
  Math::Matrix matrix = start;
  CPhrase phrase(nullptr, PDFObjectLiteral("A B"), matrix, state, GraphicsStateParams());
  ASSERT_EQ(phrase.GetChars().size(), 3u);
  const auto outline = font->GetPhraseOutline(phrase);
  ASSERT_TRUE(outline);
  const auto box = outline->GetBound(Graphics::Matrix());
  const auto a = GlyphBox(*font->GetFace(), phrase.GetChars()[0].glyph);
  const auto b = GlyphBox(*font->GetFace(), phrase.GetChars()[2].glyph);
  // A squeezed to half width from the start; B after the advances of A and the space.
  const float bStart = 100 + (6.84f + 3.18f) * 0.5f;
  // The factor 5 is size 10 at 50 percent horizontal scaling.
  EXPECT_NEAR(box.left, 100 + a.left * 5, 1e-3);
  // B starts at 100 + 10.02 × 0.5 = 105.01; the space draws nothing but still moves the pen.
  EXPECT_NEAR(box.right, bStart + b.right * 5, 1e-3);
  // 203 is the baseline at 200 plus the rise of 3. Heights use the full size 10, because
  // horizontal scaling leaves them alone.
  EXPECT_NEAR(box.top, 203 + std::max(a.top, b.top) * 10, 1e-3);
  EXPECT_NEAR(box.bottom, 203 + std::min(a.bottom, b.bottom) * 10, 1e-3);

  // Bounds are in the phrase's user space: with an element matrix equal to the text matrix (no
  // transformation) they are the outline's own box.
  const Math::Rectangle bounds = font->GetPhraseBounds(phrase);
  EXPECT_NEAR(bounds.left, box.left, 1e-3);
  EXPECT_NEAR(bounds.right, box.right, 1e-3);
  // Compares the larger of the two edges, so the check does not depend on which one a rectangle
  // type calls its top.
  EXPECT_NEAR(std::max(bounds.top, bounds.bottom), box.bottom > box.top ? box.bottom : box.top, 1e-3);
}

TEST_F(FontPhrasesTest, VerticalOutlinesHangFromTheVerticalOrigin) {
  auto font = std::dynamic_pointer_cast<Type0FontResource>(Font(9));
  ASSERT_TRUE(font && font->GetDescendant()->GetFace());
  TextState state = State(font, 10);
  Math::Matrix matrix;
  CPhrase phrase(nullptr, PDFObjectLiteral(std::string("\x00\x24", 2)), matrix, state, GraphicsStateParams());
  const auto box = font->GetPhraseOutline(phrase)->GetBound(Graphics::Matrix());
  const auto a = GlyphBox(*font->GetDescendant()->GetFace(), 36);
  // W2 puts the vertical origin of CID 36 at (342, 800) from the horizontal one.
  EXPECT_NEAR(box.left, a.left * 10 - 3.42f, 1e-3);
  // 800 thousandths at size 10 lower the glyph by 8 units; taking the smaller edge on both sides
  // keeps the check independent of the edge order.
  EXPECT_NEAR(std::min(box.top, box.bottom), std::min(a.top, a.bottom) * 10 - 8.0f, 1e-3);
}

// Dark pixels of a 40×40 white bitmap after the phrase is drawn at 1 pixel per unit.
int InkOf(CPhrase& phrase) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(40, 40), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  // The white start matters: pixels left at zero would count as ink below.
  target->Clear(0xFFFFFFFFu);
  const bool cancel = false;
  phrase.Draw(DrawContext(target), cancel);
  // Painting is closed before the bitmap's pixels are read.
  target->EndPaint();
  int ink = 0;
  for (std::uint32_t pixel : KeloTest::ToPageImage(bitmap).pixels) {
    // Testing the low byte is enough, as the phrase is drawn dark on white.
    if ((pixel & 0xFF) < 128) ++ink;
  }
  return ink;
}

// Covers the PDF text render modes 0 (fill), 1 (stroke), 2 (both), 3 (invisible) and 7 (clip
// only). The bounds are loose, because exact pixel counts depend on antialiasing.
TEST_F(FontPhrasesTest, DrawingFillsStrokesOrHidesByRenderMode) {
  for (int fontNumber : {4, 7}) {
    auto font = Font(fontNumber);
    ASSERT_TRUE(font);
    SCOPED_TRACE(fontNumber);
    // The same letter in each font's own code: one byte for the simple font, two for the composite
    // one.
    const std::string a = fontNumber == 4 ? std::string("A") : std::string("\x00\x24", 2);
    auto inkIn = [&](std::int32_t mode) {
      // State, matrix and phrase are built anew for each mode, so no call starts from a pen that
      // an earlier one has moved. At size 30 the letter advances 20.52 units from x = 5, which
      // stays inside the 40-pixel bitmap.
      TextState state = State(font, 30);
      state.renderMode = mode;
      Math::Matrix matrix(1, 0, 0, 1, 5, 5);
      state.textMatrix = matrix;
      CPhrase phrase(nullptr, PDFObjectLiteral(a), matrix, state, GraphicsStateParams());
      return InkOf(phrase);
    };
    const int filled = inkIn(0);
    EXPECT_GT(filled, 50);
    EXPECT_GT(inkIn(1), 20);
    // A stroke follows only the contour and leaves the inside of the stems open, so it must give
    // less ink than the fill.
    EXPECT_LT(inkIn(1), filled);
    EXPECT_GE(inkIn(2), filled);
    EXPECT_EQ(inkIn(3), 0);
    // Mode 7 only adds the glyphs to the clipping path, so like mode 3 it must leave the bitmap
    // white.
    EXPECT_EQ(inkIn(7), 0);
  }
}

}  // namespace
}  // namespace font_phrases_test
}  // namespace Core
