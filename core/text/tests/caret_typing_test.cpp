// Typing and deleting through the caret: the structure each key leaves (words by ' ', parts by
// '|', paragraphs by '/'), where the caret ends, and one undo giving the content back byte for
// byte; then real files saved and read by poppler: typed text in pdftotext, a character no font
// of the family shows refused with nothing changed, and one an installed face shows embedded
// (also one beyond U+FFFF).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/text/phrase.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/cid/font_lookup.h"
#include "core/fonts/system/system_font_table.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/caret.h"
#include "core/text/search_result.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "platform/folder_font_source.h"
#include "platform/fontconfig_source.h"
#include "testing/open_document.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace caret_typing_test {
namespace {

namespace fs = std::filesystem;

// What a key does at the caret.
using Key = std::function<void(CCaret&)>;
// A std::function holding the character by value, so a row can keep its key long after Type has
// returned. Each call goes through TypeCharacter and so acts as one key press; control characters
// go the same way, as Type(13) does for a carriage return.
Key Type(char32_t c) {
  return [c](CCaret& caret) { caret.TypeCharacter(c); };
}
const Key kBackspace = [](CCaret& caret) { caret.DeleteBackward(); };
const Key kDelete = [](CCaret& caret) { caret.DeleteForward(); };
// Unlike Type, the whole string goes to InsertText in one call, so a row using it still expects a
// single history step, however many characters the string has.
Key Insert(std::wstring text) {
  return [text](CCaret& caret) { caret.InsertText(text); };
}

// One case: the pages laid down, the selection before the key and what the key must leave. Equal
// anchor and position mean a bare caret. Indices read page, block, paragraph, word, part, symbol:
// in "ab cd", {0, 0, 0, 1, 0, 0} stands before the c. A part index one past the last part is the
// word's gap, so {0, 0, 0, 0, 1, 0} in the same text stands after the b.
struct Row {
  const char* name;
  std::vector<TextTest::PageSpec> pages;
  TextIndices anchor;
  TextIndices position;
  Key key;
  std::vector<std::string> shapes;  // of page 0 after the key
  TextIndices caret;  // where the caret ends
  // False for keys with nothing to act on. The test then checks that the history did not grow and
  // leaves out undo and redo.
  bool pushed = true;  // one step on the history
};

// Gives a page of one block at (72, 700), with one paragraph for each string. Rows that need a
// second block or an angle spell the page out themselves.
TextTest::PageSpec Page1(std::vector<std::string> paragraphs) { return {{72, 700, std::move(paragraphs)}}; }

TEST(CaretTypingTest, EachKeyLeavesItsStructureAndOneUndoGivesTheBytesBack) {
  // A caret after a part's last symbol is expected as the start of the following part, whether or
  // not that part exists. Typing x over the selection in "ab cd" shows it: "b c" goes, a and d
  // become one word, x continues the part of a, and the caret in "ax|d" is {0, 0, 0, 0, 1, 0},
  // before the d. The string with the tab gives "ax", a new word, then "yz" as a part of its own
  // before the b.
  const std::vector<Row> rows = {
      {"a space inside a word",
       {Page1({"abcd"})},
       {0, 0, 0, 0, 0, 2},
       {0, 0, 0, 0, 0, 2},
       Type(' '),
       {"ab cd"},
       {0, 0, 0, 1, 0, 0}},
      {"a carriage return inside a word",
       {Page1({"abcd"})},
       {0, 0, 0, 0, 0, 2},
       {0, 0, 0, 0, 0, 2},
       Type(13),
       {"ab/cd"},
       {0, 0, 1, 0, 0, 0}},
      {"a space at a paragraph start",
       {Page1({"abcd"})},
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0},
       Type(' '),
       {" abcd"},
       {0, 0, 0, 1, 0, 0}},
      {"a character inside a word",
       {Page1({"abcd"})},
       {0, 0, 0, 0, 0, 2},
       {0, 0, 0, 0, 0, 2},
       Type('x'),
       {"abxcd"},
       {0, 0, 0, 0, 0, 3}},
      {"a character after a space starts a part",
       {Page1({"ab cd"})},
       {0, 0, 0, 1, 0, 0},
       {0, 0, 0, 1, 0, 0},
       Type('x'),
       {"ab x|cd"},
       {0, 0, 0, 1, 1, 0}},
      {"a character at a part's end continues it",
       {Page1({"ab|cd"})},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       Type('x'),
       {"abx|cd"},
       {0, 0, 0, 0, 1, 0}},
      {"Delete at a part's last character",
       {Page1({"ab|cd"})},
       {0, 0, 0, 0, 0, 1},
       {0, 0, 0, 0, 0, 1},
       kDelete,
       {"a|cd"},
       {0, 0, 0, 0, 1, 0}},
      {"Delete in a word's gap joins the next word",
       {Page1({"ab cd"})},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       kDelete,
       {"ab|cd"},
       {0, 0, 0, 0, 1, 0}},
      {"Delete in a last word's gap joins the next paragraph",
       {Page1({"ab", "cd ef"})},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       kDelete,
       {"ab|cd ef"},
       {0, 0, 0, 0, 1, 0}},
      {"Delete at a block's end joins the next block",
       {{{72, 700, {"ab"}}, {72, 600, {"cd"}}}},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       kDelete,
       {"ab|cd"},
       {0, 0, 0, 0, 1, 0}},
      {"Delete at a block's end joins the next block turned by 90 degrees",
       {{{72, 700, {"ab"}}, {300, 400, {"cd"}, 90}}},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       kDelete,
       {"ab|cd"},
       {0, 0, 0, 0, 1, 0}},
      {"Backspace removes the symbol before the caret",
       {Page1({"abc"})},
       {0, 0, 0, 0, 0, 2},
       {0, 0, 0, 0, 0, 2},
       kBackspace,
       {"ac"},
       {0, 0, 0, 0, 0, 1}},
      {"Backspace at a page start changes nothing",
       {Page1({"abc"})},
       {0, 0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0},
       kBackspace,
       {"abc"},
       {0, 0, 0, 0, 0, 0},
       false},
      {"Delete at a page end changes nothing",
       {Page1({"abc"}), Page1({"def"})},
       {0, 0, 0, 0, 1, 0},
       {0, 0, 0, 0, 1, 0},
       kDelete,
       {"abc"},
       {0, 0, 0, 0, 1, 0},
       false},
      {"Delete on a selection of three symbols",
       {Page1({"abcdef"})},
       {0, 0, 0, 0, 0, 1},
       {0, 0, 0, 0, 0, 4},
       kDelete,
       {"aef"},
       {0, 0, 0, 0, 0, 1}},
      {"a character typed over a selection",
       {Page1({"ab cd"})},
       {0, 0, 0, 0, 0, 1},
       {0, 0, 0, 1, 0, 1},
       Type('x'),
       {"ax|d"},
       {0, 0, 0, 0, 1, 0}},
      {"a tab in an inserted string breaks the word, a line feed is dropped",
       {Page1({"ab"})},
       {0, 0, 0, 0, 0, 1},
       {0, 0, 0, 0, 0, 1},
       Insert(L"x\ty\nz"),
       {"ax yz|b"},
       {0, 0, 0, 1, 1, 0}},
  };
  // Every row gets its own folder, document and history, so a row can neither see the steps of the
  // one before nor depend on the order of the table.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::ScratchFolder folder;
    TextTest::WritePdf(folder / "text.pdf", row.pages);
    KeloTest::OpenDocument document(TextEditTest::Services());
    ASSERT_TRUE(document.Load(folder / "text.pdf"));
    // The document hands out its caret under a base type. The cast to a reference throws
    // std::bad_cast if it is another class, so a wrong caret ends the test here and not in a later
    // call.
    auto& caret = dynamic_cast<CCaret&>(document.GetCaret());
    caret.BindPageContainer();
    const PageContainer& pages = caret.GetPageContainer();
    // The same Page object is read after the key, the undo and the redo, so all three have to edit
    // this page in place and not put another in its stead.
    Page& page = *pages.GetTextPage(0);
    // Both are taken before the key, as what undo must bring back. The shape shows how the text is
    // divided and the bytes show the content stream, so a change that one of them misses shows in
    // the other.
    const std::vector<std::string> shapes = TextEditTest::Shapes(page);
    const std::string bytes = TextEditTest::ContentBytes(document, 0);
    caret.SetAnchor(TextPosition(&pages, row.anchor));
    caret.SetPosition(TextPosition(&pages, row.position));
    // GetLast is the index of the last step and is -1 while nothing was pushed. Comparing it with
    // the value from before the key counts the steps of that key alone.
    const int steps = document.GetActionHistory().GetLast();

    row.key(caret);
    EXPECT_EQ(TextEditTest::Shapes(page), row.shapes);
    // The first block is upright in every row: what joins it takes its angle.
    EXPECT_EQ(page.GetTextBlock(0).GetAngle(), 0.0f);
    EXPECT_EQ(caret.GetPosition().GetIndices(), row.caret);
    EXPECT_EQ(caret.GetAnchor(), caret.GetPosition()) << "no selection after the key";
    // Fatal, because the undo below has to take back this key's step: with no step, or with two,
    // the comparisons after it would say nothing about the key.
    ASSERT_EQ(document.GetActionHistory().GetLast(), steps + (row.pushed ? 1 : 0));
    if (!row.pushed) continue;

    document.GetActionHistory().Undo(&document);
    EXPECT_EQ(TextEditTest::Shapes(page), shapes);
    EXPECT_EQ(TextEditTest::ContentBytes(document, 0), bytes);
    // Undo also restores the selection. In the row that deletes three symbols of "abcdef", the
    // anchor comes back to symbol 1 and the position to symbol 4, not to a bare caret at 1.
    EXPECT_EQ(caret.GetAnchor().GetIndices(), row.anchor);
    EXPECT_EQ(caret.GetPosition().GetIndices(), row.position);
    document.GetActionHistory().Redo(&document);
    EXPECT_EQ(TextEditTest::Shapes(page), row.shapes) << "redo";
    caret.Detach();
  }
}

// A folder of fonts that answers fontconfig's metric aliases, as the machine's fonts do.
class AliasedFolder : public Platform::FolderFontSource {
 public:
  using FolderFontSource::FolderFontSource;
  // Only the alias names come from fontconfig; the faces are still those of the folder. An alias
  // whose face is not in the folder therefore leads nowhere, which lets a test decide which
  // families count as installed. The names themselves depend on the fontconfig rules of the
  // machine.
  std::vector<std::string> GetMetricAliases(const std::string& family) const override {
    return fontconfig_.GetMetricAliases(family);
  }

 private:
  Platform::FontconfigSource fontconfig_;
};

// Runs edits on small pages written by the test and looks at blocks, attributes and history in
// memory. The document owns the caret, and caret_ only points to it, so it is valid only as long
// as document_ holds the same document.
class CaretTextBlockTest : public ::testing::Test {
 protected:
  // The caret is fetched only once the file has loaded, so caret_ stays null until then. Each test
  // calls this itself, because the pages differ from test to test.
  void Open(const std::vector<TextTest::PageSpec>& pages) {
    TextTest::WritePdf(folder_ / "text.pdf", pages);
    document_ = std::make_unique<KeloTest::OpenDocument>(TextEditTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    caret_ = &dynamic_cast<CCaret&>(document_->GetCaret());
    caret_->BindPageContainer();
  }
  void TearDown() override {
    // A test that ends before Open has run leaves caret_ null. Otherwise the caret is detached
    // here, while the document is still alive: the members are destroyed only after TearDown.
    if (caret_) caret_->Detach();
  }
  // Builds the position on the caret's own page container, so it can be handed back to the caret
  // and compared with the caret's positions.
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  Page& FirstPage() const { return *caret_->GetPageContainer().GetTextPage(0); }
  // An index and not a count: -1 with nothing pushed, 0 after one step.
  int Steps() const { return document_->GetActionHistory().GetLast(); }

  // Declared first and so destroyed last: the document goes before the folder that holds its file.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

TEST_F(CaretTextBlockTest, ANewBlockOnATurnedPageGoesLastTurnedAsThePageAndTakesTypedText) {
  Open({Page1({"ab cd"})});
  // The rotation is set before the action is made, because the new block takes both its angle and
  // its origin from it.
  FirstPage().SetRotation(90);
  const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
  auto action =
      caret_->MakeCreateTextBlockAction(caret_->GetPageContainer(), 0, Math::Point(200, 300), FontAttributes());
  ASSERT_NE(action, nullptr);
  // The action is moved into the history, which owns it from here on. It becomes the first of the
  // three steps undone at the end.
  document_->GetActionHistory().Push(std::move(action));
  ASSERT_EQ(FirstPage().GetTextBlockCount(), 2);
  const TextBlock& block = FirstPage().GetTextBlock(1);
  EXPECT_EQ(block.GetAngle(), 90.0f);
  EXPECT_EQ(block.GetWidth(), 10.0f) << "an empty block is not widened";
  EXPECT_EQ(caret_->GetPosition().GetIndices(), (TextIndices{0, 1, 0, 0, 0, 0}));
  // The block origin is the point turned back by the page's rotation.
  EXPECT_NEAR(block.GetOrigin().x, 300, 0.01);
  // Turning (200, 300) back by 90 degrees maps (x, y) to (y, -x), which gives (300, -200). A block
  // of angle 90 at that origin starts at the point asked for.
  EXPECT_NEAR(block.GetOrigin().y, -200, 0.01);

  caret_->TypeCharacter('H');
  caret_->TypeCharacter('i');
  EXPECT_EQ(TextEditTest::Shape(FirstPage().GetTextBlock(1)), "Hi");
  const CPhrase* phrase = At({0, 1, 0, 0, 0, 0}).GetPhrase();
  ASSERT_NE(phrase, nullptr);
  EXPECT_NEAR(phrase->GetEffectiveFontSize(), 14.0f, 0.001) << "14 points without a size";
  // Three steps are taken back: the i, the H and the block itself. Each typed character is a step
  // of its own, also in a block that was just made.
  for (int i = 0; i < 3; ++i) document_->GetActionHistory().Undo(document_.get());
  EXPECT_EQ(FirstPage().GetTextBlockCount(), 1);
}

TEST_F(CaretTextBlockTest, AttributesWithAndWithoutASelection) {
  Open({Page1({"ab cd"})});
  // Only the size is set. The same attributes are used for a caret without a selection, for a
  // selection and for an empty list of ranges.
  FontAttributes bigger;
  bigger.size = 20;

  // Inside a block without a selection: only the typing attributes change.
  caret_->SetAnchor(At({0, 0, 0, 0, 0, 1}));
  caret_->SetPosition(At({0, 0, 0, 0, 0, 1}));
  caret_->ApplyTextProperties(bigger);
  EXPECT_EQ(caret_->GetTypingAttributes().size, 20.0f);
  EXPECT_EQ(Steps(), -1) << "nothing pushed";
  // The next character takes them, in a run of its own; a second one joins that run.
  caret_->TypeCharacter('x');
  caret_->TypeCharacter('y');
  // The x leaves the part of a because its size differs, which also cuts the b off into a part
  // after it. The y has the same attributes as the x and so joins it: the shape is "a|xy|b cd" and
  // not "a|x|y|b cd".
  EXPECT_EQ(TextEditTest::Shapes(FirstPage()), (std::vector<std::string>{"a|xy|b cd"}));
  EXPECT_NEAR(At({0, 0, 0, 0, 1, 0}).GetPhrase()->GetEffectiveFontSize(), 20.0f, 0.001);
  document_->GetActionHistory().Undo(document_.get());
  document_->GetActionHistory().Undo(document_.get());

  // Over a selection: one step, the selection kept.
  caret_->SetAnchor(At({0, 0, 0, 1, 0, 0}));
  // The position is after the second symbol of word 1, so the selection is exactly "cd". Word 0
  // lies outside it and must keep its 10 points.
  caret_->SetPosition(At({0, 0, 0, 1, 0, 2}));
  caret_->ApplyTextProperties(bigger);
  // The two typed steps were undone, so the new step takes index 0 in their place. A value of 2
  // would mean they were still counted.
  EXPECT_EQ(Steps(), 0);
  EXPECT_NEAR(At({0, 0, 0, 1, 0, 0}).GetPhrase()->GetEffectiveFontSize(), 20.0f, 0.001);
  EXPECT_NEAR(At({0, 0, 0, 0, 0, 0}).GetPhrase()->GetEffectiveFontSize(), 10.0f, 0.001);
  EXPECT_TRUE(caret_->HasSelection());

  // No ranges: nothing.
  caret_->ApplyTextPropertiesToRanges(bigger, caret_->GetPageContainer(), {});
  EXPECT_EQ(Steps(), 0);

  // The styles the selected families have are set; a cell set before stays set.
  bool regular = false, bold = false, italic = true, boldItalic = false;
  caret_->GetAvailableFontStyles(regular, bold, italic, boldItalic);
  EXPECT_TRUE(regular);
  EXPECT_TRUE(italic);
}

TEST_F(CaretTextBlockTest, ACharacterNoFontOfTheFamilyShowsChangesNothing) {
  Open({Page1({"ab cd"})});
  // An empty folder makes a font table without a single face, so the result does not depend on the
  // fonts of the machine.
  fs::create_directories(folder_ / "none");
  SystemFontTable none(std::make_shared<Platform::FolderFontSource>(folder_ / "none"));
  // The caret is given a plain pointer to a local table. It is set back to null at the end of the
  // test, because TearDown still uses the caret after the table is gone.
  caret_->SetSystemFonts(&none);
  caret_->SetAnchor(At({0, 0, 0, 0, 0, 1}));
  caret_->SetPosition(At({0, 0, 0, 0, 0, 1}));
  const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
  // Helvetica's WinAnsi encoding has no Greek letters and no character beyond 16 bits, and no
  // font is installed.
  for (const char32_t c : {U'\u03b1', U'\U0001F600'}) {
    // The refusal reaches the caller as an exception, so whoever calls TypeCharacter has to be
    // ready for it. The checks after it show that the throw leaves content, caret and history as
    // they were.
    EXPECT_THROW(caret_->TypeCharacter(c), AbsentProperSystemFontException);
    EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes);
    EXPECT_EQ(caret_->GetPosition().GetIndices(), (TextIndices{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Steps(), -1);
  }
  // The x comes first because Helvetica can show it, so something is already typed when the Greek
  // letter fails. InsertText takes the whole string or nothing, also when the failure comes in the
  // middle.
  EXPECT_THROW(caret_->InsertText(L"x\u03b1"), AbsentProperSystemFontException);
  EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes) << "the x typed before is taken back too";
  EXPECT_EQ(Steps(), -1);
  caret_->SetSystemFonts(nullptr);
}

// Helvetica is a Type 1 font: its metric alias of the same format is Nimbus Sans (OpenType CFF),
// not the TrueType Liberation Sans.
TEST_F(CaretTextBlockTest, HelveticaTextTakesAGreekLetterFromTheInstalledFaceOfItsFamily) {
  const fs::path sans = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
  KELO_REQUIRE_FILE(sans);
  Open({Page1({"ab cd"})});
  fs::create_directories(folder_ / "sans");
  // The face is copied into a folder of its own, so it is the only one on offer. Pointing the
  // source at the system's font folder would let other faces answer.
  fs::copy_file(sans, folder_ / "sans" / sans.filename());
  SystemFontTable fonts(std::make_shared<AliasedFolder>(folder_ / "sans"));
  caret_->SetSystemFonts(&fonts);
  caret_->SetAnchor(At({0, 0, 0, 0, 0, 1}));
  caret_->SetPosition(At({0, 0, 0, 0, 0, 1}));
  caret_->TypeCharacter(U'\u03b1');
  // The letter needs another font than its neighbours, so it becomes a part of its own and splits
  // "ab" around it.
  EXPECT_EQ(TextEditTest::Shapes(FirstPage()), (std::vector<std::string>{"a|\u03b1|b cd"}));
  // The typing attributes move on to the font that was really used, so they name Nimbus Sans and
  // no longer the family of the text around the caret.
  EXPECT_EQ(caret_->GetTypingAttributes().family.name, "Nimbus Sans");
  caret_->SetSystemFonts(nullptr);
}

TEST_F(CaretTextBlockTest, AFamilyWithoutAFaceOfItsNameIsFoundUnderItsMetricAliases) {
  const fs::path liberation = "/usr/share/fonts/truetype/liberation2";
  KELO_REQUIRE_FILE(liberation / "LiberationSerif-Regular.ttf");
  KELO_REQUIRE_FILE(liberation / "LiberationSans-Regular.ttf");
  Open({Page1({"ab"})});
  // Both faces lie in the same folder for all cases, so the alias has to choose between them. A
  // lookup that settled for any installed face would give one answer for both Times New Roman and
  // Arial, and would find something for the unknown family.
  fs::create_directories(folder_ / "fonts");
  for (const char* name : {"LiberationSerif-Regular.ttf", "LiberationSans-Regular.ttf"})
    fs::copy_file(liberation / name, folder_ / "fonts" / name);
  SystemFontTable fonts(std::make_shared<AliasedFolder>(folder_ / "fonts"));
  caret_->SetSystemFonts(&fonts);
  // Taken after the table is set, and used directly: this test types nothing and changes no text,
  // it only asks which font a family name leads to.
  FontLookup& lookup = caret_->GetFontLookup();
  struct Case {
    const char* family;
    const char* found;  // empty: none
  };
  for (const Case& c : {Case{"Times New Roman", "Liberation Serif"}, Case{"Arial", "Liberation Sans"},
                        Case{"Liberation Serif", "Liberation Serif"}, Case{"No Such Family", ""}}) {
    SCOPED_TRACE(c.family);
    const std::shared_ptr<FontResource> font = lookup.FindSystemFontOfFamilies({c.family}, 1, 0);
    EXPECT_EQ(font ? font->GetFamily().name : std::string(), c.found);
    // The answer for a character is kept: asked twice, the same font.
    EXPECT_EQ(lookup.FindSystemFontForCharacter({c.family}, 1, 0, U'Q'),
              lookup.FindSystemFontForCharacter({c.family}, 1, 0, U'Q'));
  }
  // The family is found through its alias, but its face has no such character. The answer is then
  // null and not a face of another family, and this is the case in which typing is refused.
  EXPECT_EQ(lookup.FindSystemFontForCharacter({"Arial"}, 1, 0, U'\U0001F600'), nullptr) << "a character the face lacks";
  caret_->SetSystemFonts(nullptr);
}

// A find-all listener that holds the walk at its start until released.
class HeldSearch : public ISearchAll {
 public:
  // The test's thread goes on after StartFindAll while this call waits, so the walk runs on a
  // thread of its own. Started is signalled before the wait: the other way round, the test would
  // wait in WaitStarted for a signal that only its own later Release could set free.
  void Started() override {
    started_.set_value();
    release_.get_future().wait();
  }
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<SearchResult>) override {}
  void Finished() override {}
  void WaitStarted() { started_.get_future().wait(); }
  void Release() { release_.set_value(); }

 private:
  // A promise takes one value and gives out its future once; a second try throws
  // std::future_error. An object therefore serves a single search.
  std::promise<void> started_;
  std::promise<void> release_;
};

// A listener that only tells when the walk is over. Results are not collected here: the test reads
// them from the caret afterwards. It too serves one search, since its promise can be set only
// once.
class Awaited : public ISearchAll {
 public:
  void Started() override {}
  void PageReached(int) override {}
  void ResultFound(std::shared_ptr<SearchResult>) override {}
  void Finished() override { finished_.set_value(); }
  void WaitFinished() { finished_.get_future().wait(); }

 private:
  std::promise<void> finished_;
};

TEST_F(CaretTextBlockTest, WhileAFindAllRunsNoEditChangesTheTextAndATypedKeyVoidsItsResults) {
  Open({Page1({"ab cd ab"})});
  caret_->SetAnchor(At({0, 0, 0, 0, 0, 1}));
  caret_->SetPosition(At({0, 0, 0, 0, 0, 1}));
  const std::string bytes = TextEditTest::ContentBytes(*document_, 0);
  HeldSearch held;
  // The caret is given a pointer to a listener on the stack, so the listener has to live until the
  // walk no longer calls it.
  ASSERT_TRUE(caret_->StartFindAll(L"ab", false, &held));
  // Without this wait, the keys below could run before the walk had begun and the test would not
  // show what happens during one.
  held.WaitStarted();
  // The three keys return without an exception and without an effect, unlike a character no font
  // shows, which throws.
  caret_->TypeCharacter('x');
  caret_->DeleteBackward();
  caret_->DeleteForward();
  // The functions that make an action answer null while a search runs, so a caller must test the
  // pointer before pushing it to the history.
  EXPECT_EQ(caret_->MakeInsertTextAction(L"xy"), nullptr);
  EXPECT_EQ(caret_->MakeCreateTextBlockAction(caret_->GetPageContainer(), 0, Math::Point(10, 10), FontAttributes()),
            nullptr);
  FontAttributes bigger;
  bigger.size = 20;
  caret_->ApplyTextPropertiesToRanges(bigger, caret_->GetPageContainer(),
                                      {{At({0, 0, 0, 0, 0, 0}), At({0, 0, 0, 1, 0, 0})}});
  EXPECT_EQ(TextEditTest::ContentBytes(*document_, 0), bytes);
  EXPECT_EQ(Steps(), -1);
  // Released before the search is stopped: until then the walk sits in Started and cannot come to
  // its end.
  held.Release();
  caret_->StopFindAll();

  Awaited listener;
  // Starting again succeeds only because the first search was stopped. The walk now runs freely,
  // and waiting for Finished makes sure the list is complete before it is read.
  ASSERT_TRUE(caret_->StartFindAll(L"ab", false, &listener));
  listener.WaitFinished();
  caret_->StopFindAll();
  // `auto` makes a copy of the list, and its shared pointers keep the results alive. That is why
  // results[0] can still be asked for its flag after the caret has dropped its own list.
  const auto results = caret_->GetFindAllResults();
  ASSERT_EQ(results.size(), 2u);
  // The search is over, so the key edits again. The matches were found in the text before the x,
  // so each holder of a result is told by the flag that its positions no longer count.
  caret_->TypeCharacter('x');
  EXPECT_FALSE(results[0]->valid.load());
  EXPECT_TRUE(caret_->GetFindAllResults().empty());
  EXPECT_EQ(Steps(), 0);
}

// pdftotext's text of the file's first page.
std::string Text(const fs::path& pdf, bool layout = false) {
  // The options -f and -l name the first and last page and count from 1. The "-" added at the end
  // stands for the output file and sends the text to standard output.
  std::vector<std::string> arguments = {"-f", "1", "-l", "1"};
  // With -layout the text keeps its arrangement on the page, which the test of the split line
  // needs.
  if (layout) arguments.push_back("-layout");
  arguments.push_back(pdf.string());
  arguments.push_back("-");
  const KeloTest::ToolResult result = KeloTest::RunTool("pdftotext", arguments);
  EXPECT_TRUE(result.Succeeded()) << result;
  return result.output;
}

// The words of a text, one space between each.
std::string Words(const std::string& text) {
  std::string words;
  for (const char c : text) {
    // The form feed counts as a space because pdftotext ends each page with one.
    const bool space = c == ' ' || c == '\n' || c == '\f';
    // Drops a space at the start and any that follows another. "Hello, world,\nagain!\n\f" becomes
    // "Hello, world, again! ", and the one space left at the end is removed after the loop, so a
    // line break in a wrapped block makes no difference.
    if (space && (words.empty() || words.back() == ' ')) continue;
    words += space ? ' ' : c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// Works on saved files read back by other programs, with the engine's own services and not those
// of the edit tests. There is no TearDown here: the tests detach their caret themselves.
class CaretTypingOracleTest : public ::testing::Test {
 protected:
  std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& file) {
    auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    EXPECT_TRUE(document->Load(file));
    return document;
  }
  // Writes into the test's folder under the given name, so the source file stays as it was and can
  // be opened again. The check does not end the test: the path is returned even if saving failed.
  fs::path Save(Document& document, const std::string& name) {
    const fs::path target = folder_ / (name + ".pdf");
    SaveContext context;
    EXPECT_EQ(document.SaveTo(target, false, context), Document::kSaved) << document.GetLastSaveError();
    return target;
  }
  // The caret before the first symbol showing `c`.
  static TextPosition Before(const PageContainer& pages, char32_t c) {
    // Walks every position from the start of the text, including those where no symbol stands,
    // hence the null test. The first match wins, and the end position stands for no match.
    for (TextPosition at = pages.Begin(); !at.IsEnd(); at.NextSymbol())
      if (at.GetSymbol() && at.GetSymbol()->GetUnicode() == c) return at;
    return pages.End();
  }
  // Setting both ends to one place leaves no selection, so what is typed next replaces nothing.
  static void PlaceAt(CCaret& caret, const TextPosition& at) {
    caret.SetAnchor(at);
    caret.SetPosition(at);
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(CaretTypingOracleTest, TypedKeysAreSavedAndEachUndoneByOneStep) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  auto document = Open(sample);
  auto& caret = dynamic_cast<CCaret&>(document->GetCaret());
  caret.BindPageContainer();
  const PageContainer& pages = caret.GetPageContainer();
  const TextPosition bang = Before(pages, U'!');
  ASSERT_FALSE(bang.IsEnd());
  const std::string original = TextEditTest::ContentBytes(*document, 0);
  ActionHistory& history = document->GetActionHistory();

  PlaceAt(caret, bang);
  // The string has 7 characters, so the history goes from -1 to 6, and the undo and redo loops
  // below run 7 times each.
  for (const char32_t c : std::u32string(U", again")) caret.TypeCharacter(c);
  EXPECT_EQ(history.GetLast(), 6) << "one step per key";
  for (int i = 0; i < 7; ++i) history.Undo(document.get());
  EXPECT_EQ(TextEditTest::ContentBytes(*document, 0), original);
  // The position from before the typing is still comparable: seven undos have to bring the caret
  // back to the very place it started from.
  EXPECT_EQ(caret.GetPosition(), bang);
  for (int i = 0; i < 7; ++i) history.Redo(document.get());
  const fs::path typed = Save(*document, "typed");
  EXPECT_TRUE(KeloTest::QpdfCheck(typed));
  // The 21 characters are the sentence and its line feed, so this also shows that the typed text
  // stayed on one line. What pdftotext prints after that is cut off.
  EXPECT_EQ(Text(typed).substr(0, 21), "Hello, world, again!\n");
  // The assignment destroys the first document. Its caret, pages and history are gone with it, so
  // the rest of the test takes new references from the new one.
  document = Open(sample);
  auto& again = dynamic_cast<CCaret&>(document->GetCaret());
  again.BindPageContainer();
  const PageContainer& pages2 = again.GetPageContainer();
  ActionHistory& history2 = document->GetActionHistory();

  // The same string inserted at once is one step.
  PlaceAt(again, Before(pages2, U'!'));
  again.InsertText(L", again");
  EXPECT_EQ(history2.GetLast(), 0);
  history2.Undo(document.get());
  // The bytes come from the first document, but both were loaded from the same file, so they are
  // also what this undo must restore.
  EXPECT_EQ(TextEditTest::ContentBytes(*document, 0), original);
  history2.Redo(document.get());
  // Not widened as typing is: the block wraps the inserted text.
  EXPECT_EQ(Words(Text(Save(*document, "inserted"))), "Hello, world, again!");
  // Takes the inserted text out again, so that the split below starts from the plain "Hello,
  // world!".
  history2.Undo(document.get());

  // A carriage return before "world" splits the line.
  PlaceAt(again, Before(pages2, U'w'));
  again.TypeCharacter(13);
  const fs::path split = Save(*document, "split");
  EXPECT_TRUE(KeloTest::QpdfCheck(split));
  const std::string lines = Text(split, true);
  EXPECT_NE(lines.find("Hello,"), std::string::npos) << lines;
  EXPECT_NE(lines.find("\n"), lines.find("world!")) << lines;
  EXPECT_LT(lines.find("Hello,"), lines.find('\n')) << lines;
  EXPECT_GT(lines.find("world!"), lines.find('\n')) << lines;
  again.Detach();
}

// A character beyond U+FFFF typed in an installed face that has it is one symbol, kept as one
// through saving: the new font's ToUnicode map gives it as a surrogate pair, which poppler reads
// back as the one character, and reading the saved file gives it again with no lone surrogate.
TEST_F(CaretTypingOracleTest, ACharacterBeyondSixteenBitsTypedInAFaceThatHasItIsOneSymbol) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  KELO_REQUIRE_FILE(sans);
  // In UTF-16 this is a pair: 0x1D538 less 0x10000 is 0xD538, whose upper ten bits give 0xD835 and
  // whose lower ten give 0xDD38. Code that handled 16-bit units one by one would make two symbols
  // of it.
  constexpr char32_t kDoubleStruckA = U'\U0001D538';
  TextTest::WritePdf(folder_ / "text.pdf", {Page1({"ab cd"})});
  fs::create_directories(folder_ / "sans");
  fs::copy_file(sans, folder_ / "sans" / sans.filename());
  // Declared before the document and so destroyed after it, which keeps the table alive as long as
  // the caret that points to it.
  SystemFontTable fonts(std::make_shared<Platform::FolderFontSource>(folder_ / "sans"));
  auto document = Open(folder_ / "text.pdf");
  auto& caret = dynamic_cast<CCaret&>(document->GetCaret());
  caret.SetSystemFonts(&fonts);
  caret.BindPageContainer();
  const PageContainer& pages = caret.GetPageContainer();
  PlaceAt(caret, Before(pages, U'b'));
  FontAttributes dejaVu;
  dejaVu.family = {"DejaVu Sans", EFPT_TrueType};
  dejaVu.style = 0;
  // The text on the page is not in DejaVu Sans, so the family is asked for through the typing
  // attributes, as when a user picks a font before typing.
  caret.MergeTypingAttributes(dejaVu);
  caret.TypeCharacter(kDoubleStruckA);
  EXPECT_EQ(TextEditTest::Shapes(*pages.GetTextPage(0)), (std::vector<std::string>{"a|\U0001D538|b cd"}));
  EXPECT_EQ(document->GetActionHistory().GetLast(), 0) << "one step";

  // Saved while the font table is still set; only then is the pointer taken back.
  const fs::path typed = Save(*document, "typed");
  caret.SetSystemFonts(nullptr);
  caret.Detach();
  EXPECT_TRUE(KeloTest::QpdfCheck(typed));
  EXPECT_NE(Text(typed).find("a\U0001D538b"), std::string::npos) << Text(typed);

  auto reread = Open(typed);
  auto& again = dynamic_cast<CCaret&>(reread->GetCaret());
  again.BindPageContainer();
  // Collects what the saved file gives when opened afresh, without spaces, so the result does not
  // depend on how the words are divided.
  std::u32string read;
  for (TextPosition at = again.GetPageContainer().Begin(); !at.IsEnd(); at.NextSymbol())
    if (at.GetSymbol() && at.GetSymbol()->GetUnicode() != U' ') read += at.GetSymbol()->GetUnicode();
  EXPECT_EQ(read, U"a\U0001D538bcd");
  // The range 0xD800 to 0xDFFF is reserved for the halves of surrogate pairs, so a symbol in it
  // would be half a character.
  for (const char32_t c : read) EXPECT_FALSE(c >= 0xD800 && c < 0xE000) << "a lone surrogate";
  again.Detach();
}

TEST_F(CaretTypingOracleTest, ALetterTheSubsetLacksTakesAnInstalledFaceOfItsFamilyOrIsRefused) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdffonts");
  const fs::path sample = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  const fs::path serif = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
  const fs::path unrelated = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  KELO_REQUIRE_FILE(serif);
  KELO_REQUIRE_FILE(unrelated);
  fs::create_directories(folder_ / "unrelated");
  fs::create_directories(folder_ / "serif");
  fs::copy_file(unrelated, folder_ / "unrelated" / unrelated.filename());
  // The second folder holds the unrelated face too, so Liberation Serif has to be chosen for its
  // family and not because it is the only face there.
  fs::copy_file(unrelated, folder_ / "serif" / unrelated.filename());
  fs::copy_file(serif, folder_ / "serif" / serif.filename());

  for (const bool withSerif : {false, true}) {
    SCOPED_TRACE(withSerif ? "Liberation Serif installed" : "unrelated faces only");
    // The table stands before the document in this block, so it is destroyed after it and the
    // caret never points to a table that is gone.
    SystemFontTable fonts(std::make_shared<AliasedFolder>(folder_ / (withSerif ? "serif" : "unrelated")));
    auto document = Open(sample);
    auto& caret = dynamic_cast<CCaret&>(document->GetCaret());
    caret.SetSystemFonts(&fonts);
    caret.BindPageContainer();
    const PageContainer& pages = caret.GetPageContainer();
    // The first word in the regular Times subset that pdftotext shows (the page has hidden text).
    const std::string shown = KeloTest::RunTool("pdftotext", {sample.string(), "-"}).output;
    // The position is taken by value because the walk moves it; the caller's stays at the start of
    // the word.
    const auto wordAt = [](TextPosition w) {
      std::wstring word;
      for (; !w.IsEnd() && !w.IsAtWordGap(); w.NextSymbol()) word += static_cast<wchar_t>(w.GetSymbol()->GetUnicode());
      return word;
    };
    // Accepts the start of a word that has a phrase, a family name with "Times" anywhere in it,
    // style 0, and text that pdftotext shows as well. Words of one or two bytes are passed over,
    // since they could turn up by chance inside other words.
    const auto roman = [&](const TextPosition& at) {
      if (!at.IsWordStart() || !at.GetPhrase()) return false;
      const FontAttributes attributes = GetPhraseFontAttributes(*at.GetPhrase());
      const std::string word = Common::WideToUtf8(wordAt(at));
      return attributes.family.name.find("Times") != std::string::npos && attributes.style == 0 && word.size() > 2 &&
             shown.find(word) != std::string::npos;
    };
    TextPosition at = pages.Begin();
    while (!at.IsEnd() && !roman(at)) at.NextSymbol();
    ASSERT_FALSE(at.IsEnd());
    PlaceAt(caret, at);
    const FontAttributes typing = caret.GetTypingAttributes();
    const std::string original = TextEditTest::ContentBytes(*document, 0);
    if (!withSerif) {
      // Written out with try and catch because the exception's error code is checked as well. If
      // nothing is thrown, ADD_FAILURE marks the test as failed.
      try {
        caret.TypeCharacter(U'Q');
        ADD_FAILURE() << "typed without a font";
      } catch (const AbsentProperSystemFontException& e) {
        EXPECT_EQ(e.GetErrorCode(), 88);
      }
      EXPECT_EQ(TextEditTest::ContentBytes(*document, 0), original);
      EXPECT_EQ(caret.GetPosition(), at);
      EXPECT_EQ(caret.GetAnchor(), at);
      // DejaVu Sans is installed and has a Q, but it belongs to another family, so it is not
      // taken. The refusal must not leave the caret with another typing family either.
      EXPECT_EQ(caret.GetTypingAttributes().family, typing.family);
      EXPECT_FALSE(document->GetActionHistory().HasActions());
    } else {
      // The word is read before the key: afterwards the Q stands at its start, and the test needs
      // the old text to look for "Q" followed by it.
      std::wstring word;
      for (TextPosition w = at; !w.IsAtWordGap(); w.NextSymbol())
        word += static_cast<wchar_t>(w.GetSymbol()->GetUnicode());
      caret.TypeCharacter(U'Q');
      EXPECT_EQ(caret.GetTypingAttributes().family.name, "Liberation Serif");
      const fs::path typed = Save(*document, "serif");
      EXPECT_TRUE(KeloTest::QpdfCheck(typed));
      const KeloTest::ToolResult listed = KeloTest::RunTool("pdffonts", {typed.string()});
      // The PDF lists the font under its PostScript name, which has no space, while the typing
      // attributes give the family name with one.
      EXPECT_NE(listed.output.find("LiberationSerif"), std::string::npos) << listed.output;
      const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {typed.string(), "-"});
      EXPECT_NE(text.output.find("Q" + Common::WideToUtf8(word)), std::string::npos);
    }
    caret.Detach();
  }
}

}  // namespace
}  // namespace caret_typing_test
}  // namespace Core
