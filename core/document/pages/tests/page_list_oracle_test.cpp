// Page-list changes and page actions saved and judged by poppler and qpdf: the text order that
// pdftotext reads, the sizes and rotations that pdfinfo shows, qpdf's structure check, and pages
// rendered by pdftoppm after an action done and undone.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/dummy_action.h"
#include "core/document/history/multiple_action.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/pages/delete_page_action.h"
#include "core/document/pages/move_page_action.h"
#include "core/document/pages/page_size_action.h"
#include "core/document/pages/rotate_page_action.h"
#include "core/document/pages/tests/six_pages.h"
#include "core/document/pages/update_page_action.h"
#include "core/objects/write/save_context.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace page_list_oracle_test {
namespace {

namespace fs = std::filesystem;
using KeloTest::OpenDocument;

// The page numbers that pdftotext reads, in page order.
std::string TextOrder(const fs::path& pdf) {
  // The "-" sends the text to standard output, where the expression below picks it up.
  const auto text = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  std::string order;
  // A single digit is captured, so the order string has one character per page, which is enough
  // for pages 1 to 7.
  const std::regex page("Page (\\d)");
  for (auto it = std::sregex_iterator(text.output.begin(), text.output.end(), page); it != std::sregex_iterator(); ++it)
    order += (*it)[1].str();
  return order;
}

// "size | rot" of each page as pdfinfo shows them, one line per page.
std::vector<std::string> Geometry(const fs::path& pdf, int last) {
  const auto info = KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", std::to_string(last), pdf.string()});
  EXPECT_TRUE(info.Succeeded()) << info;
  std::vector<std::string> pages;
  // A page number must stand between "Page" and the key, so the other lines that pdfinfo prints
  // are passed over.
  const std::regex line("Page\\s+\\d+ (size|rot):\\s+([^\\n]*)");
  for (auto it = std::sregex_iterator(info.output.begin(), info.output.end(), line); it != std::sregex_iterator();
       ++it) {
    if ((*it)[1] == "size") {
      pages.push_back((*it)[2].str());
    } else if (!pages.empty()) {
      // The rotation joins the size line read just before it, giving for example "612 x 792 pts
      // (letter) | 90". A rotation with no size before it is dropped.
      pages.back() += " | " + (*it)[2].str();
    }
  }
  return pages;
}

// Each test gets its own scratch folder with a fresh six-page file in it. Tests change a loaded
// document through Do or directly, then pass it to Save, which also runs qpdf's check, and hand
// the returned path to one of the tools.
class PageListOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KELO_REQUIRE_TOOL("pdfinfo");
    source_ = folder_ / "six.pdf";
    KeloTest::WriteFile(source_, SixPages::Build());
  }
  // Applies the action, pushes it, and answers it for later checks.
  void Do(OpenDocument& document, std::unique_ptr<RollableAction> action) {
    // Push only records an action, so it has to be applied first. The pointer is moved into the
    // history, which owns the action from then on.
    action->Apply(&document);
    document.GetActionHistory().Push(std::move(action));
  }
  fs::path Save(OpenDocument& document, const std::string& name) {
    SaveContext context;
    // A successful save empties the history, so a test has to finish its undoing and redoing
    // before it calls Save.
    EXPECT_EQ(document.SaveTo(folder_ / name, false, context), Document::kSaved) << document.GetLastSaveError();
    EXPECT_TRUE(KeloTest::QpdfCheck(folder_ / name));
    return folder_ / name;
  }

  KeloTest::ScratchFolder scratch_;
  // This refers into scratch_ and must stay declared after it, because members are initialised in
  // the order of their declaration.
  const fs::path& folder_ = scratch_.Path();
  fs::path source_;
};

TEST_F(PageListOracleTest, InsertDeleteAndMoveGiveTheExpectedTextOrder) {
  OpenDocument document;
  ASSERT_TRUE(document.Load(source_));
  // The spare page has no resources of its own: it takes the font from the record.
  InheritedPageAttributes inherited;
  inherited.resources = std::make_shared<PDFObjectReference>(SixPages::kResourcesObject, 0);
  // The index names the page to insert after, so 2 puts page 7 behind page 3.
  document.InsertNewPage(PDFObjectReference(SixPages::kSpareObject, 0), 2, &inherited);  // 1237456
  Do(document, std::make_unique<CDelete_Page_Action>(0, 0));  // 237456
  document.MovePage(1, 4);  // 274536
  // MovePage has already moved the page. The action is pushed without Apply, since applying it in
  // mode 1 would move a page a second time.
  document.GetActionHistory().Push(std::make_unique<CMove_Page_Action>(1, 1, 4));
  document.MovePage(5, -1);  // 627453
  document.GetActionHistory().Push(std::make_unique<CMove_Page_Action>(1, 5, -1));
  ASSERT_EQ(SixPages::ListOrder(document), "627453");
  EXPECT_EQ(TextOrder(Save(document, "changed.pdf")), "627453");
  EXPECT_FALSE(document.GetActionHistory().HasActions()) << "a save that succeeds ends the history";

  // Undone before saving: only the inserted page remains of the changes.
  ASSERT_TRUE(document.Load(source_));
  // The insertion gets no history entry, so the undo loop below cannot take it back. From 7123456
  // the deletion gives 712456 and the move 761245; undoing those two leads back to 7123456.
  document.InsertNewPage(PDFObjectReference(SixPages::kSpareObject, 0), -1, &inherited);
  Do(document, std::make_unique<CDelete_Page_Action>(0, 3));
  document.MovePage(5, 0);
  document.GetActionHistory().Push(std::make_unique<CMove_Page_Action>(1, 5, 0));
  while (document.GetActionHistory().CanUndo()) document.GetActionHistory().Undo(&document);
  EXPECT_EQ(TextOrder(Save(document, "undone.pdf")), "7123456");
  // The inserted page names its node as parent, though its dictionary had none.
  OpenDocument reopened;
  ASSERT_TRUE(reopened.Load(folder_ / "undone.pdf"));
  ASSERT_EQ(reopened.GetPageCount(), 7);
  const PdfPage& first = reopened.GetPage(0)->GetLeaf();
  ASSERT_NE(first.GetParentReference(), nullptr);
  EXPECT_EQ(first.GetParentReference()->GetNumber(), first.GetParentNode()->GetOwnReference().GetNumber());
}

TEST_F(PageListOracleTest, RotationAndPageSizeApplyUndoAndRedo) {
  OpenDocument document;
  ASSERT_TRUE(document.Load(source_));
  const std::vector<std::string> original = Geometry(source_, 6);
  ASSERT_EQ(original.size(), 6u);
  // Makes two history entries: the group with a rotation and a page size counts as one, the second
  // rotation as another. That is why the cases below undo and redo twice for three changes.
  const auto act = [&] {
    auto group = std::make_unique<MultipleAction>();
    group->Add(std::make_unique<CRotate_Page_Action>(1, 0, 90));
    group->Add(std::make_unique<PageSizeAction>(4, 300.0f, 400.0f));
    Do(document, std::move(group));
    Do(document, std::make_unique<CRotate_Page_Action>(1, 5, 180));
  };
  std::vector<std::string> changed = original;
  // Only indices 0, 4 and 5 differ from the source. The size of 300 x 400 matches no paper name,
  // so pdfinfo adds none in brackets.
  changed[0] = "612 x 792 pts (letter) | 90";
  changed[4] = "300 x 400 pts | 0";
  changed[5] = "612 x 792 pts (letter) | 180";

  struct Case {
    const char* name;
    int undos;
    int redos;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"applied", 0, 0, changed},
      {"undone", 2, 0, original},
      {"undone and redone", 2, 2, changed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loading again gives each case the untouched source, whatever the case before it changed and
    // saved.
    ASSERT_TRUE(document.Load(source_));
    act();
    for (int i = 0; i < c.undos; ++i) document.GetActionHistory().Undo(&document);
    for (int i = 0; i < c.redos; ++i) document.GetActionHistory().Redo(&document);
    EXPECT_EQ(Geometry(Save(document, std::string(c.name) + ".pdf"), 6), c.expected);
  }
}

TEST_F(PageListOracleTest, MovesAndDeletionsOnARealFileKeepItSound) {
  const fs::path samples = KeloTest::SamplesFolder();
  ASSERT_TRUE(fs::is_directory(samples)) << "the samples folder " << samples << " is absent from the tree";
  const fs::path file = samples / "pdftex-outlines-labels.pdf";
  OpenDocument document;
  ASSERT_TRUE(document.Load(file));
  const int count = document.GetPageCount();
  // The steps below need four pages: with fewer, remove(count - 3) would no longer name a page
  // that lies behind the first one.
  ASSERT_GE(count, 4);
  std::vector<std::string> pages = Geometry(file, count);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(count));
  // The same changes on the list of pdfinfo lines give what the saved file must show.
  const std::vector<std::string> original = pages;
  auto group = std::make_unique<MultipleAction>();
  // Moves a page in the document, records the move and repeats it on the expected lines, so that
  // both lists stay in step.
  const auto move = [&](int from, int to) {
    document.MovePage(from, to);
    group->Add(std::make_unique<CMove_Page_Action>(1, from, to));
    const std::string moved = pages[static_cast<std::size_t>(from)];
    pages.erase(pages.begin() + from);
    // Erasing a line before the target shifts the target down by one, so "right after it" is then
    // position to, otherwise to + 1. With four lines, 0 to 3 inserts at 3, the end, and a target
    // of -1 inserts at 0.
    pages.insert(pages.begin() + (from < to ? to : to + 1), moved);
  };
  const auto remove = [&](int index) {
    auto action = std::make_unique<CDelete_Page_Action>(0, index);
    // The deletion is applied here, at once, because adding it to the group does not run it and
    // the next step counts on the shorter list.
    action->Apply(&document);
    group->Add(std::move(action));
    pages.erase(pages.begin() + index);
  };
  // With four pages, 1234 becomes 2341, then 241, then 124 and at last 14. After the first removal
  // count - 2 is the last index, and count - 3 the one before it.
  move(0, count - 1);
  remove(1);
  move(count - 2, -1);
  remove(count - 3);
  document.GetActionHistory().Push(std::move(group));
  EXPECT_EQ(Geometry(Save(document, "changed.pdf"), count - 2), pages);

  // Undone as a whole, the pages are back as they were.
  OpenDocument again;
  ASSERT_TRUE(again.Load(file));
  auto undone = std::make_unique<MultipleAction>();
  again.MovePage(2, 0);
  undone->Add(std::make_unique<CMove_Page_Action>(1, 2, 0));
  auto deletion = std::make_unique<CDelete_Page_Action>(0, count - 1);
  deletion->Apply(&again);
  undone->Add(std::move(deletion));
  again.GetActionHistory().Push(std::move(undone));
  // One Undo reverts both the move and the deletion, since they were pushed as a single group.
  again.GetActionHistory().Undo(&again);
  EXPECT_EQ(Geometry(Save(again, "undone.pdf"), count), original);
}

TEST_F(PageListOracleTest, EachPageActionDoneAndUndoneRendersLikeBefore) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const auto render = [this](const fs::path& pdf, const std::string& prefix) {
    // At 72 dots per inch one point becomes one pixel, so a page of 612 x 792 points gives an
    // image of that many pixels.
    const auto result = KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), (folder_ / prefix).string()});
    EXPECT_TRUE(result.Succeeded()) << result;
    std::vector<KeloTest::PageImage> images;
    // The file names end in a plain digit because pdftoppm pads page numbers only to the width of
    // the last one, and here that is 6.
    for (int page = 1; page <= 6; ++page)
      images.push_back(KeloTest::LoadPageImage(folder_ / (prefix + "-" + std::to_string(page) + ".png")));
    return images;
  };
  const std::vector<KeloTest::PageImage> before = render(source_, "before");
  const struct {
    const char* name;
    // A factory rather than an action, because Do moves the action into the history of a document
    // that lives for one case only.
    std::function<std::unique_ptr<RollableAction>()> make;
  } cases[] = {
      {"rotate", [] { return std::make_unique<CRotate_Page_Action>(1, 2, 270); }},
      {"page size", [] { return std::make_unique<PageSizeAction>(3, 200.0f, 100.0f); }},
      {"update", [] { return std::make_unique<UpdatePageAction>(1); }},
      {"dummy", [] { return std::make_unique<DummyAction>(0); }},
      {"delete", [] { return std::make_unique<CDelete_Page_Action>(0, 4); }},
      {"move", [] { return std::make_unique<CMove_Page_Action>(1, 1, 5); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenDocument document;
    ASSERT_TRUE(document.Load(source_));
    Do(document, c.make());
    // Undone before the save, which would end the history. The deleted page is thus back in the
    // file, and render finds all six images.
    document.GetActionHistory().Undo(&document);
    const std::vector<KeloTest::PageImage> after = render(Save(document, std::string(c.name) + ".pdf"), c.name);
    for (std::size_t page = 0; page < before.size(); ++page) {
      const KeloTest::PageComparison comparison = KeloTest::ComparePages(before[page], after[page]);
      // The sizes must agree, which shows a rotation or page size left behind, while the small
      // tolerance lets slight differences in pixels pass.
      EXPECT_TRUE(comparison.sizesMatch && comparison.rms <= 2.0)
          << "page " << page + 1 << ": " << comparison.Describe();
    }
  }
}

}  // namespace
}  // namespace page_list_oracle_test
}  // namespace Core
