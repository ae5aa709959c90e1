// The recent documents pane's lists and layout, over real files: documents in a scratch folder and
// PNG thumbnails named by their thumbnail keys, as the documents write them.

#include "main/panes/lists/recent_documents_view.h"

#include <gtest/gtest.h>

#include <fstream>

#include "main/panes/lists/tests/recent_documents_fixture.h"

namespace recent_documents_view_test {
namespace {

namespace fs = std::filesystem;
using Which = Panes::RecentDocumentsView::Which;

using RecentDocumentsTest::RecentDocumentsViewTest;

TEST_F(RecentDocumentsViewTest, ListsKeepSixMoveBetweenBandsAndLeaveOutWhatCannotBeShown) {
  // Seven closed in turn: the first one added is dropped.
  std::vector<std::wstring> documents;
  for (int i = 1; i <= 7; ++i) documents.push_back(Document("doc" + std::to_string(i) + ".pdf"));
  for (const auto& path : documents) view_.AddRecentDocument(path);
  EXPECT_EQ(Paths(Which::Recent), std::vector<std::wstring>(documents.begin() + 1, documents.end()));

  // Opening moves it to the upper band and closes the gap; closing puts it back at the end.
  view_.AddOpenDocument(documents[3]);
  EXPECT_EQ(Paths(Which::Open), std::vector<std::wstring>{documents[3]});
  EXPECT_EQ(Paths(Which::Recent),
            (std::vector<std::wstring>{documents[1], documents[2], documents[4], documents[5], documents[6]}));
  view_.AddRecentDocument(documents[3]);
  EXPECT_TRUE(Paths(Which::Open).empty());
  EXPECT_EQ(Paths(Which::Recent).back(), documents[3]);

  // Without a thumbnail, or without the file, nothing is listed; a listed file that went is dropped
  // when it comes again.
  view_.AddOpenDocument(Document("bare.pdf", false));
  view_.AddOpenDocument(Platform::FromPath(scratch_ / "missing.pdf"));
  EXPECT_TRUE(Paths(Which::Open).empty());
  fs::remove(Platform::ToPath(documents[6]));
  view_.AddRecentDocument(documents[6]);
  EXPECT_EQ(Paths(Which::Recent).size(), 5u);
  EXPECT_EQ(view_.ThumbnailFile(L"abc"), thumbnails_ / "1134309195");

  // A thumbnail that cannot be decoded raises the loader's error and changes nothing.
  const std::wstring broken = Document("broken.pdf", false);
  std::ofstream(view_.ThumbnailFile(broken)) << "not a picture";
  EXPECT_ANY_THROW(view_.AddOpenDocument(broken));
  EXPECT_TRUE(Paths(Which::Open).empty());
}

TEST_F(RecentDocumentsViewTest, AGridCentresItsCellsAndShrinksThemUntilTheyFit) {
  const auto list = [](std::size_t n) { return Panes::RecentDocumentsView::List(n); };
  // Four items in a band wide enough for three cells and tall enough for two rows: 3 + 1, centred.
  Panes::RecentDocumentsView::List four = list(4);
  const int bottom = Panes::RecentDocumentsView::LayoutList({0, 10, 800, 400}, four);
  const int free = 800 - 3 * 210 - 2 * 30;
  EXPECT_EQ(four[0].rect, (Math::RECT{free / 2, 10, free / 2 + 210, 160}));
  EXPECT_EQ(four[2].rect.left, free / 2 + 2 * 240);
  EXPECT_EQ(four[3].rect, (Math::RECT{free / 2, 190, free / 2 + 210, 340}));
  EXPECT_EQ(bottom, 340);

  // One item in bands too small for the cell before: each step shrinks by 0.9, truncated.
  struct Case {
    int bandWidth, bandHeight, width, height;
  };
  for (const Case c :
       {Case{211, 181, 210, 150}, Case{200, 170, 188, 134}, Case{180, 160, 169, 120}, Case{160, 140, 152, 107}}) {
    Panes::RecentDocumentsView::List one = list(1);
    Panes::RecentDocumentsView::LayoutList({0, 0, c.bandWidth, c.bandHeight}, one);
    EXPECT_EQ(one[0].rect.right - one[0].rect.left, c.width) << c.bandWidth;
    EXPECT_EQ(one[0].rect.bottom - one[0].rect.top, c.height) << c.bandWidth;
  }
  // A band without area changes nothing.
  Panes::RecentDocumentsView::List kept = list(1);
  kept[0].rect = {1, 2, 3, 4};
  EXPECT_EQ(Panes::RecentDocumentsView::LayoutList({0, 0, 0, 100}, kept), 0);
  EXPECT_EQ(kept[0].rect, (Math::RECT{1, 2, 3, 4}));
}

TEST_F(RecentDocumentsViewTest, TheMouseShadesTheCellUnderItAndAClickOpensItsDocument) {
  const std::wstring upper = Document("upper.pdf");
  const std::wstring lower = Document("lower.pdf");
  view_.AddOpenDocument(upper);
  view_.AddRecentDocument(lower);
  view_.OnSize(800, 700);
  const Math::RECT a = view_.Items(Which::Open)[0].rect;
  const Math::RECT b = view_.Items(Which::Recent)[0].rect;
  // The lower band begins 60 pixels under the upper band's last cell.
  EXPECT_EQ(a.top, 10);
  EXPECT_EQ(b.top, a.bottom + 60);
  view_.OnMouseMove({a.left + 5, a.top + 5});
  EXPECT_TRUE(view_.Items(Which::Open)[0].hovered);
  EXPECT_EQ(view_.CursorShape(), Panes::RecentDocumentsView::kPointingHand);
  // Straight from one band's cell onto the other's: one mark cleared, the other set, the hand stays.
  view_.OnMouseMove({b.left + 5, b.top + 5});
  EXPECT_FALSE(view_.Items(Which::Open)[0].hovered);
  EXPECT_TRUE(view_.Items(Which::Recent)[0].hovered);
  EXPECT_EQ(view_.CursorShape(), Panes::RecentDocumentsView::kPointingHand);
  view_.OnMouseLeave();
  EXPECT_FALSE(view_.Items(Which::Recent)[0].hovered);
  EXPECT_EQ(view_.CursorShape(), Panes::RecentDocumentsView::kArrow);

  view_.OnLButtonDown({b.left + 5, b.top + 5});
  EXPECT_EQ(view_.CursorShape(), Panes::RecentDocumentsView::kGrabbingHand);
  view_.OnLButtonUp({b.left + 5, b.top + 5});
  EXPECT_EQ(opened_, std::vector<std::wstring>{lower});
  view_.OnLButtonUp({1, 1});
  EXPECT_EQ(opened_.size(), 1u);
  EXPECT_EQ(view_.CursorShape(), Panes::RecentDocumentsView::kArrow);
}

TEST_F(RecentDocumentsViewTest, WithOnlyRecentDocumentsTheLowerBandStartsSixtyPixelsDown) {
  view_.AddRecentDocument(Document("only.pdf"));
  view_.OnSize(800, 700);
  EXPECT_EQ(view_.Items(Which::Recent)[0].rect.top, 60);
}

}  // namespace
}  // namespace recent_documents_view_test
