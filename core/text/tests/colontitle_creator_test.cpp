// Headers and footers made from what the user selected on a page: a line of text and an image
// become an item of each kind, saved into exactly the pages of its set (pdftotext, qpdf), with
// one undo giving every page its content back; the creator's ordering of ranges, its image-only
// case and the blocks a range takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/document/history/action_history.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/headers_footers/colontitle_text_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/caret.h"
#include "core/text/colontitle_creator.h"
#include "core/text/colontitle_text_finder.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "graphics/bitmap.h"
#include "testing/colontitle_fixture.h"
#include "testing/qpdf_check.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace colontitle_creator_test {
namespace {

namespace fs = std::filesystem;
using ColontitleTest::PageAt;

std::shared_ptr<Image> RedSquare() {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(4, 4), Graphics::PixelFormat::ARGB32, 72.0f, 72.0f);
  // The format is ARGB with 8 bits each, so 0xFFFF0000 is alpha 255, red 255, green 0 and blue 0.
  // Sixteen of these values fill the 4 by 4 bitmap, and a row of it takes 4 times 4, or 16, bytes.
  std::vector<std::uint32_t> pixels(16, 0xFFFF0000u);
  bitmap->CopyFromMemory(nullptr, pixels.data(), 16, 16);
  return Image::FromBitmap(bitmap);
}

std::string PageText(const fs::path& pdf, int number) {
  // The number counts from 1, as pdftotext does, while the pages of the document are indexed from
  // 0. The loops over saved files therefore run from 1 to 5.
  const auto text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return text.output;
}

std::string DecodedContent(const fs::path& pdf, int number) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  // Matches the first object listed after each page's "content:", so the n-th match belongs to
  // page n, provided each page before it lists a content stream. For page 3 the loop skips two
  // matches.
  const std::regex content(R"(content:\s+(\d+) 0 R)");
  auto it = std::sregex_iterator(pages.output.begin(), pages.output.end(), content);
  for (int skip = 1; skip < number && it != std::sregex_iterator(); ++skip) ++it;
  // With fewer pages than asked for, the result is an empty string, in which a search for the
  // artifact finds nothing.
  if (it == std::sregex_iterator()) return {};
  // The stream is written out with its filters undone, so the regular expression of the caller
  // sees plain operators and not compressed data.
  return KeloTest::RunTool("qpdf", {"--show-object=" + (*it)[1].str(), "--filtered-stream-data", pdf.string()}).output;
}

// Opens a file of five pages and hands its parts to the creator as a user's selection would:
// ranges of text and pointers to image elements.
class ColontitleCreatorTest : public ::testing::Test {
 protected:
  // Five pages; page 1 also carries a running head line and, when asked, a second line.
  void Open(const std::string& more = {}) {
    // The function is asked for extra content for each page index. Only index 0 gets any, so the
    // running head is a single line on page 1 and not yet repeated anywhere.
    KeloTest::WriteFile(folder_ / "five.pdf", ColontitleTest::PagesPdf(5, [&](int index) -> std::string {
                          if (index != 0) return {};
                          return "BT /F1 12 Tf 40 370 Td (Running head) Tj ET\n" + more;
                        }));
    document_ = ColontitleTest::Open(folder_ / "five.pdf");
    caret_ = &dynamic_cast<CCaret&>(document_->GetCaret());
    caret_->BindPageContainer();
  }
  void TearDown() override {
    // Null if the test never came as far as Open.
    if (caret_) caret_->Detach();
  }
  // The text range of the block that holds `c` on the page, from its first symbol.
  ColontitleCreator::Range BlockOf(int page, char32_t c) {
    const PageContainer& pages = caret_->GetPageContainer();
    // Stops at the end of the page as well as at the end of the text, so a character that occurs
    // only on a later page is not taken for this one.
    for (TextPosition at = pages.PageBegin(page); !at.IsEnd() && at.GetPageIndex() == page; at.NextSymbol()) {
      const Symbol* symbol = at.GetSymbol();
      if (!symbol || symbol->GetUnicode() != c) continue;
      // The range begins at the character found, not at the block's start. Callers therefore pass
      // the first letter of a block: R for "Running head", F for "Foot".
      return {at.Truncated(), at.BlockEnd()};
    }
    // The failure is recorded but does not end the test, so an empty range is returned to the
    // caller.
    ADD_FAILURE() << "no block holds the character";
    return {};
  }
  PageElement* AddLogo() {
    Page& page = PageAt(*document_, 0);
    std::unique_ptr<RasterImage> logo = page.CreateImageElement(RedSquare(), nullptr);
    // The matrix turns the unit square of an image into 20 by 20 points with its lower left corner
    // at (250, 360), so the logo reaches to 270 on the right and 380 at the top.
    logo->EditParams().matrix = Math::Matrix(20, 0, 0, 20, 250, 360);
    // The plain pointer is taken before the element is moved into the page, since `logo` is null
    // after that. The page owns the element, and the pointer serves only to name it in the
    // selection.
    PageElement* added = logo.get();
    // Holds the page's content for the change and lets go of it on return.
    Page::ContentLock hold(page);
    hold.GetContent().Append(std::move(logo));
    return added;
  }
  std::vector<std::string> Contents() {
    std::vector<std::string> contents;
    for (int index = 0; index < 5; ++index) contents.push_back(ColontitleTest::ContentBytes(PageAt(*document_, index)));
    return contents;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

// The same fixture under a second name, for the test that needs pdftotext and qpdf. The tests
// under the first name run without these programs.
class ColontitleCreatorOracleTest : public ColontitleCreatorTest {};

TEST_F(ColontitleCreatorOracleTest, ASelectedLineAndAnImageBecomeAnItemOnThePagesOfItsKind) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  // The two lookaheads let /Type and /Subtype come in either order within the dictionary. After
  // BDC only the drawing of one named object may follow before EMC, so the pattern matches the
  // item as one marked form and not just a stray header mark.
  const std::regex artifact(
      R"(/Artifact\s*<<(?=[^>]*/Type\s*/Pagination)(?=[^>]*/Subtype\s*/Header)[^>]*>>\s*BDC\s*/[^\s/]+\s+Do\s+EMC)");
  for (const std::int32_t kind : {AllPages, EvenPages, OddPages}) {
    SCOPED_TRACE(kind);
    Open();
    // Building the blocks splits the phrases at spaces: the content to come back is that.
    for (int index = 0; index < 5; ++index) PageAt(*document_, index).PrepareTextBlocks();
    // The logo is put in before the contents and the number of steps are read. It is part of what
    // undo must bring back and is not itself a step that is counted.
    PageElement* logo = AddLogo();
    const std::vector<std::string> before = Contents();
    // A named vector and not a temporary, because the creator takes the ranges by reference and
    // puts them in order in place.
    std::vector<ColontitleCreator::Range> ranges = {BlockOf(0, 'R')};
    const std::vector<PageElement*> images = {logo};
    const int steps = document_->GetActionHistory().GetLast();
    ASSERT_TRUE(ColontitleCreator(*document_, 0, kind, images, ranges).Create().has_value());
    EXPECT_EQ(document_->GetActionHistory().GetLast(), steps + 1) << "one step";
    auto& manager = ColontitleTest::Manager(*document_);
    ASSERT_EQ(manager.GetItems().size(), 1u);
    const std::shared_ptr<Colontitle> item = manager.GetItems()[0];
    EXPECT_EQ(item->GetImageCount(), 1);
    EXPECT_GT(item->GetPhraseCount(), 0);
    EXPECT_GT(item->GetColontitlePage().GetTextBlockCount(), 0) << "the item's text is editable in blocks";
    const Math::Rectangle bound = item->GetBoundingRect();
    // The line's blocks and the logo: from the line's left to the logo's top.
    EXPECT_LT(bound.left, 41.0f);
    // The logo starts at 360 and is 20 high. The right edge is likewise 250 plus 20, so both
    // limits come from the image, while the left one comes from the line that begins at 40.
    EXPECT_EQ(bound.top, 380.0f);
    EXPECT_EQ(bound.right, 270.0f);

    // Undo gives every page its content back; redo makes the item again.
    document_->GetActionHistory().Undo(document_.get());
    EXPECT_TRUE(manager.IsEmpty());
    EXPECT_EQ(Contents(), before) << "every page's content as before";
    document_->GetActionHistory().Redo(document_.get());
    ASSERT_EQ(manager.GetItems().size(), 1u);
    EXPECT_EQ(manager.GetItems()[0]->GetImageCount(), 1);

    // Each kind is saved under its own name, so no round reads the file of another.
    const fs::path saved = folder_ / ("kind" + std::to_string(kind) + ".pdf");
    SaveContext context;
    ASSERT_EQ(document_->SaveTo(saved, false, context), Document::kSaved) << document_->GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    for (int number = 1; number <= 5; ++number) {
      SCOPED_TRACE(number);
      // For even and odd pages the two comparisons must agree. With OddPages and page 3 both are
      // false, so the page carries the item; with OddPages and page 2 they differ, so it does not.
      const bool carries = kind == AllPages || (kind == EvenPages) == (number % 2 == 0);
      const std::string text = PageText(saved, number);
      // Page 1 is the telling one for EvenPages: its line was taken into the item, which is not
      // shown there, so the text must be gone from that page altogether.
      EXPECT_EQ(text.find("Running head") != std::string::npos, carries) << text;
      EXPECT_NE(text.find("Body " + std::to_string(number)), std::string::npos) << text;
      EXPECT_EQ(std::regex_search(DecodedContent(saved, number), artifact), carries);
    }
    // The next round's Open replaces the document this caret belongs to, so the caret is let go
    // first.
    caret_->Detach();
  }
}

TEST_F(ColontitleCreatorTest, RangesRunLastFirstAndStopAtTheirPage) {
  Open("BT /F1 12 Tf 40 330 Td (Second line) Tj ET\nBT /F1 12 Tf 40 100 Td (Foot) Tj ET\n");
  PageAt(*document_, 0).PrepareTextBlocks();
  const int blocks = PageAt(*document_, 0).GetTextBlockCount();
  // Four blocks: the body text every page has, the running head and the two lines added here. The
  // arithmetic below depends on this.
  ASSERT_EQ(blocks, 4);
  ColontitleCreator::Range head = BlockOf(0, 'R');
  ColontitleCreator::Range foot = BlockOf(0, 'F');
  // Needed for the order check to mean anything: the ranges are passed as head, foot and must come
  // out the other way round.
  ASSERT_LT(head.first, foot.first);
  // The foot's range runs on to the next page's start: it takes its page's blocks to the end.
  foot.second = caret_->GetPageContainer().PageBegin(1);
  std::vector<ColontitleCreator::Range> ranges = {head, foot};
  ColontitleCreator creator(*document_, 0, AllPages, {}, ranges);
  // Already true before Create runs, so the sorting is done by the constructor and is visible in
  // the caller's vector. Taking the later range first keeps the block indexes of the earlier one
  // valid, since removing a block only shifts those after it.
  EXPECT_EQ(ranges[0].first, foot.first) << "the range last in the text comes first";
  ASSERT_TRUE(creator.Create().has_value());
  const std::int32_t taken = blocks - PageAt(*document_, 0).GetTextBlockCount();
  // One block for the head, and for the foot all from its index to the page's last. If the foot
  // were block 3 of the 4, two would be taken; if it were block 2, three.
  EXPECT_EQ(taken, 1 + (blocks - foot.first.GetBlockIndex())) << "the head's block and all from the foot's";
  EXPECT_EQ(PageAt(*document_, 1).GetTextBlockCount(), 1) << "the next page keeps its text";
  document_->GetActionHistory().Undo(document_.get());
  EXPECT_EQ(PageAt(*document_, 0).GetTextBlockCount(), blocks);
}

TEST_F(ColontitleCreatorTest, AnImageOnlySelectionMakesNoTextStep) {
  Open();
  PageElement* logo = AddLogo();
  // Stays empty for both calls below. It needs a name because the ranges are passed by reference.
  std::vector<ColontitleCreator::Range> none;
  const std::vector<PageElement*> images = {logo};
  ASSERT_TRUE(ColontitleCreator(*document_, 0, OddPages, images, none).Create().has_value());
  const auto item = ColontitleTest::Manager(*document_).GetItems().at(0);
  EXPECT_EQ(item->GetImageCount(), 1);
  EXPECT_EQ(item->GetPhraseCount(), 0);
  EXPECT_EQ(item->GetColontitlePage().GetTextBlockCount(), 0);
  // Nothing selected: nothing made.
  const std::vector<PageElement*> noImages;
  // An empty selection gives an empty optional and not an item without content, so a caller has to
  // test the result. The count after it shows that the manager was left alone.
  EXPECT_FALSE(ColontitleCreator(*document_, 0, AllPages, noImages, none).Create().has_value());
  EXPECT_EQ(ColontitleTest::Manager(*document_).GetItems().size(), 1u);
}

TEST_F(ColontitleCreatorTest, ClearingTextBlocksBuildsThemFirst) {
  Open();
  auto item = ColontitleTest::AddItem(*document_, AllPages, "BT /F1 12 Tf 40 20 Td (Every page) Tj ET");
  // The precondition of this test: the item's text has not been divided into blocks yet when the
  // clearing is asked for.
  ASSERT_FALSE(item->GetColontitlePage().AreTextBlocksBuilt());
  item->ClearTextBlocks();
  // Being built with a count of 0 means cleared. If the page were still unbuilt, the count could
  // not be told from that of a page whose blocks nobody has asked for yet.
  EXPECT_TRUE(item->GetColontitlePage().AreTextBlocksBuilt());
  EXPECT_EQ(item->GetColontitlePage().GetTextBlockCount(), 0);
  item->RebuildTextBlocks();
  // Clearing removes only the blocks and not the text behind them, so building again finds the
  // line once more.
  EXPECT_EQ(item->GetColontitlePage().GetTextBlockCount(), 1);
}

TEST_F(ColontitleCreatorTest, ATextMoveForAMissingPageDoesNothing) {
  Open();
  auto item = ColontitleTest::Manager(*document_).CreateItem(AllPages);
  // The document has five pages, so index 9 does not exist. Both directions are called directly,
  // without the history, and each must pass over the missing page without touching the item.
  ColontitleTextAction move(9, 0, 1, item);
  move.Apply(document_.get());
  move.Revert(document_.get());
  EXPECT_EQ(item->GetPhraseCount(), 0);
}

}  // namespace
}  // namespace colontitle_creator_test
}  // namespace Core

namespace Core {
namespace colontitle_creator_test {
namespace {

// A running title typed into every page, one point lower on the pages asked, selected on page 1
// and extracted.
class ColontitleExtractorTextOracleTest : public ::testing::Test {
 protected:
  KeloTest::ScratchFolder folder_;
};

std::string Shapes(Page& page) {
  std::string shapes;
  // Builds the blocks first, so that the loop also sees them on a page whose text was not asked
  // for before. Each block's text is followed by '|', so the result shows the order of the blocks
  // as well as their content.
  page.PrepareTextBlocks();
  Page::ContentLock hold(page);
  for (int index = 0; index < page.GetTextBlockCount(); ++index)
    shapes += Common::WideToUtf8(page.GetTextBlock(index).GetText()) + "|";
  return shapes;
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(ColontitleExtractorTextOracleTest, ARunningTitleLeavesThePagesOfItsSet) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Row {
    const char* name;
    std::vector<int> lower;  // page indexes where the title stands one point lower
    std::int32_t kind;  // 0: no item
    std::vector<bool> keeps;  // each page keeps the title in its own content
  };
  // One point of difference is enough to spoil a set. Lower on page 2 spoils all pages and the
  // even ones, but pages 1, 3 and 5 still agree, so the odd kind is left. Page 4 then keeps its
  // title although it stands right, as it is not in the set. Lower on page 3 spoils the odd set,
  // to which the selected page 1 belongs, so no kind remains.
  const std::vector<Row> rows = {
      {"on every page", {}, AllPages, {false, false, false, false, false}},
      {"lower on page 2", {1}, OddPages, {false, true, false, true, false}},
      {"lower on page 3, of the selection's parity", {2}, 0, {true, true, true, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The row's distance from the start of the table is its index, which gives each row a file of
    // its own in the shared folder.
    const fs::path file = folder_ / (std::string("title") + std::to_string(&row - rows.data()) + ".pdf");
    KeloTest::WriteFile(file, ColontitleTest::PagesPdf(5, [&](int index) {
                          const bool lower = std::find(row.lower.begin(), row.lower.end(), index) != row.lower.end();
                          return std::string("BT /F1 12 Tf 40 ") + (lower ? "369" : "370") +
                                 " Td (Running title) Tj ET\n";
                        }));
    auto document = ColontitleTest::Open(file);
    auto& caret = dynamic_cast<CCaret&>(document->GetCaret());
    caret.BindPageContainer();
    std::vector<std::string> bytes, shapes;
    for (int index = 0; index < 5; ++index) {
      // Shapes comes before the bytes because it builds the blocks, and that splits the phrases at
      // spaces. Bytes taken first would differ from what undo gives back.
      shapes.push_back(Shapes(PageAt(*document, index)));
      bytes.push_back(ColontitleTest::ContentBytes(PageAt(*document, index)));
    }
    TextPosition title;
    for (TextPosition at = caret.GetPageContainer().Begin(); !at.IsEnd() && at.GetPageIndex() == 0; at.NextSymbol())
      if (at.GetSymbol() && at.GetSymbol()->GetUnicode() == U'R') {
        title = at;
        break;
      }
    // The position is set only if an R was found on the first page.
    ASSERT_TRUE(title.IsSet());
    const std::vector<std::shared_ptr<ColontitleTextRange>> selected = {
        std::make_shared<ColontitleTextPositions>(title.Truncated(), title.BlockEnd())};
    auto& manager = ColontitleTest::Manager(*document);
    // Compares the selection on page index 0, without images, with the other pages and answers
    // with the kind of the largest set that agrees, or with 0.
    const std::int32_t kind = manager.GetExtractor().Match(0, {}, selected);
    EXPECT_EQ(kind, row.kind);
    const int steps = document->GetActionHistory().GetLast();
    // Apply is given the kind but no selection, so what it takes is what Match found just before;
    // the two calls go together. It is also called with 0, and must then add neither an item nor a
    // step.
    manager.GetExtractor().Apply(manager, kind);
    ASSERT_EQ(manager.GetItems().size(), row.kind ? 1u : 0u);
    EXPECT_EQ(document->GetActionHistory().GetLast(), steps + (row.kind ? 1 : 0));
    for (int index = 0; index < 5; ++index) {
      SCOPED_TRACE(index);
      // Looks at the page's own content, where an item's text does not count. This separates a
      // title that was taken out from one that is still drawn by the page.
      EXPECT_EQ(ColontitleTest::ContentBytes(PageAt(*document, index)).find("Running") != std::string::npos,
                row.keeps[static_cast<std::size_t>(index)]);
    }
    if (row.kind) {
      EXPECT_GT(manager.GetItems()[0]->GetColontitlePage().GetTextBlockCount(), 0);
      // Undo gives each page its bytes and its blocks back, in order; redo takes them again.
      document->GetActionHistory().Undo(document.get());
      EXPECT_TRUE(manager.IsEmpty());
      for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Shapes(PageAt(*document, index)), shapes[static_cast<std::size_t>(index)]) << "blocks in order";
        EXPECT_EQ(ColontitleTest::ContentBytes(PageAt(*document, index)), bytes[static_cast<std::size_t>(index)]);
      }
      document->GetActionHistory().Redo(document.get());
      ASSERT_EQ(manager.GetItems().size(), 1u);
      EXPECT_EQ(ColontitleTest::ContentBytes(PageAt(*document, 0)).find("Running"), std::string::npos);
      // Saved: each page shows the title once, from its content or from the item.
      const fs::path saved = folder_ / "saved.pdf";
      SaveContext context;
      ASSERT_EQ(document->SaveTo(saved, false, context), Document::kSaved) << document->GetLastSaveError();
      for (int number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        // PageKindOf takes the index from 0, hence the number less one.
        const bool carried = kind == AllPages || Colontitle::PageKindOf(number - 1) == kind;
        const bool kept = row.keeps[static_cast<std::size_t>(number - 1)];
        // For the title lower on page 2, page 1 counts 1 from the item and 0 from its own content,
        // while page 2 counts 0 and 1. A sum of 2 would mean a title drawn twice, and 0 one that
        // was lost.
        EXPECT_EQ(Count(PageText(saved, number), "Running title"), (carried ? 1u : 0u) + (kept ? 1u : 0u));
      }
    }
    caret.Detach();
  }
}

}  // namespace
}  // namespace colontitle_creator_test
}  // namespace Core

namespace Core {
namespace colontitle_creator_test {
namespace {

// The text finder over pages whose blocks the tests lay down: what counts as the same text.
TEST(ColontitleTextFinderTest, SelectedTextIsFoundOnlyWhereItStandsAlike) {
  // A case is the second page of a file whose first page is always the selection. Only the second
  // page varies.
  struct Row {
    const char* name;
    TextTest::PageSpec other;
    bool found;
    TextIndices start;  // where it is found
  };
  // The sought text stands at (72, 700), upright. Each row that must fail differs from it in one
  // respect: height, a character, the angle or the length of the text.
  const TextTest::PageSpec selection = {{72, 700, {"Title here"}}};
  const std::vector<Row> rows = {
      {"the same place, after other text", {{72, 720, {"intro"}}, {72, 700, {"Title here"}}}, true, {1, 1, 0, 0, 0, 0}},
      {"inside a longer line", {{40, 700, {"xx"}}, {72, 700, {"Title here and more"}}}, true, {1, 1, 0, 0, 0, 0}},
      {"one point lower", {{72, 699, {"Title here"}}}, false, {}},
      {"another character", {{72, 700, {"Title herE"}}}, false, {}},
      {"the block turned", {{72, 700, {"Title here"}, 90}}, false, {}},
      {"the page ends first", {{72, 700, {"Title"}}}, false, {}},
  };
  // One finder serves all rows, each with a new document, so it must not carry an answer over from
  // the document before.
  ColontitleTextFinder finder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    KeloTest::ScratchFolder folder;
    TextTest::WritePdf(folder / "text.pdf", {selection, row.other});
    KeloTest::OpenDocument document(TextEditTest::Services());
    ASSERT_TRUE(document.Load(folder / "text.pdf"));
    auto& caret = dynamic_cast<CCaret&>(document.GetCaret());
    const PageContainer& pages = caret.GetPageContainer();
    const TextPosition start = pages.PageBegin(0);
    const ColontitleTextPositions title(start, start.BlockEnd());
    // The last argument is the index of the page searched, so the range from page 0 is looked for
    // on page 1.
    const auto found = finder.FindRange(document, title, 1);
    ASSERT_EQ(found != nullptr, row.found);
    if (!found) continue;
    // The finder answers with a pointer to the general range type. The cast relies on its making
    // text positions and nothing else.
    const auto& at = static_cast<const ColontitleTextPositions&>(*found);
    EXPECT_EQ(at.GetStart().GetIndices(), row.start);
    // The length is compared, not the end of the block. In "Title here and more" the range found
    // must stop after "here", while its block goes on.
    EXPECT_EQ(at.GetEnd().CountFrom(at.GetStart()), start.BlockEnd().CountFrom(start));
    // An empty range is found at the page's first position.
    const auto empty = finder.FindRange(document, ColontitleTextPositions(start, start), 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(static_cast<const ColontitleTextPositions&>(*empty).GetStart(), pages.PageBegin(1));
  }
}

TEST(ColontitleTextFinderTest, CharactersOfAMirroredBlockAreNotAlike) {
  KeloTest::ScratchFolder folder;
  TextTest::WritePdf(folder / "text.pdf", {{{72, 700, {"ab"}}}});
  KeloTest::OpenDocument document(TextEditTest::Services());
  ASSERT_TRUE(document.Load(folder / "text.pdf"));
  auto& caret = dynamic_cast<CCaret&>(document.GetCaret());
  const TextPosition a = caret.GetPageContainer().Begin();
  Page& page = *a.GetPage();
  Page::ContentLock hold(page);
  const TextBlock& block = page.GetTextBlock(0);
  // The symbols are copied, so that each can be paired with a block other than its own.
  const Symbol first = *a.GetSymbol();
  const Symbol second = *a.Advanced(1).GetSymbol();
  // Same origin, width and angle as the real block; only the last argument differs. With the
  // comparison of the block with itself as a control, a refusal can come from that flag alone.
  const TextBlock mirrored(block.GetOrigin(), block.GetWidth(), block.GetAngle(), true);
  EXPECT_TRUE(CharactersAlike(block, first, block, first));
  EXPECT_FALSE(CharactersAlike(block, first, mirrored, first)) << "the y flag";
  EXPECT_FALSE(CharactersAlike(block, first, block, second)) << "another character and place";
}

}  // namespace
}  // namespace colontitle_creator_test
}  // namespace Core
