// Writing the text state: the operators that differ from the output's state, byte for byte and in
// order; the font named by the page repository; nothing for values that are not finite; and the
// text entries of a graphics-state dictionary.

#include <gtest/gtest.h>

#include <limits>

#include "core/content/resources/page_repository.h"
#include "core/fonts/base/ext_gstate_text_entries.h"
#include "core/fonts/base/font_repository.h"
#include "core/fonts/base/tests/fake_fonts.h"
#include "core/fonts/base/text_state.h"
#include "core/fonts/base/writer_state_stack.h"
#include "core/objects/base/memory_output_buffer.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/qpdf_object_source.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace text_state_test {
namespace {

// The writer stack starts empty for each test and then lasts through it, so the expected text of
// each Write depends on the writes before it in the same test.
class TextStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto path = scratch_ / "text.pdf";
    // Objects are numbered by position, so the two fonts are 4 and 5, the numbers that SetUp and
    // the Font entries in the tests use.
    KeloTest::WriteFile(path, KeloTest::BuildPdf({
                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                  "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                  "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                  "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
                              }));
    DocumentServices services;
    services.resourceFactories[ERK_Font] =
        FontRepository::MakeFactory(std::make_shared<FontRepository>(FakeFonts::Constructors()));
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(path));
    store_ = document_->GetRepository();
    page_ = std::make_shared<PageRepository>(store_);
    helvetica_ = Font(4);
    courier_ = Font(5);
  }

  std::shared_ptr<FontResource> Font(int number) {
    const PDFObjectReference reference(number, 0);
    return store_->GetResourceAs<FontResource>(ERK_Font, &reference);
  }

  // The font gets an empty name, leaving it to Write to have the page repository name it. A new
  // font reference has size 0, so the size is set separately.
  TextState WithFont(const std::shared_ptr<FontResource>& font, float size) {
    TextState state;
    state.font = CCore_Font(font, "");
    state.font.SetSize(size);
    return state;
  }

  // The buffer is new for each call, so the result holds only what this call wrote. The state is
  // passed by reference because Write stores the font's name in it.
  std::string Write(TextState& state) {
    CMemory_Output_Buffer out;
    state.Write(out, *page_, stack_, nullptr);
    return out.GetString();
  }

  KeloTest::ScratchFolder scratch_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::shared_ptr<Repository> store_;
  std::shared_ptr<PageRepository> page_;
  std::shared_ptr<FontResource> helvetica_;
  std::shared_ptr<FontResource> courier_;
  WriterStateStack stack_;
};

// Each state is a copy of the one before with a few changes, so each expected text is just those
// changes. The values are set in a different order from the output, which shows that the operators
// have a fixed order of their own.
TEST_F(TextStateTest, WritesOnlyWhatDiffersInOperatorOrder) {
  TextState first = WithFont(helvetica_, 12);
  EXPECT_EQ(Write(first), "/F0 12.0 Tf\n");
  EXPECT_EQ(stack_.Size(), 1u);
  EXPECT_EQ(first.font.GetName(), "F0");

  TextState second = first;
  second.horizontalScaling = 80;
  second.charSpacing = 0.5f;
  EXPECT_EQ(Write(second), "0.5 Tc\n80.0 Tz\n");

  // Only the text matrix differs: nothing.
  TextState third = second;
  third.textMatrix = Math::Matrix(1, 0, 0, 1, 50, 60);
  // Knockout has no text operator; it is set through /TK in a graphics-state dictionary, so
  // changing it writes nothing here either.
  third.knockout = false;
  EXPECT_EQ(Write(third), "");

  TextState fourth = third;
  fourth.renderMode = 7;
  fourth.rise = -3;
  fourth.wordSpacing = 0.05f;
  fourth.leading = 14;
  // The render mode is an integer and is written without a fraction, unlike the other values.
  EXPECT_EQ(Write(fourth), "0.05 Tw\n14.0 TL\n7 Tr\n-3.0 Ts\n");

  // Another font at the same size.
  TextState fifth = fourth;
  fifth.font = CCore_Font(courier_, "");
  fifth.font.SetSize(12);
  EXPECT_EQ(Write(fifth), "/F1 12.0 Tf\n");
  // Five writes have left one entry: Write updates the state on the stack instead of adding a new
  // one.
  EXPECT_EQ(stack_.Size(), 1u);
}

// With nothing on the stack, values are compared with their defaults, so only the changed rise
// joins the font.
TEST_F(TextStateTest, EmptyStackWritesTheFontAndEveryValueOffItsDefault) {
  TextState state = WithFont(helvetica_, 9.5f);
  state.rise = 2;
  EXPECT_EQ(Write(state), "/F0 9.5 Tf\n2.0 Ts\n");
}

TEST_F(TextStateTest, NeverWritesANonFiniteValueOrAnUnnamedFont) {
  TextState noFont;
  noFont.charSpacing = std::numeric_limits<float>::quiet_NaN();
  noFont.wordSpacing = std::numeric_limits<float>::infinity();
  noFont.horizontalScaling = 90;
  EXPECT_EQ(Write(noFont), "90.0 Tz\n");
  // The output still has no font, so the next state names its own; the values not written are
  // not taken for written.
  TextState next = WithFont(helvetica_, std::numeric_limits<float>::infinity());
  // Already written by the previous state, so no Tz appears this time.
  next.horizontalScaling = 90;
  next.charSpacing = 1;
  EXPECT_EQ(Write(next), "1.0 Tc\n");
  TextState sized = next;
  sized.font.SetSize(10);
  // The font is the same as in the state before, yet Tf is written, because the infinite size kept
  // it from being written or recorded then.
  EXPECT_EQ(Write(sized), "/F0 10.0 Tf\n");
}

// The state starts as Courier at size 10, named F7, with a character spacing of 3, so whatever the
// dictionary does not set can be seen to stay. A one-element Font array is ignored as a whole,
// while a size that is not a number still sets the font, with size 0.
TEST_F(TextStateTest, GraphicsStateFontAndKnockout) {
  struct Case {
    std::string name;
    std::string dictionary;
    bool fontSet;
    float size;
    bool knockout;
  };
  const Case cases[] = {
      {"neither", "<< /LW 2 >>", false, 10, true},
      {"font and size", "<< /Font [4 0 R 12] >>", true, 12, true},
      {"size not a number", "<< /Font [4 0 R /Big] >>", true, 0, true},
      {"array too short", "<< /Font [4 0 R] >>", false, 10, true},
      {"knockout off", "<< /TK false >>", false, 10, false},
      {"knockout not a boolean", "<< /TK 0 >>", false, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto object = KeloTest::ParsePdfObject(c.dictionary);
    ASSERT_TRUE(object);
    const auto entries = ExtGStateTextEntries::Read(static_cast<const PDFObjectDictionary&>(*object), store_.get());
    TextState state = WithFont(courier_, 10);
    state.font.SetName("F7");
    state.charSpacing = 3;
    ApplyToTextState(entries, state);
    EXPECT_EQ(state.font.GetFont() == helvetica_, c.fontSet);
    // Setting the font clears the name, since F7 belonged to the font before it; without a new
    // font the name stays.
    EXPECT_EQ(state.font.GetName().empty(), c.fontSet);
    EXPECT_FLOAT_EQ(state.font.GetSize(), c.size);
    EXPECT_EQ(state.knockout, c.knockout);
    EXPECT_FLOAT_EQ(state.charSpacing, 3);
  }
}

// Font and size equal what is already on the stack, but the font taken from the dictionary has no
// name yet. That alone makes Write put out Tf again, and the page gives the same font the same
// name, F0.
TEST_F(TextStateTest, FontFromGraphicsStateIsNamedAgainOnWrite) {
  TextState written = WithFont(helvetica_, 12);
  EXPECT_EQ(Write(written), "/F0 12.0 Tf\n");
  const auto object = KeloTest::ParsePdfObject("<< /Font [4 0 R 12] >>");
  auto entries = ExtGStateTextEntries::Read(static_cast<const PDFObjectDictionary&>(*object), store_.get());
  TextState state = written;
  ApplyToTextState(entries, state);
  EXPECT_EQ(Write(state), "/F0 12.0 Tf\n");
  entries.ReleaseFont(store_.get());
}

TEST_F(TextStateTest, FontReferenceCopiesShareTheFont) {
  CCore_Font reference(helvetica_, "");
  EXPECT_EQ(reference.GetSize(), 0);
  reference.SetSize(12);
  // Assigning a reference to itself must lose neither the font nor the size.
  reference = reference;
  EXPECT_EQ(reference.GetFont(), helvetica_);
  EXPECT_EQ(reference.GetSize(), 12);
  TextState state;
  TextState copy = state;
  EXPECT_FALSE(copy.font.GetFont());
  // A reference without a font answers 0 for its ascent, so callers need not check for a font
  // first.
  EXPECT_EQ(CCore_Font().GetAscent(), 0);
}

}  // namespace
}  // namespace text_state_test
}  // namespace Core
