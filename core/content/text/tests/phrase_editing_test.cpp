// Editing phrases and text objects in place, and the measures the text editor asks of them: the
// size a phrase shows on the page, its origin in the placement frame (also turned and mirrored),
// splitting, characters put in and taken out, and the index errors that change nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/content/color/color.h"
#include "core/content/elements/clipping.h"
#include "core/content/resources/page_repository.h"
#include "core/content/text/tests/test_font.h"
#include "core/content/text/text_object.h"
#include "core/document/document/repository.h"
#include "core/objects/model/pdf_objects.h"

namespace Core {
namespace phrase_editing_test {
namespace {

using TextTest::TestFont;

// One text object and one font serve a whole test: a change to font_ is seen by every phrase made
// with it, while each call of State gives a text state of its own.
class PhraseEditingTest : public ::testing::Test {
 protected:
  // The characters the font can find a code for. "!" and accented letters are left out, which the
  // insertion test relies on.
  PhraseEditingTest() { font_->encodable = " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"; }

  TextState State(float size = 10) {
    TextState state;
    state.font = CCore_Font(font_, resources_.AddResource(font_));
    state.font.SetSize(size);
    return state;
  }
  // A phrase of the bytes under the element matrix, added to the text object.
  CPhrase* Add(const std::string& bytes, const Math::Matrix& matrix = {}, float size = 10) {
    // The text matrix starts as the identity, so the element matrix, text matrix × parameters'
    // matrix, is exactly `matrix`. The answered pointer does not own the phrase: it dies when the
    // text object's list is cleared.
    Math::Matrix tm;
    GraphicsStateParams params;
    params.matrix = matrix;
    text_.AddPhrase(std::make_unique<CPhrase>(&text_, PDFObjectLiteral(bytes), tm, State(size), params));
    return text_.GetPhrases().back().get();
  }
  static std::string Text(const CPhrase& phrase) {
    // Narrows each wide character to one char, so it suits plain ASCII text only; tests with other
    // characters compare GetText itself.
    const std::wstring text = phrase.GetText();
    return std::string(text.begin(), text.end());
  }

  std::shared_ptr<TestFont> font_ = std::make_shared<TestFont>();
  // Declared before resources_, which is built from it; members are initialised in the order of
  // declaration.
  std::shared_ptr<Repository> store_ = std::make_shared<Repository>(nullptr);
  PageRepository resources_{store_};
  TextObject text_;
};

TEST_F(PhraseEditingTest, EffectiveFontSizeFollowsTheMatrixAndCanBeSet) {
  CPhrase* phrase = Add("Hello", Math::Matrix(0, 2, -2, 0, 100, 100));
  // The y unit vector maps to (-2, 0), of length 2, so size 10 shows as 20, and 30 on the page is
  // 30 / 2 = 15 in text units.
  EXPECT_FLOAT_EQ(phrase->GetEffectiveFontSize(), 20);
  EXPECT_FLOAT_EQ(phrase->PageToTextSize(30), 15);
  const Math::Point origin = phrase->GetOrigin();
  // From 20 to 30 is a factor of 1.5, which takes b from 2 to 3 and c from -2 to -3 below.
  phrase->SetEffectiveFontSize(30);
  EXPECT_FLOAT_EQ(phrase->GetEffectiveFontSize(), 30);
  const auto m = phrase->GetParams().matrix.GetElements();
  // Scaled by 150 per cent in the phrase's own space: the translation stays.
  EXPECT_NEAR(m.b, 3, 1e-5);
  EXPECT_NEAR(m.c, -3, 1e-5);
  EXPECT_FLOAT_EQ(m.e, 100);
  EXPECT_FLOAT_EQ(m.f, 100);
  EXPECT_NEAR(phrase->GetOrigin().x, origin.x, 1e-4);
  // A matrix that flattens y leaves page sizes as they are.
  CPhrase* flat = Add("a", Math::Matrix(1, 0, 0, 0, 0, 0));
  // The y unit vector maps to length 0 here, below the 0.00001 limit, so 12 comes back undivided.
  EXPECT_FLOAT_EQ(flat->PageToTextSize(12), 12);
}

TEST_F(PhraseEditingTest, SetOriginThenGetOriginGivesThePointForTurnedAndMirroredPhrases) {
  struct Case {
    const char* name;
    Math::Matrix matrix;
    float rotation;
    bool mirrored;
  };
  // Mirrored cases have a negative determinant. The rotation is counted before the mirroring: a
  // turn by 90 is (0, 1, -1, 0), and negating page y then gives (0, -1, -1, 0), which must still
  // answer 90. The 1e-6 case is a turn of about 0.00006 degrees, inside the tolerance of 0.001.
  const Case cases[] = {
      {"upright", Math::Matrix(1, 0, 0, 1, 10, 20), 0, false},
      {"upright, scaled apart", Math::Matrix(2, 0, 0, 3, 10, 20), 0, false},
      {"upright, with negative zeros", Math::Matrix(1, -0.0f, -0.0f, 1, 10, 20), 0, false},
      {"all but upright", Math::Matrix(1, 1e-6f, 0, 1, 10, 20), 0, false},
      {"turned by 90", Math::Matrix(0, 2, -2, 0, 100, 100), 90, false},
      {"turned by 30", Math::Matrix(0.8660254f, 0.5f, -0.5f, 0.8660254f, 5, 5), 30, false},
      {"mirrored", Math::Matrix(1, 0, 0, -1, 50, 700), 0, true},
      {"turned by 90, then mirrored", Math::Matrix(0, -1, -1, 0, 300, -200), 90, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPhrase* phrase = Add("Hello", c.matrix);
    EXPECT_NEAR(phrase->GetRotation(), c.rotation, 1e-3);
    EXPECT_EQ(phrase->IsMirrored(), c.mirrored);
    // A point in the placement frame, not on the page: for a turned or mirrored phrase it differs
    // from the matrix's e and f, so PlacementToPage is needed to compare them.
    const Math::Point target(123.5f, -45.25f);
    phrase->SetOrigin(target);
    // Only the translation moves.
    const Math::MatrixElements was = c.matrix.GetElements(), now = phrase->GetParams().matrix.GetElements();
    EXPECT_NEAR(now.a, was.a, 1e-6);
    EXPECT_NEAR(now.b, was.b, 1e-6);
    EXPECT_NEAR(now.c, was.c, 1e-6);
    EXPECT_NEAR(now.d, was.d, 1e-6);
    EXPECT_NEAR(phrase->GetOrigin().x, target.x, 1e-3);
    EXPECT_NEAR(phrase->GetOrigin().y, target.y, 1e-3);
    // The placement frame maps back onto the matrix's own translation.
    const Math::Point page = phrase->PlacementToPage(target);
    EXPECT_NEAR(page.x, phrase->GetParams().matrix.GetElements().e, 1e-3);
    EXPECT_NEAR(page.y, phrase->GetParams().matrix.GetElements().f, 1e-3);
    // Moving the origin must not disturb the turn or the mirroring, as both are read from the
    // linear part.
    EXPECT_NEAR(phrase->GetRotation(), c.rotation, 1e-3);
    EXPECT_EQ(phrase->IsMirrored(), c.mirrored);
  }
}

TEST_F(PhraseEditingTest, SetRotationTurnsThePhraseAboutItsOwnSpace) {
  for (const bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored ? "mirrored" : "upright");
    // A negative d alone makes the phrase mirrored: the determinant is 2 × -2 = -4. The scale is 2
    // either way, so size 10 must show as 20 after the turn.
    CPhrase* phrase = Add("ab", Math::Matrix(2, 0, 0, mirrored ? -2 : 2, 40, 60));
    phrase->SetRotation(90);
    EXPECT_NEAR(phrase->GetRotation(), 90, 1e-3);
    EXPECT_EQ(phrase->IsMirrored(), mirrored);
    EXPECT_FLOAT_EQ(phrase->GetEffectiveFontSize(), 20);
    // The angle is absolute, not added to the 90 set before: the result is -45 and not 45.
    phrase->SetRotation(-45);
    EXPECT_NEAR(phrase->GetRotation(), -45, 1e-3);
  }
}

TEST_F(PhraseEditingTest, SplittingHelloAtTwoContinuesTheBaselineWhereHeEnds) {
  for (const float angle : {0.0f, 90.0f}) {
    SCOPED_TRACE(angle);
    // Drops the phrases of the pass before, so that the count of 2 and the index 1 below hold for
    // each angle.
    text_.GetPhrases().clear();
    CPhrase* phrase = Add("Hello", Math::Matrix(1, 0, 0, 1, 72, 700));
    phrase->SetRotation(angle);
    // Read after the turn, because the placement frame turns with the phrase and an origin read
    // earlier would belong to another frame.
    const Math::Point origin = phrase->GetOrigin();
    CPhrase* tail = phrase->SplitAt(2);
    EXPECT_EQ(Text(*phrase), "He");
    EXPECT_EQ(Text(*tail), "llo");
    ASSERT_EQ(text_.GetPhrases().size(), 2u);
    EXPECT_EQ(text_.IndexOf(tail), 1);
    EXPECT_EQ(tail->GetTextObject(), &text_);
    // "He" is 2 × 0.5 × 10 wide.
    EXPECT_NEAR(tail->GetOrigin().x, origin.x + 10, 1e-3);
    // The frame's x axis follows the baseline, so the tail moves by 10 in x and not at all in y
    // even when the phrase runs up the page.
    EXPECT_NEAR(tail->GetOrigin().y, origin.y, 1e-3);
    EXPECT_NEAR(tail->GetRotation(), angle, 1e-3);
  }
}

TEST_F(PhraseEditingTest, IndexErrorsChangeNothing) {
  CPhrase* phrase = Add("Hello");
  // With five characters, a split or an insertion accepts 0 to 5, but a removal only 0 to 4, as
  // there must be a character to take.
  EXPECT_THROW(phrase->SplitAt(6), std::out_of_range);
  EXPECT_EQ(text_.GetPhrases().size(), 1u) << "no empty clone is left behind";
  EXPECT_THROW(phrase->RemoveChar(5), std::out_of_range);
  EXPECT_THROW(phrase->InsertUnicode(6, U'a'), std::out_of_range);
  EXPECT_EQ(Text(*phrase), "Hello");
  EXPECT_THROW(text_.RemoveAt(1), std::out_of_range);
  TextObject other;
  // The phrase is alive but in another text object's list, so it is not found, and its own list
  // must stay as it was.
  EXPECT_THROW(other.RemovePhrase(phrase), std::out_of_range);
  EXPECT_EQ(text_.GetPhrases().size(), 1u);
  // At the count the split leaves the phrase whole and gives an empty phrase at its end.
  CPhrase* empty = phrase->SplitAt(5);
  EXPECT_EQ(Text(*phrase), "Hello");
  EXPECT_TRUE(empty->GetChars().empty());
  // Five characters of 0.5 × 10 under the identity end at x = 25.
  EXPECT_NEAR(empty->GetOrigin().x, 25, 1e-4);
}

// Compares one call of SplitAtEach with a chain of SplitAt calls on an equal phrase in a second
// text object, piece by piece.
TEST_F(PhraseEditingTest, SplittingAtEachCutMatchesSplittingInTurn) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::size_t> cuts;
  };
  // Cuts count from the start of the whole string. {2, 3, 5, 6, 7} makes "ab", " ", "cd", " ", " "
  // and "e"; the repeated cut in {2, 2, 4} makes "He", "", "ll" and "o", so an empty piece is a
  // valid result.
  const Case cases[] = {
      {"words and spaces", "ab cd  e", {2, 3, 5, 6, 7}},
      {"one cut", "Hello", {2}},
      {"at the count", "Hello", {5}},
      {"at zero", "Hello", {0, 1}},
      {"repeated cut", "Hello", {2, 2, 4}},
      {"no cut", "Hello", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text_.GetPhrases().clear();
    CPhrase* each = Add(c.bytes, Math::Matrix(1, 0, 0, 1, 72, 700));
    const std::vector<CPhrase*> pieces = each->SplitAtEach(c.cuts);
    TextObject other;
    Math::Matrix tm;
    GraphicsStateParams params;
    params.matrix = Math::Matrix(1, 0, 0, 1, 72, 700);
    other.AddPhrase(std::make_unique<CPhrase>(&other, PDFObjectLiteral(c.bytes), tm, State(), params));
    CPhrase* turn = other.GetPhrases().back().get();
    std::size_t done = 0;
    for (const std::size_t cut : c.cuts) {
      // SplitAt counts from the start of the remaining piece, so what is already cut off is
      // subtracted: cuts 2, 3, 5 become 2, 1, 2.
      turn = turn->SplitAt(cut - done);
      done = cut;
    }
    ASSERT_EQ(pieces.size(), c.cuts.size());
    ASSERT_EQ(text_.GetPhrases().size(), other.GetPhrases().size());
    for (std::size_t i = 0; i < text_.GetPhrases().size(); ++i) {
      const CPhrase& a = *text_.GetPhrases()[i];
      const CPhrase& b = *other.GetPhrases()[i];
      EXPECT_EQ(Text(a), Text(b)) << i;
      EXPECT_EQ(a.GetTextObject(), &text_);
      EXPECT_NEAR(a.GetOrigin().x, b.GetOrigin().x, 1e-3) << i;
      EXPECT_NEAR(a.GetOrigin().y, b.GetOrigin().y, 1e-3) << i;
      EXPECT_FLOAT_EQ(a.GetWidth(), b.GetWidth()) << i;
      if (i > 0) {
        // The answer holds only the new phrases; the original stays first in the list, hence the
        // shift by one.
        EXPECT_EQ(pieces[i - 1], &a);
      }
    }
  }
  // The last case has no cuts, so one whole "Hello" is left; the final count of 1 depends on that
  // case staying last.
  CPhrase* phrase = text_.GetPhrases().front().get();
  // {3, 1} is not ascending and {9} lies past the five characters. In both calls the check must
  // come before the first piece is made.
  EXPECT_THROW(phrase->SplitAtEach({3, 1}), std::out_of_range);
  EXPECT_THROW(phrase->SplitAtEach({9}), std::out_of_range);
  EXPECT_EQ(text_.GetPhrases().size(), 1u) << "bad cuts make nothing";
}

TEST_F(PhraseEditingTest, PiecesOfALongPhraseHoldOnlyTheirOwnCharacters) {
  // A line of 2,000 words in one string cut word by word: each piece once kept room for all that
  // followed it, a store the square of the length.
  std::string bytes;
  for (int i = 0; i < 2000; ++i) bytes += "word ";
  CPhrase* phrase = Add(bytes);
  // Measured before the split, while this phrase still holds all 10,000 characters.
  const std::size_t whole = phrase->GetChars().MemoryBytes();
  std::vector<std::size_t> cuts;
  // Cuts before and after each space: 4, 5, 9, 10 and so on up to 9999, 10000.
  for (std::size_t i = 4; i < bytes.size(); i += 5) cuts.insert(cuts.end(), {i, i + 1});
  // The last cut, 10000, equals the count and would add an empty phrase at the end. Without it
  // 3,999 cuts give 4,000 phrases, a word and a space for each of the 2,000 words.
  cuts.pop_back();
  phrase->SplitAtEach(cuts);
  std::size_t pieces = 0;
  for (const auto& piece : text_.GetPhrases()) pieces += piece->GetChars().MemoryBytes();
  EXPECT_EQ(text_.GetPhrases().size(), 4000u);
  // Each piece's store has a fixed part of its own; the characters are counted once.
  EXPECT_LT(pieces, whole + 4000 * 2 * sizeof(TextChars)) << whole;
  // One at a time, the same.
  text_.GetPhrases().clear();
  CPhrase* rest = Add(bytes);
  // Each split keeps "word " in the front piece and goes on with the tail, so 1,999 splits leave
  // 2,000 phrases.
  for (int i = 0; i < 1999; ++i) rest = rest->SplitAt(5);
  std::size_t turned = 0;
  for (const auto& piece : text_.GetPhrases()) turned += piece->GetChars().MemoryBytes();
  EXPECT_LT(turned, whole + 2000 * 2 * sizeof(TextChars)) << whole;
}

// The pieces of a split, copies and the phrases of one TJ array read one text state until one of
// them changes it: then that one alone changes, whichever of the two it is.
TEST_F(PhraseEditingTest, ASharedTextStateChangesOnlyInThePhraseEdited) {
  // Two phrases expected to read one text state. The pointers own nothing; text_ or `held` keeps
  // the phrases alive.
  struct Related {
    CPhrase* first;
    CPhrase* second;
  };
  // Owns the phrases that are in no text object's list. Growing the vector moves the owning
  // pointers and not the phrases, so a Related made earlier stays valid.
  std::vector<std::unique_ptr<CPhrase>> held;
  const auto split = [&]() -> Related {
    CPhrase* phrase = Add("Hello world");
    return {phrase, phrase->SplitAt(5)};
  };
  const auto copied = [&]() -> Related {
    CPhrase* phrase = Add("Hello");
    held.push_back(std::make_unique<CPhrase>(*phrase));
    return {phrase, held.back().get()};
  };
  const auto cloned = [&]() -> Related {
    CPhrase* phrase = Add("Hello");
    held.push_back(phrase->CloneEmpty());
    return {phrase, held.back().get()};
  };
  const auto array = [&]() -> Related {
    PDFObjectArray items;
    items.Add(PDFObjectLiteral("Hello"));
    // A number makes no phrase: it moves the next string by 250 / 1000 × 10 = 2.5 along x, and the
    // array gives two phrases.
    items.Add(PDFObjectInt(-250));
    items.Add(PDFObjectLiteral("world"));
    Math::Matrix tm;
    for (auto& phrase : CPhrase::GetPhrases(&text_, items, tm, State(), GraphicsStateParams()))
      held.push_back(std::move(phrase));
    return {held[held.size() - 2].get(), held.back().get()};
  };
  const struct Case {
    const char* name;
    std::function<Related()> make;
  } cases[] = {{"split", split}, {"copied", copied}, {"cloned", cloned}, {"array", array}};
  for (const Case& c : cases) {
    for (const bool editFirst : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (editFirst ? ", first edited" : ", second edited"));
      // A fresh pair for each pass, since the edits below end the sharing for good.
      const Related related = c.make();
      // Compares addresses, not values: two equal copies would fail.
      EXPECT_EQ(&related.first->GetTextState(), &related.second->GetTextState()) << "one state for both";
      CPhrase* edited = editFirst ? related.first : related.second;
      const CPhrase* other = editFirst ? related.second : related.first;
      edited->EditTextState().charSpacing = 2;
      // The second edit works on the copy the first one made; the charSpacing of 2 set before must
      // survive it.
      edited->EditTextState().font.SetSize(20);
      EXPECT_FLOAT_EQ(edited->GetTextState().charSpacing, 2);
      EXPECT_FLOAT_EQ(edited->GetTextState().font.GetSize(), 20);
      EXPECT_FLOAT_EQ(other->GetTextState().charSpacing, 0);
      EXPECT_FLOAT_EQ(other->GetTextState().font.GetSize(), 10);
      // The size belongs to the text state's font entry, so it can differ while both states still
      // refer to the same font object.
      EXPECT_EQ(other->GetTextState().font.GetFont(), edited->GetTextState().font.GetFont());
    }
  }
}

TEST_F(PhraseEditingTest, CharactersGoInAndOutWithTheirWidths) {
  CPhrase* phrase = Add("Hllo");
  phrase->InsertUnicode(1, U'e');
  // The "e" just put in has raised the count to 5, so index 5 is valid here, where it would have
  // thrown before.
  phrase->InsertUnicode(5, U'A');  // at the count: appended
  EXPECT_EQ(Text(*phrase), "HelloA");
  // Built from the code itself, because "!" is not among the encodable characters and
  // InsertUnicode would give a zero byte.
  TextChar bang(phrase->GetTextState(), std::string("!"));
  // InsertChar takes an index past the count as an append, where InsertUnicode throws.
  phrase->InsertChar(99, bang);
  phrase->InsertChar(0, bang);
  EXPECT_EQ(Text(*phrase), "!HelloA!");
  const TextChar removed = phrase->RemoveChar(0);
  EXPECT_EQ(removed.code, "!");
  EXPECT_EQ(Text(*phrase), "HelloA!");
  // A changed spacing is measured again.
  phrase->EditTextState().charSpacing = 1;
  phrase->UpdateWidths();
  // Seven characters of 0.5 × 10 + 1 = 6 each; the spacing counts only once UpdateWidths has run.
  EXPECT_FLOAT_EQ(phrase->GetWidth(), 7 * 6.0f);
  // A character the font has no code for gives a zero byte without a Unicode value: a space in
  // the text.
  phrase->InsertUnicode(1, U'\u00E9');
  EXPECT_EQ(Text(*phrase), "H elloA!");
}

TEST_F(PhraseEditingTest, ACharacterBeyondSixteenBitsStaysOneCodePoint) {
  CPhrase* phrase = Add("ab");
  TextChar emoji;
  // Code and Unicode value are set apart from each other, so the text must come from the value and
  // not from the zero byte.
  emoji.code = std::string(1, '\0');
  emoji.unicode = U'\U0001F600';
  phrase->InsertChar(1, emoji);
  // Where wchar_t has 16 bits the literal holds a surrogate pair, so the comparison also asks
  // GetText for both halves; the character list still counts one entry.
  EXPECT_EQ(phrase->GetText(), std::wstring(L"a\U0001F600b"));
  EXPECT_EQ(phrase->GetChars()[1].unicode, U'\U0001F600');
  // Kept through copies and through edits that move it.
  const CPhrase copy(*phrase);
  EXPECT_EQ(copy.GetText(), std::wstring(L"a\U0001F600b"));
  phrase->RemoveChar(0);
  phrase->InsertChar(2, emoji);
  // Removing "a" leaves two characters, so index 2 appends the second emoji.
  EXPECT_EQ(phrase->GetText(), std::wstring(L"\U0001F600b\U0001F600"));
  // The cut counts characters and not wide-string units: index 1 falls after the whole emoji.
  EXPECT_EQ(phrase->SplitAt(1)->GetText(), std::wstring(L"b\U0001F600"));
}

TEST_F(PhraseEditingTest, MeasuresInThePlacementFrame) {
  // Size 10 under a scale of 2: characters 10 wide, ascent 15, descent -5, space 5.
  CPhrase* phrase = Add("ab c", Math::Matrix(0, 2, -2, 0, 100, 100));
  const Math::Rectangle rect = phrase->GetCharRect(1);
  const Math::Point origin = phrase->GetOrigin();
  // The phrase is turned by 90, yet its second character spans 10 to 20 along x, as the frame runs
  // along the baseline.
  EXPECT_NEAR(rect.left, origin.x + 10, 1e-3);
  EXPECT_NEAR(rect.right, origin.x + 20, 1e-3);
  EXPECT_NEAR(rect.top, origin.y + 15, 1e-3);
  EXPECT_NEAR(rect.bottom, origin.y - 5, 1e-3);
  const Math::Point space = phrase->GetSpaceSize();
  EXPECT_NEAR(space.x, 5, 1e-4);
  // The line height is ascent minus descent: 15 - (-5) = 20.
  EXPECT_NEAR(space.y, 20, 1e-4);
  EXPECT_NEAR(phrase->GetMaxCharWidth(), 10, 1e-4);
  // Set last, because the flag is on the font all phrases share. The geometry must then be empty
  // but not null, since the next line reads through it.
  font_->type3 = true;
  EXPECT_TRUE(phrase->GetGlyphGeometry()->IsEmpty());
}

TEST_F(PhraseEditingTest, TextObjectsPlaceAndTakeOutPhrases) {
  CPhrase* first = Add("a");
  CPhrase* second = Add("b");
  TextObject elsewhere;
  // Names `elsewhere` as its text object but is never added to a list, so IndexOf gives -1 and
  // InsertAfter finds no place for it.
  auto stranger = std::make_unique<CPhrase>(&elsewhere, State(), GraphicsStateParams());
  // A phrase that is not in the list: the new one goes first.
  CPhrase* front = text_.InsertAfter(stranger.get(), first->CloneEmpty());
  EXPECT_EQ(text_.IndexOf(front), 0);
  CPhrase* middle = text_.InsertAfter(first, second->CloneEmpty());
  // The list is now front, first, middle, second, so the new phrase sits at 2.
  EXPECT_EQ(text_.IndexOf(middle), 2);
  EXPECT_EQ(text_.IndexOf(stranger.get()), -1);
  std::unique_ptr<CPhrase> taken = text_.RemovePhrase(second);
  // Ownership passes to the caller with the phrase itself, not a copy, so the address is the same.
  EXPECT_EQ(taken.get(), second);
  EXPECT_EQ(text_.GetPhrases().size(), 3u);
  TextObject empty;
  CPhrase* only = empty.InsertAfter(first, std::move(taken));
  EXPECT_EQ(empty.IndexOf(only), 0);
  // The phrase came from text_; InsertAfter must point it at its new text object as well as list
  // it.
  EXPECT_EQ(only->GetTextObject(), &empty);

  auto clip = std::make_shared<CClipping>();
  text_.SetClipping(clip);
  // The text object and the phrase hold the same clipping; clearing it through the phrase must
  // empty both.
  first->EditParams().clipping = clip;
  first->ClearTextObjectClipping();
  EXPECT_EQ(text_.GetClipping(), nullptr);
  EXPECT_EQ(first->GetParams().clipping, nullptr);
}

TEST_F(PhraseEditingTest, APhraseMadeFromTextShowsItInTheFontUnderTheIdentity) {
  auto fill = Color::CreateRGB(1, 0, 0);
  auto phrase = CPhrase::CreateFromText(&text_, State(12), fill, L"ab c");
  EXPECT_EQ(Text(*phrase), "ab c");
  EXPECT_TRUE(phrase->GetParams().matrix.IsIdentity());
  EXPECT_EQ(phrase->GetParams().fillColor, fill);
  // At size 12 a letter is 6 wide and the space 0.25 × 12 = 3, which makes 21.
  EXPECT_FLOAT_EQ(phrase->GetWidth(), 3 * 6 + 3);
  EXPECT_EQ(phrase->GetTextObject(), &text_);
  EXPECT_EQ(text_.IndexOf(phrase.get()), -1);
}

TEST_F(PhraseEditingTest, CharacterRecordsKnowSpacesAndGlyphAdvances) {
  TextState state = State();
  state.charSpacing = 1;
  state.wordSpacing = 2;
  state.horizontalScaling = 50;
  const TextChar space(state, std::string(" "));
  const TextChar letter(state, std::string("a"));
  EXPECT_TRUE(space.IsSpace());
  EXPECT_TRUE(space.IsWordSpace());
  EXPECT_FALSE(letter.IsSpace());
  // The glyph's own advance leaves the spacings out but keeps the scaling: 0.5 × 10 × 50 % = 2.5.
  EXPECT_FLOAT_EQ(letter.GetGlyphAdvance(state).x, 2.5f);
  // The full advance adds both spacings before scaling: (2.5 + 1 + 2) × 50 % = 2.75. Word spacing
  // counts for the space only.
  EXPECT_FLOAT_EQ(space.GetAdvance(state).x, (2.5f + 1 + 2) / 2);
  TextChar changed = letter;
  state.charSpacing = 0;
  EXPECT_FALSE(changed.UpdateWidth(state, font_.get()));
  // A stored width does not follow the state by itself; measured again without spacing it is 5 ×
  // 50 % = 2.5.
  EXPECT_FLOAT_EQ(changed.width, 2.5f);
}

}  // namespace
}  // namespace phrase_editing_test
}  // namespace Core
