// Phrases and text objects: widths of characters, the text written back, bounds, hit tests and
// the text clip (its drawing and the clip it writes again after a "Q").

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/content/elements/clipping.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/graphics_state_stack.h"
#include "core/content/elements/soft_mask_services.h"
#include "core/content/elements/vector_image.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/phrase_clip_object.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/document/document/repository.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/base/memory_output_buffer.h"
#include "core/objects/model/pdf_objects.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/page_comparison.h"

namespace Core {
namespace phrase_test {
namespace {

using TextTest::TestFont;

// GoogleTest builds a new fixture for each test, so every test starts with an empty written state
// and its own resources. The expected strings that name /F0 rely on this.
class PhraseTest : public ::testing::Test {
 protected:
  // Adds the same font on each call. WrittenText expects /F0 for both sizes, so a font added again
  // must keep its first name.
  TextState State(float size = 10) {
    TextState state;
    state.font = CCore_Font(font_, resources_.AddResource(font_));
    state.font.SetSize(size);
    return state;
  }
  // The matrix comes in by value, so whatever the phrase does to it while it places its characters
  // stays in this copy and the caller's matrix does not move.
  std::unique_ptr<CPhrase> Phrase(const std::string& bytes, const TextState& state, Math::Matrix tm = {},
                                  const GraphicsStateParams& params = {}) {
    return std::make_unique<CPhrase>(&text_, PDFObjectLiteral(bytes), tm, state, params);
  }
  // Successive calls share written_, so a later element leaves out the operators an earlier one
  // has already put in force. The order of the calls is part of what a test checks.
  std::string Write(PageElement& element) {
    CMemory_Output_Buffer out;
    element.Write(out, resources_, written_, nullptr);
    return out.GetString();
  }

  // Shared with the text states, so a test can change the font's flags after a phrase exists and
  // can read which codes were reported to it.
  std::shared_ptr<TestFont> font_ = std::make_shared<TestFont>();
  std::shared_ptr<Repository> store_ = std::make_shared<Repository>(nullptr);
  // Built from store_, so it must be declared after it: members are initialised in the order of
  // declaration.
  PageRepository resources_{store_};
  GraphicsStateStack written_;
  // The parent passed to the phrases by plain pointer. As a member it outlives the phrases a test
  // body holds.
  TextObject text_;
};

TEST_F(PhraseTest, CharacterWidths) {
  struct Case {
    const char* name;
    // A std::string, so that a code may hold zero bytes. The two-byte rows give the length
    // explicitly, because a plain literal would end at the first zero.
    std::string code;
    float charSpacing, wordSpacing, scaling, width;
  };
  // The scaling applies to the spacing as well: (0.5 × 10 + 1) × 50 / 100 = 3. The space is 0.25 ×
  // 10 + 2 = 4.5. The last two rows differ only in byte order: 5 + 2 = 7 when the space comes
  // first, and a plain 5 when the zero does.
  const Case cases[] = {
      {"plain", "a", 0, 0, 100, 5},
      {"character spacing", "a", 1, 0, 100, 6},
      {"word spacing on a space", " ", 0, 2, 100, 4.5f},
      {"word spacing not on a letter", "a", 0, 2, 100, 5},
      {"horizontal scaling", "a", 1, 0, 50, 3},
      {"two-byte space counts as a word space", std::string(" \0", 2), 0, 2, 100, 7},
      {"zero then space is not one", std::string("\0 ", 2), 0, 2, 100, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextState state = State();
    state.charSpacing = c.charSpacing;
    state.wordSpacing = c.wordSpacing;
    state.horizontalScaling = c.scaling;
    EXPECT_NEAR(TextChar(state, c.code).width, c.width, 1e-5);
  }
}

TEST_F(PhraseTest, StringsAndArraysOfWrongKinds) {
  Math::Matrix tm;
  CPhrase phrase(&text_, State(), GraphicsStateParams());
  // A name is not a string object, so loading it must throw and not show the name's letters.
  EXPECT_THROW(phrase.Load_String(PDFObjectName("x"), State(), tm), CObjects_Exception);
  PDFObjectArray array;
  array.Add(PDFObjectLiteral("a"));
  array.Add(PDFObjectName("b"));
  // The overload without a counter refuses an array that holds a wrong element, even after a good
  // string. The one with a counter, used in the next test, passes over it.
  EXPECT_THROW(CPhrase::GetPhrases(&text_, array, tm, State(), GraphicsStateParams()), COperand_Exception);
  // Without a font nothing is shown and the matrix stays.
  TextState none;
  Math::Matrix still;
  EXPECT_TRUE(CPhrase(&text_, PDFObjectLiteral("abc"), still, none, GraphicsStateParams()).GetChars().empty());
  EXPECT_TRUE(still.IsIdentity());
}

// Elements of wrong kinds are counted and passed over; the strings around them keep their places,
// as if the wrong elements were not there.
TEST_F(PhraseTest, WrongElementsOfATextArrayArePassedOver) {
  // The reference run. By the TJ rule -500 at size 10 moves the text on by 5, so b starts at 5 + 5
  // = 10 and the matrix ends at 15.
  PDFObjectArray clean;
  clean.Add(PDFObjectLiteral("a"));
  clean.Add(PDFObjectInt(-500));
  clean.Add(PDFObjectLiteral("b"));
  Math::Matrix cleanMatrix;
  std::size_t none = 0;
  const auto expected = CPhrase::GetPhrases(&text_, clean, cleanMatrix, State(), GraphicsStateParams(), none);
  EXPECT_EQ(none, 0u);
  ASSERT_EQ(expected.size(), 2u);

  // Wrong elements stand at the start, at the end and on both sides of the number, so the
  // adjustment has to reach b across a skipped name.
  PDFObjectArray damaged;
  damaged.Add(PDFObjectName("x"));
  damaged.Add(PDFObjectLiteral("a"));
  damaged.Add(PDFObjectBool(true));
  damaged.Add(PDFObjectInt(-500));
  damaged.Add(PDFObjectName("y"));
  damaged.Add(PDFObjectLiteral("b"));
  damaged.Add(PDFObjectNull());
  Math::Matrix matrix;
  std::size_t skipped = 0;
  const auto phrases = CPhrase::GetPhrases(&text_, damaged, matrix, State(), GraphicsStateParams(), skipped);
  EXPECT_EQ(skipped, 4u);
  ASSERT_EQ(phrases.size(), 2u);
  for (std::size_t i = 0; i < phrases.size(); ++i) {
    EXPECT_EQ(phrases[i]->GetText(), expected[i]->GetText()) << i;
    EXPECT_FLOAT_EQ(phrases[i]->GetOrigin().x, expected[i]->GetOrigin().x) << i;
  }
  // The end of the matrix counts too, since text shown afterwards starts from there.
  EXPECT_FLOAT_EQ(matrix.GetElements().e, cleanMatrix.GetElements().e);
}

TEST_F(PhraseTest, WrittenText) {
  auto first = Phrase(std::string("a(\n", 3), State());
  auto second = Phrase("b", State());
  auto third = Phrase("c", State(12));
  // The parenthesis and the line feed must be escaped inside a literal string.
  EXPECT_EQ(Write(*first), "/F0 10.0 Tf\n1 0 0 1 0 0 Tm\n(a\\(\\n)Tj\n");
  // The font and size are already in force from the first write, so no Tf appears. The third
  // phrase changes only the size, and that alone brings Tf back.
  EXPECT_EQ(Write(*second), "1 0 0 1 0 0 Tm\n(b)Tj\n");
  EXPECT_EQ(Write(*third), "/F0 12.0 Tf\n1 0 0 1 0 0 Tm\n(c)Tj\n");
  // Writing also tells the font which codes were used, one entry per character in the order
  // written.
  EXPECT_EQ(font_->used, (std::vector<std::string>{"a", "(", "\n", "b", "c"}));
}

TEST_F(PhraseTest, TextObjectWithoutPhrasesWritesNothing) {
  TextObject empty;
  // Not even an empty BT and ET pair may be left in the content.
  EXPECT_EQ(Write(empty), "");
}

// At size 10 the two characters are 5 wide each, giving x 100 to 110. Descent and ascent give y
// from 100 - 2.5 to 100 + 7.5.
TEST_F(PhraseTest, InvisiblePhraseIsStillMeasuredAndHit) {
  TextState state = State();
  state.renderMode = 3;
  auto phrase = Phrase("ab", state, Math::Matrix(1, 0, 0, 1, 100, 100));
  const Math::Rectangle box = phrase->GetBoundingRect();
  EXPECT_NEAR(box.left, 100, 1e-4);
  EXPECT_NEAR(box.right, 110, 1e-4);
  // Taking the larger and the smaller edge keeps the check free of which of top and bottom is the
  // upper one.
  EXPECT_NEAR(std::max(box.top, box.bottom), 107.5f, 1e-4);
  EXPECT_NEAR(std::min(box.top, box.bottom), 97.5f, 1e-4);
  PageElement* hit = nullptr;
  EXPECT_TRUE(phrase->HitTest(Math::Point(105, 101), &hit));
  EXPECT_EQ(hit, phrase.get());
  EXPECT_FALSE(phrase->HitTest(Math::Point(111, 101), &hit));
}

// Selecting a, c and d gives two runs, x 0 to 5 and 10 to 20. The bound covers both and cannot
// show the gap, so a point inside b is tested as well.
TEST_F(PhraseTest, SelectionGivesOneFigurePerRun) {
  auto phrase = Phrase("abcd", State());
  phrase->GetChars().SetSelected(0, true);
  phrase->GetChars().SetSelected(2, true);
  phrase->GetChars().SetSelected(3, true);
  auto geometry = phrase->GetSelectionGeometry();
  ASSERT_TRUE(geometry);
  const auto bound = geometry->GetBound(Graphics::Matrix());
  EXPECT_NEAR(bound.left, 0, 1e-4);
  EXPECT_NEAR(bound.right, 20, 1e-4);
  EXPECT_FALSE(phrase->GetSelectionGeometry()->HitTest({7.5f, 1}));  // b is not selected
  // With nothing selected the result is still a geometry, an empty one, and not null.
  EXPECT_TRUE(Phrase("x", State())->GetSelectionGeometry()->IsEmpty());
}

// The text clip outlives the text object it was made from, and writes the text again in mode 7
// so that a clipping written after "Q" still clips.
TEST_F(PhraseTest, TextClipOwnsItsTextAndWritesIt) {
  // Declared outside the block so that the text object and its phrase are destroyed before the
  // clip is written and measured.
  std::shared_ptr<CPhrase_Clip_Object> clip;
  {
    TextObject text;
    TextState state = State();
    state.renderMode = 7;
    text.AddPhrase(Phrase("ab", state, Math::Matrix(1, 0, 0, 1, 10, 20)));
    clip = std::make_shared<CPhrase_Clip_Object>(text);
  }
  CMemory_Output_Buffer out;
  clip->Write(out, resources_, nullptr);
  // The codes come out in hex here, a as 61 and b as 62. The closing 0 Tr puts the render mode
  // back, so that text following the clip is filled and not added to a clip.
  EXPECT_EQ(out.GetString(), "BT\n/F0 10.0 Tf\n7 Tr\n1 0 0 1 10 20 Tm\n<6162>Tj\nET\n0 Tr\n");
  const Math::Rectangle box = clip->GetBoundingBox();
  EXPECT_NEAR(box.left, 10, 1e-4);
}

// Drawing under a text clip: the clip keeps ink inside the glyph boxes only; a Type 3 font, which
// has no outlines, does not clip everything away.
TEST_F(PhraseTest, TextClipDrawing) {
  struct Case {
    const char* name;
    bool type3;
    bool insideInked, outsideInked;
  };
  const Case cases[] = {{"outline font clips", false, true, false}, {"Type 3 font leaves the clip", true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the phrase and the clip are made, so the whole row sees one kind of font.
    font_->type3 = c.type3;
    TextObject text;
    TextState state = State(20);
    state.renderMode = 7;
    text.AddPhrase(Phrase("a", state, Math::Matrix(1, 0, 0, 1, 10, 10)));
    GraphicsStateParams params;
    params.clipping = CClipping::With(nullptr, std::make_shared<CPhrase_Clip_Object>(text));
    VectorImage square(params);
    // The square covers the whole bitmap, so any pixel that stays white was held back by the clip.
    square.AppendRectangle(0, 0, 40, 40);
    square.SetPaintKind(EPK_Fill);
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(40, 40), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    target->Clear(0xFFFFFFFFu);
    // Turns the y axis over: page y becomes row 40 - y, so page y 25 is row 15 and y 10 is row 30.
    target->SetTransform(Graphics::Matrix(1, 0, 0, -1, 0, 40));
    const bool cancel = false;
    square.Draw(DrawContext(target), cancel);
    target->EndPaint();
    const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
    // The paper is white and the fill dark, so one colour channel is enough to tell them apart.
    auto inked = [&](int x, int y) { return (image.pixels[y * image.width + x] & 0xFFu) < 128; };
    // The glyph box spans x 10..20 and y 10..25 in page space: pixel rows 15..30.
    EXPECT_EQ(inked(15, 22), c.insideInked);
    // Row 5 is near page y 35, well outside the glyph box, so ink here means that the clip did not
    // hold.
    EXPECT_EQ(inked(35, 5), c.outsideInked);
  }
  font_->type3 = false;
}

// A soft mask in force reaches text as it reaches paths: the phrase installs it before drawing.
TEST_F(PhraseTest, DrawingInstallsTheSoftMaskInForce) {
  // Counts the calls and draws nothing; Save is there only because the interface asks for it.
  struct CountingMask : SoftMaskServices {
    int applied = 0;
    void Apply(const DrawContext&, const GraphicsStateParams&) override { ++applied; }
    std::unique_ptr<PDFObject> Save(Repository*) override { return nullptr; }
  };
  auto mask = std::make_shared<CountingMask>();
  GraphicsStateParams params;
  params.EditExtras().softMask = mask;
  auto phrase = Phrase("ab", State(20), Math::Matrix(1, 0, 0, 1, 10, 10), params);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(40, 40), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  const bool cancel = false;
  phrase->Draw(DrawContext(target), cancel);
  target->EndPaint();
  // Once for the phrase, not once for each of its two characters.
  EXPECT_EQ(mask->applied, 1);
}

}  // namespace
}  // namespace phrase_test
}  // namespace Core
