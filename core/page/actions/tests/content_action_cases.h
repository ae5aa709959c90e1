/*
 * Supplies a table of named builders that tests run against a freshly opened document. A builder
 * looks up its elements in that document by their top-level index and returns an action that has
 * not been applied yet. The small helpers make clip objects and set matrices for the builders. The
 * actions refer to elements of the document they were built on, so that document must stay open as
 * long as they are used.
 */
#pragma once
// One action of each content kind, built on the page of content_page.h, each changing what a
// save writes of the page.

#include <functional>
#include <memory>
#include <vector>

#include "core/content/elements/clipping.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/text/text_object.h"
#include "core/page/actions/change_resolution_action.h"
#include "core/page/actions/clipping_action.h"
#include "core/page/actions/clipping_object_replace_action.h"
#include "core/page/actions/clipping_replace_action.h"
#include "core/page/actions/crop_action.h"
#include "core/page/actions/image_action.h"
#include "core/page/actions/matrix_clipping_action.h"
#include "core/page/actions/page_element_action.h"
#include "core/page/actions/page_layout_action.h"
#include "core/page/actions/phrase_action.h"
#include "core/page/actions/tests/content_page.h"

namespace ContentPage {

using namespace Core;
using Builder = std::function<std::unique_ptr<RollableAction>(Document&)>;

// The first clip object of an element's clipping.
inline std::shared_ptr<CClip_Object> FirstClip(Document& document, std::size_t index) {
  // The element must have a clipping with at least one clip object, since the pointer is followed
  // unchecked. The result is the object the element itself holds, not a copy.
  return ElementOf<GraphicsObject>(document, index).GetParams().clipping->GetClip(0);
}

// Makes a new clip object on each call, so the result is never one that an element already holds,
// even with equal numbers.
inline std::shared_ptr<CClip_Object> RectangleClip(float x, float y, float width, float height) {
  auto path = std::make_shared<VectorImage>(GraphicsStateParams());
  path->AppendRectangle(x, y, width, height);
  path->SetClip(true, false);
  return std::make_shared<CVector_Clip_Object>(std::move(path));
}

// Takes the concrete action type so that SetMatrices can be called before the pointer is turned
// into one to the base class.
template <class Action>
std::unique_ptr<RollableAction> WithMatrices(std::unique_ptr<Action> action, const Math::Matrix& oldMatrix,
                                             const Math::Matrix& newMatrix) {
  action->SetMatrices(oldMatrix, newMatrix);
  return action;
}

// The name goes into the test's trace, so a failure inside a loop over the table tells which
// action it belongs to.
struct Case {
  const char* name;
  Builder build;
};

// The table is built once and holds functions instead of finished actions, because an action is
// bound to one document while the table serves many.
inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"an element taken out of the page", [](Document&) { return std::make_unique<PageElementAction>(0, kSquare); }},
      {"a moved copy of an element put into the page",
       [](Document& d) {
         // A clone is inserted so that the square stays in the page. The matrix shifts the copy by
         // 100 to the right and 100 down, and index kText puts it between the square and the text
         // in painting order.
         std::unique_ptr<VectorImage> copy = ElementOf<VectorImage>(d, kSquare).Clone();
         copy->Transform(Math::Matrix(1, 0, 0, 1, 100, -100));
         return std::make_unique<PageElementAction>(0, kText, std::move(copy));
       }},
      {"an image taken out of the page's top level",
       [](Document& d) {
         Page& page = PageOf(d);
         // The lock covers the reading of the content while the action is built, and ends on
         // return, before the caller applies anything.
         Page::ContentLock lock(page);
         return std::make_unique<ImageAction>(0, lock.GetContent(), *lock.GetContent().GetChild(kPicture), page);
       }},
      {"an image put into a marked-content group",
       [](Document& d) {
         Page& page = PageOf(d);
         auto& group = ElementOf<PageElementSequence>(d, kArtifact);
         GraphicsStateParams params;
         // Maps the unit square to 172..197 in both directions. The new image shares the picture's
         // XObject, so just the placement is new.
         params.matrix = Math::Matrix(25, 0, 0, 25, 172, 172);
         auto image = std::make_unique<RasterImage>("Im0", ElementOf<RasterImage>(d, kPicture).GetXObject(), params);
         return std::make_unique<ImageAction>(0, group, std::move(image), page);
       }},
      {"a phrase taken out of its text object",
       [](Document& d) {
         auto action = std::make_unique<PhraseAction>(ElementOf<TextObject>(d, kText), 0);
         // The action starts with page -1, under which it would work without the content lock and
         // without refreshing the page.
         action->SetPage(0);
         return action;
       }},
      {"an element brought to the front",
       [](Document& d) {
         // The null container stands for the page's top level, and kSquare serves both to find the
         // element and as the index undo puts it back at.
         return std::make_unique<PageLayoutAction>(1, 0, ElementOf(d, kSquare), nullptr, kSquare, false);
       }},
      {"an element sent to the back",
       [](Document& d) {
         Page::ContentLock lock(PageOf(d));
         // Names the top-level sequence outright instead of passing null, so both ways of giving
         // the container are used in this table.
         return std::make_unique<PageLayoutAction>(0, 0, ElementOf(d, kClipped), &lock.GetContent(), kClipped, false);
       }},
      {"an image given a new matrix",
       [](Document& d) {
         auto& image = ElementOf<GraphicsObject>(d, kPicture);
         // The old matrix is read from the image as it stands, so that undo leads back to exactly
         // the state before. The new one makes it 30 wide and 90 high with its corner at (150,
         // 60).
         return WithMatrices(std::make_unique<MatrixObjectAction>(image, 0), image.GetParams().matrix,
                             Math::Matrix(30, 0, 0, 90, 150, 60));
       }},
      {"a clipped inline image given a new matrix",
       [](Document& d) {
         auto& image = ElementOf<GraphicsObject>(d, kInline);
         // A quarter turn: (x, y) goes to (170 - 40y, 40x + 10), so the unit square covers
         // 130..170 across and 10..50 up. The rectangle, given as left, top, right, bottom, is the
         // whole unit square.
         return WithMatrices(std::make_unique<MatrixClippingAction>(image, 0, Math::Rectangle(0.f, 1.f, 1.f, 0.f)),
                             image.GetParams().matrix, Math::Matrix(0, 40, -40, 0, 170, 10));
       }},
      {"a clip object added to an element",
       [](Document& d) {
         // The two rectangles are the same area in different forms. RectangleClip takes corner and
         // size, 30, 130, 20, 20, while Math::Rectangle takes the edges: left 30, top 150, right
         // 50, bottom 130.
         return std::make_unique<ClippingAction>(1, ElementOf(d, kSquare), RectangleClip(30, 130, 20, 20), 0,
                                                 Math::Rectangle(30.f, 150.f, 50.f, 130.f));
       }},
      {"the only clip object taken out of an element",
       [](Document& d) {
         // The element's own clip object must be passed: one it does not hold would leave its
         // clipping as it is.
         return std::make_unique<ClippingAction>(0, ElementOf(d, kClipped), FirstClip(d, kClipped), 0,
                                                 Math::Rectangle(10.f, 70.f, 70.f, 40.f));
       }},
      {"a text object given another element's clipping",
       [](Document& d) {
         // Passes on the very list that the clipped element holds, so the action must not alter
         // that list in place.
         return std::make_unique<ClippingReplaceAction>(ElementOf(d, kText),
                                                        ElementOf<GraphicsObject>(d, kClipped).GetParams().clipping, 0);
       }},
      {"a clip object replaced by another",
       [](Document& d) {
         return std::make_unique<ClippingObjectReplaceAction>(ElementOf(d, kClipped), FirstClip(d, kClipped),
                                                              RectangleClip(40, 30, 50, 50), 0);
       }},
      {"an image XObject with a soft mask cropped",
       [](Document& d) {
         // The crop rectangle is in fractions of the image, measured from its top. On a picture of
         // 60 by 60 at (110, 110), left 0.25 gives x = 110 + 15 = 125 and width 45, and the upper
         // half gives height 30 from y = 140. The matrix has to agree with the rectangle, or the
         // kept part would shift or stretch.
         return std::make_unique<CropAction>(0, 0, Math::Rectangle(0.25f, 0.f, 1.f, 0.5f),
                                             Math::Matrix(45, 0, 0, 30, 125, 140),
                                             ElementOf<GraphicsObject>(d, kPicture));
       }},
      {"an inline image cropped",
       [](Document& d) {
         // Keeps the left half at full height, hence a matrix 20 wide and 40 high.
         return std::make_unique<CropAction>(0, 0, Math::Rectangle(0.f, 0.f, 0.5f, 1.f),
                                             Math::Matrix(20, 0, 0, 40, 120, 40),
                                             ElementOf<GraphicsObject>(d, kInline));
       }},
      {"an image XObject with a soft mask resampled",
       [](Document& d) {
         auto& image = ElementOf<RasterImage>(d, kPicture);
         // Half of the resolution the image reports, so the case asks for fewer pixels whatever
         // that value is. The cast result is not checked: the picture has to be backed by an
         // XObjectImage.
         const float resolution =
             std::dynamic_pointer_cast<XObjectImage>(image.GetXObject())->GetImage()->GetResolutionX() / 2;
         return std::make_unique<ChangeResolutionAction>(0, 0, resolution, resolution, image);
       }},
      {"an inline image resampled",
       [](Document& d) {
         auto& image = ElementOf<InlineImage>(d, kInline);
         // An inline image is asked for its image directly, with no XObject in between.
         const float resolution = image.GetImage()->GetResolutionX() / 2;
         return std::make_unique<ChangeResolutionAction>(0, 0, resolution, resolution, image);
       }},
  };
  return cases;
}

}  // namespace ContentPage
