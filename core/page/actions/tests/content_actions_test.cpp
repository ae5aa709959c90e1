// The content actions on a page of one element of each kind: each action done, undone and done
// again gives the page the state a save writes after the first do, and undo gives back the state
// before it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/page/actions/matrix_crop_action.h"
#include "core/page/actions/tests/content_action_cases.h"
#include "core/page/page/page_lock_order.h"
#include "testing/scratch_folder.h"
#include "testing/whole_file.h"

namespace Core {
namespace content_actions_test {
namespace {

using ContentPage::ElementOf;
using ContentPage::FirstClip;
using ContentPage::RectangleClip;

// Writes the same one-page file for each test into a scratch folder that lives as long as the
// fixture.
class ContentActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PageLockOrder::SetEnabled(true);
    path_ = scratch_.Path() / "content.pdf";
    KeloTest::WriteFile(path_, ContentPage::Bytes());
  }

  // Each call loads the file anew, so changes made in one case cannot carry over into the next.
  std::unique_ptr<KeloTest::OpenDocument> Open() const { return ContentPage::Open(path_); }

  KeloTest::ScratchFolder scratch_;
  std::filesystem::path path_;
};

TEST_F(ContentActionsTest, EachActionUndoesToTheStateBeforeAndRedoesToTheStateAfter) {
  for (const ContentPage::Case& c : ContentPage::Cases()) {
    SCOPED_TRACE(c.name);
    auto document = Open();
    // Taken before the action is built, so a change made by merely building it would show up after
    // the undo.
    const std::string before = ContentPage::State(*document);
    std::unique_ptr<RollableAction> action = c.build(*document);
    action->Apply(document.get());
    const std::string after = ContentPage::State(*document);
    // Without this, an action that does nothing would pass the comparisons below.
    EXPECT_NE(after, before);
    EXPECT_TRUE(ContentPage::PageOf(*document).IsModified());
    // The second round undoes a redo. An action that hands over its element or image correctly
    // just once would pass the first round and fail here.
    for (int round = 0; round < 2; ++round) {
      action->Revert(document.get());
      EXPECT_EQ(ContentPage::State(*document), before);
      action->Apply(document.get());
      EXPECT_EQ(ContentPage::State(*document), after);
    }
  }
}

TEST_F(ContentActionsTest, AnActionWhosePageIsNotInTheListChangesNothing) {
  for (const ContentPage::Case& c : ContentPage::Cases()) {
    SCOPED_TRACE(c.name);
    auto document = Open();
    const std::string before = ContentPage::State(*document);
    std::unique_ptr<RollableAction> action = c.build(*document);
    // Replaces the page that the builder set. It must lie past the end and not be negative,
    // because a phrase action with a negative page does its work without a lock.
    action->SetPage(1);
    action->Apply(document.get());
    EXPECT_EQ(ContentPage::State(*document), before);
    // Undo runs here although nothing was applied, so it must also cope with an action that holds
    // nothing yet.
    action->Revert(document.get());
    EXPECT_EQ(ContentPage::State(*document), before);
  }
}

// The top-level kinds in painting order, one letter each: A artifact group, S square, T text,
// P picture, I inline image, C clipped band.
std::string Order(Document& document) {
  // Held for the whole walk, so the count and the children belong to one state of the content.
  Page::ContentLock lock(ContentPage::PageOf(document));
  std::string order;
  for (std::size_t i = 0; i < lock.GetContent().GetCount(); ++i) {
    const PageElement* element = lock.GetContent().GetChild(i);
    switch (element->GetKind()) {
      case EPEK_BMC: order += 'A'; break;
      case EPEK_TextObject: order += 'T'; break;
      case EPEK_RasterImage: order += 'P'; break;
      case EPEK_InlineImage: order += 'I'; break;
      // The square and the band both end up here and are told apart by the clipping alone: a
      // square given a clip would read as C. The cast relies on no other kinds standing at the top
      // level.
      default: order += static_cast<const GraphicsObject*>(element)->GetParams().clipping ? 'C' : 'S'; break;
    }
  }
  return order;
}

TEST_F(ContentActionsTest, StackingGoesToTheFrontOrRightBehindTheBackgroundArtifactsAndUndoRestoresTheOrder) {
  using namespace ContentPage;
  struct Stacking {
    int mode;
    Element element;
    bool oneLater;
    const char* applied;
  };
  // The start is ASTPIC, with indexes 0 to 5. Sending C back stops at 1, right after A, and with
  // oneLater at 2. The second and last rows ask for a place the element already has, so the order
  // must stay as it is.
  const Stacking table[] = {
      {1, kSquare, false, "ATPICS"}, {1, kClipped, false, "ASTPIC"}, {0, kClipped, false, "ACSTPI"},
      {0, kClipped, true, "ASCTPI"}, {0, kSquare, false, "ASTPIC"},
  };
  for (const Stacking& row : table) {
    SCOPED_TRACE(row.applied);
    auto document = Open();
    // row.element is passed twice, since an enumerator is also the element's top-level index; the
    // null container makes undo use the top level.
    PageLayoutAction action(row.mode, 0, ElementOf(*document, row.element), nullptr, row.element, row.oneLater);
    action.Apply(document.get());
    EXPECT_EQ(Order(*document), row.applied);
    action.Revert(document.get());
    EXPECT_EQ(Order(*document), "ASTPIC");
  }

  // An element of a marked-content group leaves the group for the front; undo puts it back in.
  auto document = Open();
  auto& group = ElementOf<PageElementSequence>(*document, kArtifact);
  PageElement& band = *group.GetChild(0);
  // Here the container is the group, so undo has to take the band from the top level and insert it
  // into another sequence, at index 0.
  PageLayoutAction front(1, 0, band, &group, 0, false);
  front.Apply(document.get());
  // The emptied group stays in the page. It still takes up index 0, and undo needs it as the place
  // to return to.
  EXPECT_EQ(group.GetCount(), 0u);
  // The six original elements keep indexes 0 to 5, so the band arrives at 6, which is kElements.
  EXPECT_EQ(&ElementOf(*document, kElements), &band);
  front.Revert(document.get());
  EXPECT_EQ(Order(*document), "ASTPIC");
  ASSERT_EQ(group.GetCount(), 1u);
  // Compares addresses: undo must return the same object and not an equal copy, since other
  // actions may refer to it.
  EXPECT_EQ(group.GetChild(0), &band);
}

TEST_F(ContentActionsTest, RemovingWhereTheContentNoLongerHasTheElementRaisesAndChangesNothing) {
  using namespace ContentPage;
  auto document = Open();
  const std::string before = State(*document);
  // kElements is one past the last index, the smallest one that must be refused.
  PageElementAction pastTheEnd(0, kElements);
  EXPECT_THROW(pastTheEnd.Apply(document.get()), std::out_of_range);
  PhraseAction noPhrase(ElementOf<TextObject>(*document, kText), 2);
  // With the page set, the exception passes through the content lock; the steps below can lock the
  // page again only if it was released.
  noPhrase.SetPage(0);
  EXPECT_THROW(noPhrase.Apply(document.get()), std::out_of_range);
  // An image that has moved since the action was built.
  Page& page = PageOf(*document);
  std::unique_ptr<ImageAction> image;
  {
    // The block ends the lock before earlier.Apply takes its own.
    Page::ContentLock lock(page);
    image = std::make_unique<ImageAction>(0, lock.GetContent(), *lock.GetContent().GetChild(kPicture), page);
  }
  PageElementAction earlier(0, kSquare);
  // Taking out the square moves the picture from index 3 to 2, so the place the image action noted
  // now holds another element. It must raise instead of taking out the wrong one.
  earlier.Apply(document.get());
  EXPECT_THROW(image->Apply(document.get()), std::out_of_range);
  // Putting the square back restores the order, so the comparison shows that none of the three
  // refused actions left a trace.
  earlier.Revert(document.get());
  EXPECT_EQ(State(*document), before);
}

TEST_F(ContentActionsTest, TakingOutTheOnlyClipLeavesNoClippingAndUndoGivesBackThatClip) {
  using namespace ContentPage;
  auto document = Open();
  auto& band = ElementOf<GraphicsObject>(*document, kClipped);
  const std::shared_ptr<CClip_Object> clip = FirstClip(*document, kClipped);
  // Keeps the old list alive and within reach after the element has let go of it.
  const std::shared_ptr<CClipping> original = band.GetParams().clipping;
  ClippingAction action(0, band, clip, 0, Math::Rectangle(10.f, 70.f, 70.f, 40.f));
  action.Apply(document.get());
  // The last clip taken out must leave a null clipping, not an empty list.
  EXPECT_EQ(band.GetParams().clipping, nullptr);
  EXPECT_EQ(original->GetCount(), 1u) << "a list others may hold is never changed";
  action.Revert(document.get());
  ASSERT_NE(band.GetParams().clipping, nullptr);
  ASSERT_EQ(band.GetParams().clipping->GetCount(), 1u);
  // The list may be a new one, but the clip object in it has to be the one taken out.
  EXPECT_EQ(band.GetParams().clipping->GetClip(0), clip);

  // A clip object the element does not hold: nothing to take out.
  ClippingAction stranger(0, band, RectangleClip(0, 0, 5, 5), 0, Math::Rectangle());
  // The list's address is compared after the action, so even replacing it with an equal copy would
  // fail.
  const std::shared_ptr<CClipping> list = band.GetParams().clipping;
  stranger.Apply(document.get());
  EXPECT_EQ(band.GetParams().clipping, list);
}

TEST_F(ContentActionsTest, CropAndResolutionMakeTheirImagesOnceAndRedoReusesThem) {
  using namespace ContentPage;
  auto document = Open();
  auto& picture = ElementOf<RasterImage>(*document, kPicture);
  auto xobject = std::dynamic_pointer_cast<XObjectImage>(picture.GetXObject());
  auto mask = std::dynamic_pointer_cast<XObjectImage>(xobject->GetSoftMask());
  const std::shared_ptr<Image> former = xobject->GetImage();
  const std::shared_ptr<Image> formerMask = mask->GetImage();

  // Keeps 0.75 of the width and 0.5 of the height: an image of 8 by 8 pixels gives 6 by 4, the
  // size expected below.
  CropAction crop(0, 0, Math::Rectangle(0.25f, 0.f, 1.f, 0.5f), Math::Matrix(45, 0, 0, 30, 125, 140), picture);
  crop.Apply(document.get());
  const std::shared_ptr<Image> cropped = crop.GetCroppedImage();
  ASSERT_NE(cropped, nullptr);
  EXPECT_EQ(cropped->GetWidth(), 6);
  EXPECT_EQ(cropped->GetHeight(), 4);
  // The soft mask has to be cropped along with the image, or it would no longer cover the same
  // part.
  EXPECT_EQ(mask->GetImage(), crop.GetCroppedMask());
  crop.Revert(document.get());
  EXPECT_EQ(xobject->GetImage(), former);
  EXPECT_EQ(mask->GetImage(), formerMask);
  crop.Apply(document.get());
  // The same pointer as after the first apply shows that redo did not compute the image again.
  EXPECT_EQ(crop.GetCroppedImage(), cropped);
  EXPECT_EQ(xobject->GetImage(), cropped);
  // Puts the former images back, because the resolution action below is expected to start from
  // them and return to them.
  crop.Revert(document.get());

  // Both resolutions are set to a known value, so that asking for 36 halves the pixels: 8 x 36 /
  // 72 = 4.
  former->SetResolution(72, 72);
  formerMask->SetResolution(72, 72);
  ChangeResolutionAction resample(0, 0, 36, 36, picture);
  resample.Apply(document.get());
  const std::shared_ptr<Image> resampled = resample.GetResampledImage();
  ASSERT_NE(resampled, nullptr);
  EXPECT_EQ(resampled->GetWidth(), 4);
  EXPECT_EQ(resample.GetResampledMask()->GetWidth(), 4);
  resample.Revert(document.get());
  EXPECT_EQ(xobject->GetImage(), former);
  resample.Apply(document.get());
  EXPECT_EQ(xobject->GetImage(), resampled);
  EXPECT_EQ(mask->GetImage(), resample.GetResampledMask());
}

TEST_F(ContentActionsTest, CropsClipToTheMatrixGivenAndAnImageCropTakesTheClipAway) {
  using namespace ContentPage;
  auto document = Open();
  auto& picture = ElementOf<GraphicsObject>(*document, kPicture);
  const Math::Matrix placed = picture.GetParams().matrix;
  // A square of 30 by 30 at (120, 120), inside the picture's 60 by 60 at (110, 110).
  const Math::Matrix part(30, 0, 0, 30, 120, 120);
  MatrixCropAction clip(picture, 0);
  clip.SetMatrices(placed, part);
  clip.Apply(document.get());
  EXPECT_NE(picture.GetElementClip(), nullptr);
  // This crop only lays a clip over the image: the clip gets the new matrix while the image keeps
  // its own.
  EXPECT_EQ(picture.GetElementClipMatrix(), part);
  EXPECT_EQ(picture.GetParams().matrix, placed);
  clip.Revert(document.get());
  // Undo gives the clip the old matrix, which spans the whole picture.
  EXPECT_EQ(picture.GetElementClipMatrix(), placed);

  CropAction crop(0, 0, Math::Rectangle(0.f, 0.f, 0.5f, 0.5f), part, picture);
  crop.Apply(document.get());
  // An image crop replaces the pixels and places them by the new matrix, so the earlier clip has
  // to go.
  EXPECT_EQ(picture.GetElementClip(), nullptr);
  EXPECT_EQ(picture.GetParams().matrix, part);
  // Puts a clip on again, so that the undo below has one to take away; otherwise the null check
  // after it would prove nothing.
  clip.Apply(document.get());
  crop.Revert(document.get());
  EXPECT_EQ(picture.GetElementClip(), nullptr);
  EXPECT_EQ(picture.GetParams().matrix, placed);
}

TEST_F(ContentActionsTest, LocationsShowWhereTheChangeIs) {
  using namespace ContentPage;
  auto document = Open();
  auto& picture = ElementOf<GraphicsObject>(*document, kPicture);  // 60 x 60 at (110, 110)
  auto& square = ElementOf(*document, kSquare);
  auto& text = ElementOf(*document, kText);
  // Writes a location as page and whole coordinates, "0 140,140", or with a dash when it has no
  // point. The casts cut off fractions.
  auto at = [](const ActionLocation& location) {
    return std::to_string(location.page) + " " +
           (location.HasPoint() ? std::to_string(static_cast<int>(location.point.x)) + "," +
                                      std::to_string(static_cast<int>(location.point.y))
                                : std::string("-"));
  };
  Page& page = PageOf(*document);
  std::unique_ptr<ImageAction> image;
  {
    Page::ContentLock lock(page);
    image = std::make_unique<ImageAction>(0, lock.GetContent(), picture, page);
  }
  MatrixObjectAction moved(picture, 0);
  // The middle goes from 110 + 30 = 140 to 20 / 2 = 10 on both axes, so undo and redo must answer
  // different points.
  moved.SetMatrices(picture.GetParams().matrix, Math::Matrix(20, 0, 0, 20, 0, 0));
  // The rectangle's centre is (0.25, 0.25) in the unit square. Under the old matrix that is 110 +
  // 60 x 0.25 = 125, under the new one 20 x 0.25 = 5.
  MatrixClippingAction clipped(picture, 0, Math::Rectangle(0.f, 0.5f, 0.5f, 0.f));
  clipped.SetMatrices(picture.GetParams().matrix, Math::Matrix(20, 0, 0, 20, 0, 0));
  // The location follows the rectangle and not the clip object: its middle is (10 + 50) / 2 = 30
  // and (30 + 10) / 2 = 20.
  ClippingAction clip(1, square, RectangleClip(0, 0, 1, 1), 0, Math::Rectangle(10.f, 30.f, 50.f, 10.f));
  PageLayoutAction front(1, 0, picture, nullptr, kPicture, false);
  PageLayoutAction textFront(1, 0, text, nullptr, kText, false);
  // The new matrix is left as the identity, whose centre would print as 0,0. The expected 140,140
  // in both directions is therefore the picture's own middle.
  CropAction crop(0, 0, Math::Rectangle(0.f, 0.f, 1.f, 1.f), Math::Matrix(), picture);
  // No page is set here, so the phrase action answers -1 and no point.
  PhraseAction phrase(static_cast<TextObject&>(text), 0);

  // None of these actions is applied, so the picture keeps its place and the rows do not depend on
  // their order.
  const struct {
    const RollableAction& action;
    const char* revert;
    const char* apply;
  } table[] = {
      {*image, "0 140,140", "0 140,140"}, {moved, "0 140,140", "0 10,10"},   {clipped, "0 125,125", "0 5,5"},
      {clip, "0 30,20", "0 30,20"},       {front, "0 140,140", "0 140,140"}, {textFront, "0 -", "0 -"},
      {crop, "0 140,140", "0 140,140"},   {phrase, "-1 -", "-1 -"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(at(row.action.GetRevertLocation()), row.revert) << row.apply;
    EXPECT_EQ(at(row.action.GetApplyLocation()), row.apply) << row.revert;
  }
}

}  // namespace
}  // namespace content_actions_test
}  // namespace Core
