// Header/footer items, their manager and undo steps, the likeness rules and the page background,
// on documents built in memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/clipping.h"
#include "core/content/elements/vector_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle_image_actions.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/page/collect_image_elements.h"
#include "core/page/page/pagination_artifact.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/colontitle_fixture.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace colontitle_test {
namespace {

using ColontitleTest::AddItem;
using ColontitleTest::Manager;
using ColontitleTest::PageAt;

// A filled rectangle (a vector image) at the place.
std::unique_ptr<Core::VectorImage> Box(float x, float y, float width, float height) {
  // The place is held in the path data, not in the matrix of the graphics state. The likeness
  // tests depend on this: they shift the matrix to move a box and change the path to show that it
  // is ignored.
  auto box = std::make_unique<Core::VectorImage>(Core::GraphicsStateParams());
  box->AppendRectangle(x, y, width, height);
  box->SetPaintKind(Core::EPK_Fill);
  return box;
}

// The class has the same name as the global namespace of the fixture helpers and hides it from
// here on. Helpers without a using declaration above therefore need the leading ::, as in
// ::ColontitleTest::PagesPdf.
class ColontitleTest : public ::testing::Test {
 protected:
  // Every test gets its own six-page document, indices 0 to 5 for page numbers 1 to 6, so items
  // and undo steps of one test cannot reach another.
  void SetUp() override {
    KeloTest::WriteFile(folder_.Path() / "pages.pdf", ::ColontitleTest::PagesPdf(6));
    document_ = ::ColontitleTest::Open(folder_.Path() / "pages.pdf");
  }
  Core::CoreColontitleMng& Items() { return Manager(*document_); }

  // Members are destroyed in reverse order of declaration: the document goes first and the folder
  // holding its file after it. Keep this order.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
};

TEST_F(ColontitleTest, AKindAppliesToItsPagesOnly) {
  struct Case {
    std::int32_t kind;
    std::vector<bool> applies;  // page indices 0 to 5
  };
  // Parity goes by page number, which is the index plus one. Index 0 is page 1, so OddPages starts
  // at index 0 and EvenPages at index 1.
  for (const Case& c : {Case{Core::AllPages, {true, true, true, true, true, true}},
                        Case{Core::EvenPages, {false, true, false, true, false, true}},
                        Case{Core::OddPages, {true, false, true, false, true, false}}}) {
    auto item = Items().CreateItem(c.kind);
    for (int index = 0; index < 6; ++index) EXPECT_EQ(item->AppliesToPage(index), c.applies[index]) << c.kind << index;
  }
  // A page that is not in the list counts as an even page number.
  EXPECT_EQ(Core::Colontitle::PageKindOf(-1), Core::EvenPages);
}

TEST_F(ColontitleTest, ImagesKeepTheirOrderAndPositionsPastTheEndAppend) {
  auto item = Items().CreateItem(Core::AllPages);
  auto a = Box(0, 0, 1, 1);
  auto b = Box(2, 2, 1, 1);
  auto c = Box(4, 4, 1, 1);
  // The plain pointers are taken before the images are moved into the item, because a, b and c are
  // empty afterwards. They only identify the images; the item owns them.
  Core::PageElement* pa = a.get();
  Core::PageElement* pb = b.get();
  Core::PageElement* pc = c.get();
  // Position 5 in an empty list appends, and so does -1, giving a, b. Position 0 then puts c in
  // front: c, a, b.
  item->InsertImage(std::move(a), 5);
  item->InsertImage(std::move(b), -1);
  item->InsertImage(std::move(c), 0);
  EXPECT_EQ(item->IndexOfImage(pc), 0);
  EXPECT_EQ(item->IndexOfImage(pa), 1);
  EXPECT_EQ(item->IndexOfImage(pb), 2);
  // For an element the item does not hold the result is the image count, here 3, and not a
  // negative number.
  EXPECT_EQ(item->IndexOfImage(nullptr), 3);
  EXPECT_TRUE(item->Contains(pb));
  // Moving the first one back lands it last; the last one forward stays last.
  Core::ColontitleMoveImageAction back(item, *pc, false);
  back.Apply(document_.get());
  EXPECT_EQ(item->IndexOfImage(pc), 2);
  // Revert has to bring back index 0, the place before the move, although the move went round from
  // the first place to the last.
  back.Revert(document_.get());
  EXPECT_EQ(item->IndexOfImage(pc), 0);
  Core::ColontitleMoveImageAction forward(item, *pb, true);
  forward.Apply(document_.get());
  EXPECT_EQ(item->IndexOfImage(pb), 2);
  // Deleting holds the image until undone.
  {
    // The order is c, a, b again, so a is at index 1. The inner block destroys the action after
    // its Revert, and the check behind the block shows that the image has gone back to the item
    // and does not end with the action.
    Core::ColontitleDelImageAction remove(item, *pa, 1);
    remove.Apply(document_.get());
    EXPECT_EQ(item->GetImageCount(), 2);
    EXPECT_FALSE(item->Contains(pa));
    remove.Revert(document_.get());
  }
  EXPECT_EQ(item->IndexOfImage(pa), 1);
}

TEST_F(ColontitleTest, TheFormBoxStartsAtThePageOrigin) {
  auto item = Items().CreateItem(Core::AllPages);
  // The image covers x 100 to 500 and y 700 to 750. The form box must still begin at 0, 0, so it
  // spans the empty area between the origin and the image too.
  item->InsertImage(Box(100, 700, 400, 50));
  item->BuildForm(document_->GetRepository());
  ASSERT_NE(item->GetForm(), nullptr);
  const Math::Rectangle box = item->GetForm()->GetFormBBox();
  // The path's box grows by half the line width.
  EXPECT_FLOAT_EQ(box.left, 0);
  // The smaller and the larger of top and bottom are compared, so the test does not depend on
  // which of them holds the lower y.
  EXPECT_FLOAT_EQ(std::min(box.top, box.bottom), 0);
  // With half a line width of 0.5 the edge is expected at 500.5, so the tolerance is just above
  // that half unit.
  EXPECT_NEAR(box.right, 500, 0.51);
  EXPECT_NEAR(std::max(box.top, box.bottom), 750, 0.51);
  // Releasing leaves the item's images with the item.
  item->ReleaseForm();
  EXPECT_EQ(item->GetImageCount(), 1);
}

TEST_F(ColontitleTest, TheFrameReachesFourteenDeviceUnitsBeyondTheItem) {
  auto item = Items().CreateItem(Core::AllPages);
  // With half the line width the item spans 99.5 to 150.5 on both axes, and 14 units more give a
  // frame from 85.5 to 164.5. So 163.5 and 86.5 hit the frame and 165 misses it. Under the
  // identity matrix page units and device units are the same.
  item->InsertImage(Box(100, 100, 50, 50));
  const Math::Matrix identity;
  EXPECT_TRUE(item->HitTestAt(Math::Point(120, 120), identity, Core::OddPages));
  // This point lies within the frame's reach but outside the item itself, which separates the two
  // hit tests.
  EXPECT_FALSE(item->HitTestAt(Math::Point(160, 120), identity, Core::OddPages));
  EXPECT_TRUE(item->HitTestFrame(Math::Point(163.5f, 120), identity, Core::OddPages));
  EXPECT_FALSE(item->HitTestFrame(Math::Point(165, 120), identity, Core::OddPages));
  EXPECT_TRUE(item->HitTestFrame(Math::Point(120, 86.5f), identity, Core::OddPages));
}

TEST_F(ColontitleTest, TheActiveItemIsFramedWhereItsFrameIsHit) {
  auto item = Items().CreateItem(Core::EvenPages);
  item->InsertImage(Box(40, 40, 20, 20));
  Items().InsertItem(item, 0);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(120, 120), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  Graphics::BitmapRenderTarget target(bitmap, Graphics::RuntimeMode::Software);
  // The bitmap is filled white on each call, so a frame from an earlier call cannot be taken for
  // one drawn now.
  const auto frameAt = [&](int pageIndex) {
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    target.BeginPaint();
    Items().DrawFrame(target, Math::Matrix(), pageIndex);
    target.EndPaint();
    // The left edge lies 14 units left of the item's box (39.5 with half the line width).
    const KeloTest::PageImage image = KeloTest::ToPageImage(bitmap);
    // Row 50, column 25 of a bitmap 120 pixels wide: the frame's left edge is at 39.5 - 14 = 25.5,
    // which falls in column 25. The mask drops alpha, leaving the colour to compare with white.
    return image.pixels[50 * 120 + 25] & 0xFFFFFFu;
  };
  EXPECT_EQ(frameAt(1), 0xFFFFFFu);
  // The point at x 30 is left of the item's box but inside the frame, so hitting the frame is
  // enough to make the item active. Index 1 is page number 2, where an item of even pages applies.
  ASSERT_TRUE(Items().SetActiveAt(Math::Point(30, 50), 1, Math::Matrix()));
  EXPECT_NE(frameAt(1), 0xFFFFFFu);
  // Not on a page of another parity.
  EXPECT_EQ(frameAt(2), 0xFFFFFFu);
}

TEST_F(ColontitleTest, TheHighlightFillsTheJoinedOutlineOfTheSelectedTextAndImages) {
  // "Foot" runs from x 40 to 80, y about 16 to 34; the box from 70 to 110, y 10 to 40.
  auto item = Items().CreateItem(Core::EvenPages);
  auto phrases = ::ColontitleTest::Phrases(*document_, "BT /F1 20 Tf 40 20 Td (Foot) Tj ET");
  ASSERT_EQ(phrases.size(), 1u);
  // The reference is to the phrase itself, not to the vector's slot, so it stays usable after the
  // vector is moved into the item. The image below is handled the same way.
  Core::CPhrase& text = *phrases.front();
  item->AddPhrases(std::move(phrases));
  auto box = Box(70, 10, 40, 30);
  Core::VectorImage& image = *box;
  item->InsertImage(std::move(box));
  Items().InsertItem(item, 0);

  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(160, 60), Graphics::PixelFormat::ARGB32, 96.0f, 96.0f);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  // Page space is device space here: the rows are the page's y values.
  const auto highlight = [&](int pageIndex, bool textSelected, bool imageSelected) {
    // Both selections are written on every call, to true or to false, so no case inherits the
    // selection of the one before it.
    for (std::size_t index = 0; index < text.GetChars().size(); ++index)
      text.GetChars().SetSelected(index, textSelected);
    image.SetSelected(imageSelected);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    target->BeginPaint();
    PageAt(*document_, pageIndex).DrawHighlight(target);
    target->EndPaint();
    return KeloTest::ToPageImage(bitmap);
  };
  // The highlight colour 0x6C419BEA over white.
  const auto shaded = [](std::uint32_t pixel) {
    const auto within = [](std::uint32_t value, int expected) {
      return std::abs(static_cast<int>(value) - expected) <= 2;
    };
    // Alpha 0x6C is 108 of 255, about 0.42. Red 0x41 is 65, so over white it gives 255 - 0.42 *
    // 190, about 174; green and blue come to 213 and 246 the same way. A second fill would take
    // red down to about 128, far outside the tolerance of 2, which is how doubled shading shows
    // up.
    return within((pixel >> 16) & 0xFF, 174) && within((pixel >> 8) & 0xFF, 213) && within(pixel & 0xFF, 246);
  };
  struct Case {
    const char* what;
    int pageIndex;
    bool textSelected, imageSelected;
    bool textOnly, overlap, imageOnly;  // shaded at (50, 25), (75, 25), (100, 25)
  };
  for (const Case& c : {
           Case{"nothing selected", 1, false, false, false, false, false},
           Case{"text", 1, true, false, true, true, false},
           Case{"image alone", 1, false, true, false, true, true},
           // One fill of the union: where both lie the shade is the same, not doubled.
           Case{"text and image", 1, true, true, true, true, true},
           Case{"a page of the other parity", 2, true, true, false, false, false},
       }) {
    const KeloTest::PageImage drawn = highlight(c.pageIndex, c.textSelected, c.imageSelected);
    const auto at = [&](int x, int y) { return drawn.pixels[static_cast<std::size_t>(y * drawn.width + x)]; };
    EXPECT_EQ(shaded(at(50, 25)), c.textOnly) << c.what;
    EXPECT_EQ(shaded(at(75, 25)), c.overlap) << c.what;
    EXPECT_EQ(shaded(at(100, 25)), c.imageOnly) << c.what;
    // This pixel is right of and below both the text and the box, so it must stay white in every
    // case, even with both selected.
    EXPECT_EQ(at(140, 50) & 0xFFFFFFu, 0xFFFFFFu) << c.what;
  }
}

TEST_F(ColontitleTest, LaterItemsWinTheHitTestAndPagesAskTheItemsFirst) {
  Items().InsertItem(Items().CreateItem(Core::AllPages), 0);
  auto first = Items().GetItems()[0];
  first->InsertImage(Box(40, 190, 100, 40));
  // The second box has exactly the same place as the first, so only the order of the items can
  // decide the hit.
  auto second = Items().CreateItem(Core::AllPages);
  second->InsertImage(Box(40, 190, 100, 40));
  // Position 9 is past the end and appends, which makes this the later item and the expected
  // winner.
  Items().InsertItem(second, 9);
  EXPECT_EQ(Items().HitTestColontitle(Math::Point(50, 200), Math::Matrix(), Core::OddPages), second);
  // The page's own text lies under the items.
  Core::Page& page = PageAt(*document_, 0).EnsureLoaded();
  Core::PageElement* hit = nullptr;
  ASSERT_TRUE(page.HitTest(Math::Point(50, 200), &hit));
  EXPECT_TRUE(second->Contains(hit));
  EXPECT_TRUE(Items().SetActiveAt(Math::Point(50, 200), 0, Math::Matrix()));
  EXPECT_EQ(Items().GetActive(), second.get());
  Items().SetHoveredAt(Math::Point(50, 200), 0, Math::Matrix());
  // Index -1 stands for no page. After this call neither an active nor a hovered item may remain,
  // although the point itself is unchanged.
  EXPECT_TRUE(Items().SetActiveAt(Math::Point(50, 200), -1, Math::Matrix()));
  EXPECT_EQ(Items().GetActive(), nullptr);
  EXPECT_EQ(Items().GetHovered(), nullptr);
}

TEST_F(ColontitleTest, UndoingACreationTakesTheItemOutAndDroppingTheStepDropsIt) {
  std::unique_ptr<Core::RollableAction> rotate = std::make_unique<Core::MultipleAction>();
  // Without items the manager leaves the action with the caller.
  EXPECT_FALSE(Items().ExecuteAction(rotate, true));
  EXPECT_NE(rotate, nullptr);
  EXPECT_FALSE(document_->GetActionHistory().HasActions());

  // A weak pointer, so the test itself does not keep the item alive and expired() tells whether
  // the manager or an undo step still owns it.
  std::weak_ptr<Core::Colontitle> item = AddItem(*document_, Core::EvenPages, "BT /F1 12 Tf 40 20 Td (Foot) Tj ET");
  EXPECT_EQ(item.lock()->GetPhraseCount(), 1);
  const Core::ActionLocation location = document_->GetActionHistory().Undo(document_.get());
  EXPECT_TRUE(Items().IsEmpty());
  // The manager no longer has the item, but the undone step must keep it, or a redo would have
  // nothing to put back.
  EXPECT_FALSE(item.expired());
  (void)location;
  // No snapshot of the loader thread's recognition holds it meanwhile.
  document_->GetPageLoader()->CancelAll();
  // Pushing a new step discards the undone ones, and the creation step was the item's last owner.
  document_->GetActionHistory().Push(std::make_unique<Core::MultipleAction>());
  EXPECT_TRUE(item.expired());
}

TEST_F(ColontitleTest, AnElementOfNoItemIsFoundNowhere) {
  AddItem(*document_, Core::AllPages, "BT /F1 12 Tf 40 20 Td (Foot) Tj ET");
  auto stray = Box(0, 0, 1, 1);
  EXPECT_EQ(Items().FindColontitle(stray.get()), nullptr);
  EXPECT_EQ(Items().GetColontitlePageOf(stray.get()), nullptr);
  // An image that belongs to no item is not restricted by the manager, so the answer is true and
  // not false.
  EXPECT_TRUE(Items().CanMoveImage(stray.get(), true));
  const int before = document_->GetActionHistory().GetLast();
  Items().DeleteImage(stray.get());
  // An unchanged last position shows that deleting a stray element records no empty undo step.
  EXPECT_EQ(document_->GetActionHistory().GetLast(), before);
}

TEST_F(ColontitleTest, UndoShowsAPageOfTheItemsSet) {
  struct Case {
    std::vector<int> visible;
    int code;
    int page;
  };
  // With -3 the first visible page is taken, or page 0 when none is visible. With -4 it is the
  // first visible page of even number: of {2, 3} that is index 3. Indices 0 and 2 are pages 1 and
  // 3, so there the choice falls back to index 1. With -5 both rows end on the first visible page.
  for (const Case& c : {Case{{}, -3, 0}, Case{{4, 5}, -3, 4}, Case{{0, 2}, -4, 1}, Case{{2, 3}, -4, 3},
                        Case{{1, 3}, -5, 1}, Case{{2, 4}, -5, 2}}) {
    EXPECT_EQ(Core::CoreColontitleMng::ChoosePageForUndoCode(c.visible, c.code), c.page) << c.code;
  }
}

TEST_F(ColontitleTest, ChangedPagesStayLoadedThroughASaveWithTheirItems) {
  AddItem(*document_, Core::AllPages, "BT /F1 12 Tf 40 20 Td (Foot) Tj ET");
  // Nothing is read in the background meanwhile.
  document_->GetPageLoader()->CancelAll();
  Core::SaveContext context;
  const auto saved = folder_.Path() / "saved.pdf";
  ASSERT_EQ(document_->Save(saved, false, context), Core::Document::kSaved) << document_->GetLastSaveError();
  // The item's pages that were open were written with it taken out, then shown with it again.
  const auto items = Items().GetItems();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->GetKind(), Core::AllPages);
  EXPECT_EQ(items[0]->GetPhraseCount(), 1);
  // Read back, the file has the item on every page.
  const auto reread = ::ColontitleTest::Open(saved);
  // One page is enough here: loading it turns the stored artifacts back into an item, whose single
  // phrase shows that the text was written once and not doubled.
  PageAt(*reread, 3).Load();
  ASSERT_EQ(Manager(*reread).GetItems().size(), 1u);
  EXPECT_EQ(Manager(*reread).GetItems()[0]->GetPhraseCount(), 1);
}

TEST_F(ColontitleTest, PagesThatStayLoadedThroughASaveShowTheirItemsAgain) {
  // A second document whose header is already stored in the file. Its item comes from recognition
  // on load, not from AddItem as in the test before.
  KeloTest::WriteFile(folder_.Path() / "heads.pdf",
                      ::ColontitleTest::PagesPdf(
                          2, [](int) { return "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n"; },
                          {{5, ::ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Head) Tj ET")},
                           {6, ::ColontitleTest::FormObject("BT ET")}}));
  const auto document = ::ColontitleTest::Open(folder_.Path() / "heads.pdf");
  PageAt(*document, 0).Load();
  PageAt(*document, 1).Load();
  ASSERT_EQ(Manager(*document).GetItems().size(), 1u);
  Core::SaveContext context;
  ASSERT_EQ(document->Save(folder_.Path() / "again.pdf", false, context), Core::Document::kSaved);
  ASSERT_TRUE(PageAt(*document, 0).IsLoaded());
  // Still one item: showing the pages again after the save must neither lose the item nor
  // recognise a second one beside it.
  EXPECT_EQ(Manager(*document).GetItems().size(), 1u);
}

// With no items and no header artifacts a save leaves the loaded pages as they are: read again
// they would hold the same. A page with header artifacts is read again and recognised.
TEST_F(ColontitleTest, ASaveWithoutItemsReadsAgainOnlyPagesWithHeaderArtifacts) {
  KeloTest::WriteFile(folder_.Path() / "one head.pdf",
                      ::ColontitleTest::PagesPdf(
                          3,
                          [](int page) {
                            return page == 2 ? "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n"
                                             : "";
                          },
                          {{5, ::ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Head) Tj ET")},
                           {6, ::ColontitleTest::FormObject("BT ET")}}));
  const auto document = ::ColontitleTest::Open(folder_.Path() / "one head.pdf");
  document->GetPageLoader()->CancelAll();
  // A mark in each loaded page's content that only the page in memory has: reading the page
  // again loses it.
  const auto mark = [&](int index) {
    Core::Page& page = PageAt(*document, index);
    page.Load();
    const Core::Page::ContentLock hold(page);
    hold.GetContent().Insert(Box(1, 1, 2, 2), hold.GetContent().GetCount());
    return hold.GetContent().GetCount();
  };
  std::size_t counts[3];
  for (int index = 0; index < 3; ++index) counts[index] = mark(index);
  ASSERT_TRUE(Items().GetItems().empty());
  // Only index 1 is flagged as changed; the marks on 0 and 2 went in without it. This gives three
  // situations: an untouched page, a written page and a page with a header artifact.
  PageAt(*document, 1).SetModified(true);
  Core::SaveContext context;
  ASSERT_EQ(document->Save(folder_.Path() / "saved.pdf", false, context), Core::Document::kSaved)
      << document->GetLastSaveError();
  const auto count = [&](int index) {
    Core::Page& page = PageAt(*document, index);
    EXPECT_TRUE(page.IsLoaded()) << index;
    const Core::Page::ContentLock hold(page);
    return hold.GetContent().GetCount();
  };
  // The page was not read again, so the mark that exists only in memory is still there.
  EXPECT_EQ(count(0), counts[0]);
  // The written page holds what it was written with, the mark among it.
  EXPECT_EQ(count(1), counts[1]);
  // Read again from the file, which has no mark.
  EXPECT_EQ(count(2), counts[2] - 1);
}

TEST(ColontitleLikenessTest, ImagesAreAlikeByKindPlaceAndClip) {
  auto box = Box(0, 0, 1, 1);
  auto moved = Box(0, 0, 1, 1);
  moved->EditParams().matrix = Math::Matrix(1, 0, 0, 1, 1.0f, 0);
  auto nudged = Box(0, 0, 1, 1);
  // A shift of 0.005 is within the tolerance for the place, while the shift by a whole unit above
  // is not.
  nudged->EditParams().matrix = Math::Matrix(1, 0, 0, 1, 0.005f, 0);
  auto otherPath = Box(5, 5, 9, 9);
  EXPECT_FALSE(Core::ImagesAlike(*box, *moved));
  EXPECT_TRUE(Core::ImagesAlike(*box, *nudged));
  // Path data is not compared.
  EXPECT_TRUE(Core::ImagesAlike(*box, *otherPath));
  Core::TextObject text;
  // A text object is not an image, so it is not alike even when compared with itself.
  EXPECT_FALSE(Core::ImagesAlike(text, text));
  // A missing clip list and an empty one.
  Core::CClipping empty;
  EXPECT_TRUE(Core::ClipsAlike(nullptr, &empty));
}

TEST(ColontitleLikenessTest, TextObjectsPairTheirPhrasesInAnyOrder) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "text.pdf", ::ColontitleTest::PagesPdf(1));
  const auto document = ::ColontitleTest::Open(folder.Path() / "text.pdf");
  // Each call parses its content anew, so the objects compared never share phrases and likeness
  // has to come from the phrases' contents.
  const auto textOf = [&](const std::string& content) {
    auto text = std::make_unique<Core::TextObject>();
    for (auto& phrase : ::ColontitleTest::Phrases(*document, content)) text->AddPhrase(std::move(phrase));
    return text;
  };
  const std::string a = "BT /F1 10 Tf 10 10 Td (Alpha) Tj ET ";
  const std::string b = "BT /F1 10 Tf 10 30 Td (Beta) Tj ET ";
  const std::string c = "BT /F1 10 Tf 10 50 Td (Gamma) Tj ET ";
  EXPECT_TRUE(Core::TextObjectsAlike(*textOf(a + b), *textOf(b + a)));
  // The extra phrase is tried on either side, because pairing only the left object's phrases would
  // accept a + b against a + b + c.
  EXPECT_FALSE(Core::TextObjectsAlike(*textOf(a + b), *textOf(a + b + c)));
  EXPECT_FALSE(Core::TextObjectsAlike(*textOf(a + b + c), *textOf(a + b)));
  // Size 10 under a matrix of 1.2 shows as size 12.
  const auto scaled = ::ColontitleTest::Phrases(*document, "BT /F1 10 Tf 1.2 0 0 1.2 10 10 Tm (Word) Tj ET");
  const auto plain = ::ColontitleTest::Phrases(*document, "BT /F1 12 Tf 10 10 Td (Word) Tj ET");
  EXPECT_TRUE(Core::PhraseStylesAlike(*scaled[0], *plain[0]));
  // One colour byte apart.
  const auto black = ::ColontitleTest::Phrases(*document, "BT 0 0 0 rg /F1 12 Tf 10 10 Td (Word) Tj ET");
  const auto nearBlack = ::ColontitleTest::Phrases(*document, "BT 0 0 0.01 rg /F1 12 Tf 10 10 Td (Word) Tj ET");
  EXPECT_FALSE(Core::PhraseStylesAlike(*black[0], *nearBlack[0]));
  // One point lower is another place.
  const auto lower = ::ColontitleTest::Phrases(*document, "BT /F1 12 Tf 10 9 Td (Word) Tj ET");
  // The plain phrase sets no colour and the other sets 0 0 0 explicitly. Black is the initial fill
  // colour in PDF, so the two are alike. This also makes the place the only difference in the
  // check that follows.
  EXPECT_TRUE(Core::PhrasesAlike(*plain[0], *black[0]));
  EXPECT_FALSE(Core::PhrasesAlike(*plain[0], *lower[0]));
}

TEST(PageBackgroundTest, OnlyPaginationBackgroundsCountAndReplacingKeepsTheRestInOrder) {
  const std::string background = "/Artifact <</Type /Pagination /Subtype /Background>> BDC 0 0 1 1 re f EMC\n";
  const std::string header = "/Artifact <</Type /Pagination /Subtype /Header>> BDC 0 0 1 1 re f EMC\n";
  const std::string untyped = "/Artifact <</Subtype /Background>> BDC 0 0 1 1 re f EMC\n";
  KeloTest::ScratchFolder folder;
  // Content: text, then background, header, untyped, background.
  KeloTest::WriteFile(folder.Path() / "bg.pdf",
                      ::ColontitleTest::PagesPdf(1, [&](int) { return background + header + untyped + background; }));
  const auto document = ::ColontitleTest::Open(folder.Path() / "bg.pdf");
  Core::Page& page = PageAt(*document, 0).EnsureLoaded();
  EXPECT_TRUE(page.HasBackground());
  // The text is element 0, so the artifacts are elements 1 to 4: background, header, untyped,
  // background.
  EXPECT_EQ(page.FindLastBackgroundArtifact(), 4);
  // The index is both the start of the search and its result. From 2 the search passes the header
  // at 2 and the artifact without /Type at 3 and stops at 4.
  std::size_t index = 2;
  ASSERT_NE(page.FindNextBackgroundArtifact(index), nullptr);
  EXPECT_EQ(index, 4u);
  auto action = page.CreateBackgroundAction(0x00FF00u);
  // Two steps take out the old backgrounds and one puts in the new one, so five elements become 5
  // - 2 + 1 = 4.
  EXPECT_EQ(action->GetStepCount(), 3u);
  action->Apply(document.get());
  {
    Core::Page::ContentLock hold(page);
    const Core::PageElementSequence& content = hold.GetContent();
    ASSERT_EQ(content.GetCount(), 4u);
    EXPECT_TRUE(Core::IsPaginationArtifact(*content.GetChild(0), Core::kBackgroundSubtype));
    EXPECT_EQ(content.GetChild(1)->GetKind(), Core::EPEK_TextObject);
    EXPECT_TRUE(Core::IsPaginationArtifact(*content.GetChild(2), Core::kHeaderSubtype));
    // The artifact keeps its place at the end: its subtype is Background, but without the
    // Pagination type it is not replaced.
    EXPECT_FALSE(Core::IsPaginationArtifact(*content.GetChild(3), Core::kBackgroundSubtype));
    std::vector<Core::PageElement*> images;
    Core::CollectImageElements(content, images);
    EXPECT_EQ(images.size(), 1u);
  }
  EXPECT_FALSE(page.IsContentEmpty());
  action->Revert(document.get());
  // Index 4 again means that the new background is gone and both old ones are back in their
  // places.
  EXPECT_EQ(page.FindLastBackgroundArtifact(), 4);
}

TEST(PageBackgroundTest, APageWithoutContentIsEmptyLoadedOrNot) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(
      folder.Path() / "blank.pdf",
      KeloTest::BuildPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                          "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R /Contents 5 0 R >>",
                          "<< /Length 0 >>\nstream\n\nendstream"}));
  const auto document = ::ColontitleTest::Open(folder.Path() / "blank.pdf");
  for (int index : {0, 1}) {
    // Asked before Load and once more after it, so the answer must be the same whether or not the
    // page's content is in memory.
    EXPECT_TRUE(PageAt(*document, index).IsContentEmpty()) << index;
    PageAt(*document, index).Load();
    EXPECT_TRUE(PageAt(*document, index).IsContentEmpty()) << index;
  }
}

}  // namespace
}  // namespace colontitle_test
