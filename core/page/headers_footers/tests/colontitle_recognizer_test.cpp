// Stored header/footer artifacts become items as pages load: which artifacts are recognised, with
// which kind, and what is left in the pages' content.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/page/headers_footers/colontitle_recognizer.h"
#include "testing/colontitle_fixture.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace colontitle_recognizer_test {
namespace {

using ColontitleTest::Manager;
using ColontitleTest::PageAt;

// Draws form /Fm0, for which the tests supply kRunningHead as object 5. The marked sequence is
// complete and ends in a newline, so copies can be joined to put several artifacts on one page.
const std::string kHead = "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n";
const std::string kOther = "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm1 Do EMC\n";
const std::string kRunningHead = ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Running head) Tj ET");
const std::string kOtherText = ColontitleTest::FormObject("BT /F1 10 Tf 20 20 Td (Only here) Tj ET");
// A text object that shows nothing: an artifact drawing this form is taken from the page but
// yields no item.
const std::string kEmptyText = ColontitleTest::FormObject("BT ET");

// One document and what loading some of its pages gives. Both kinds and left are read after the
// last load, and left[i] belongs to loadOrder[i], so these two lists need equal lengths.
struct Case {
  const char* name;
  int pages;
  std::function<std::string(int)> extra;
  std::string form1;
  std::vector<int> loadOrder;
  std::vector<std::int32_t> kinds;  // of the items, sorted
  // Header artifacts left on each loaded page of loadOrder, in order.
  std::vector<std::size_t> left;
  bool recognise = true;
};

// Sorting makes the result independent of the order in which the manager holds the items.
// Duplicates stay, so two items of all pages give {1, 1}.
std::vector<std::int32_t> Kinds(Core::CoreColontitleMng& manager) {
  std::vector<std::int32_t> kinds;
  for (const auto& item : manager.GetItems()) kinds.push_back(item->GetKind());
  std::sort(kinds.begin(), kinds.end());
  return kinds;
}

TEST(ColontitleRecognizerTest, StoredArtifactsBecomeItemsOfTheirPages) {
  const auto every = [](int) { return kHead; };
  // Even indices are odd page numbers: 0, 2 and 4 are pages 1, 3 and 5, hence the expected kind 3.
  const auto evenIndices = [](int i) { return i % 2 == 0 ? kHead : std::string(); };
  // Kind 1 covers all pages, kind 3 the odd page numbers. In the row with kHead + kOther on page
  // 0, the item takes kHead from both loaded pages and kOther stays, so left is {1, 0}. In the row
  // with the extra copy at index 1, the item covers indices 0, 2 and 4 only, so index 1 keeps its
  // copy and left is {0, 1}.
  const std::vector<Case> cases = {
      {"on every page: one item of all pages", 5, every, kOtherText, {0, 1, 2, 3, 4}, {1}, {0, 0, 0, 0, 0}},
      {"page numbers 1, 3, 5 only, an odd index loaded first", 5, evenIndices, kOtherText, {1, 0}, {3}, {0, 0}},
      {"page numbers 1, 3, 5 only, the last page loaded first", 5, evenIndices, kOtherText, {4, 2}, {3}, {0, 0}},
      {"a one-page document", 1, every, kOtherText, {0}, {1}, {0}},
      {"an empty text form goes and makes no item", 3, [](int) { return kOther; }, kEmptyText, {0, 1}, {}, {0, 0}},
      {"an artifact of one page stays beside a repeated one",
       3,
       [](int i) { return i == 0 ? kHead + kOther : kHead; },
       kOtherText,
       {0, 1},
       {1},
       {1, 0}},
      {"two artifacts drawing one form give two items",
       3,
       [](int) { return kHead + kHead; },
       kOtherText,
       {2, 0},
       {1, 1},
       {0, 0}},
      {"an odd page with the even pages' artifact keeps it as its own",
       5,
       [](int i) { return i % 2 == 0 || i == 1 ? kHead : std::string(); },
       kOtherText,
       {0, 1},
       {3},
       {0, 1}},
      {"recognition off", 3, every, kOtherText, {0, 1}, {}, {1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    KeloTest::WriteFile(folder.Path() / "heads.pdf",
                        ColontitleTest::PagesPdf(c.pages, c.extra, {{5, kRunningHead}, {6, c.form1}}));
    const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
    // Recognition happens while a page loads, so the switch has to be set before the first Load.
    Manager(*document).SetRecogniseOnLoad(c.recognise);
    for (int index : c.loadOrder) PageAt(*document, index).Load();
    EXPECT_EQ(Kinds(Manager(*document)), c.kinds);
    for (std::size_t i = 0; i < c.loadOrder.size(); ++i) {
      Core::Page& page = PageAt(*document, c.loadOrder[i]);
      ASSERT_TRUE(page.IsLoaded());
      EXPECT_EQ(Core::ColontitleRecognizer::FindPaginationArtifacts(page).size(), c.left[i])
          << "page " << c.loadOrder[i];
    }
  }
}

TEST(ColontitleRecognizerTest, ItemsFromOneSharedFormOwnTheirOwnText) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "heads.pdf", ColontitleTest::PagesPdf(2, [](int) { return kHead + kHead; },
                                                                            {{5, kRunningHead}, {6, kOtherText}}));
  const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
  PageAt(*document, 0).Load();
  const auto items = Manager(*document).GetItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(ColontitleTest::ItemText(*items[0]), L"Running head");
  EXPECT_EQ(ColontitleTest::ItemText(*items[1]), L"Running head");
  // If the two items shared phrases read once from the form, clearing the first would empty the
  // second as well.
  items[0]->ClearText();
  EXPECT_EQ(items[0]->GetPhraseCount(), 0);
  EXPECT_EQ(ColontitleTest::ItemText(*items[1]), L"Running head");
}

TEST(ColontitleRecognizerTest, APageLoadedLaterLosesTheArtifactsOfExistingItems) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "heads.pdf",
                      ColontitleTest::PagesPdf(5, [](int) { return kHead; }, {{5, kRunningHead}, {6, kOtherText}}));
  const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
  PageAt(*document, 0).Load();
  ASSERT_EQ(Manager(*document).GetItems().size(), 1u);
  // The scan read the other pages and let them go again.
  EXPECT_FALSE(PageAt(*document, 3).IsLoaded());
  // Page 0 already gave an item of all pages, so this load must match that item: the count stays 1
  // and the page's own copy goes. Otherwise the header would exist twice, as an artifact and as an
  // item.
  PageAt(*document, 3).Load();
  EXPECT_EQ(Manager(*document).GetItems().size(), 1u);
  EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*document, 3)).empty());
}

TEST(ColontitleRecognizerTest, PagesWithoutThePaginationMarkAreNotParsedForTheScan) {
  KeloTest::ScratchFolder folder;
  // Only page 0 stores the artifact: the scan ends at page 2 without loading it.
  KeloTest::WriteFile(folder.Path() / "heads.pdf",
                      ColontitleTest::PagesPdf(5, [](int i) { return i == 0 ? kHead : std::string(); },
                                               {{5, kRunningHead}, {6, kOtherText}}));
  const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
  // Asked before any load; the last check of the test shows that asking does not count as loading
  // the page.
  EXPECT_FALSE(Core::ColontitleRecognizer::MayHoldArtifacts(PageAt(*document, 2)));
  EXPECT_TRUE(Core::ColontitleRecognizer::MayHoldArtifacts(PageAt(*document, 0)));
  PageAt(*document, 0).Load();
  // One page out of five is not enough for an item, while in a one-page document the same artifact
  // gives one.
  EXPECT_TRUE(Manager(*document).IsEmpty());
  // WasLoadedOnce is asked instead of IsLoaded because the scan lets its pages go again, so
  // IsLoaded would be false even for a page it had read.
  EXPECT_FALSE(PageAt(*document, 2).WasLoadedOnce());
}

}  // namespace
}  // namespace colontitle_recognizer_test
