#pragma once
// Cuts a tree of page elements down to a crop rectangle: elements wholly inside stay, elements
// wholly outside are deleted, elements crossing the edge are trimmed where their kind allows it
// (text objects lose the glyphs outside, images are cut to their visible part, form XObjects are
// cropped inside). Paths, inline images and shadings that cross are kept whole for the crop box to
// hide. A sequence left empty is deleted by the sequence that holds it.
//
// In collecting mode form uses are not changed during the walk: each is listed, with the form
// uses inside it, for the crop job to crop once every page was walked (a form drawn by more than
// one use must stay whole). In-place mode crops a form's own content at once.

#include <vector>

#include "common/math/rectangle.h"
#include "core/content/elements/editable_page_element_visitor.h"

namespace Core {

struct CroppedFormEntry;
struct CroppedImageUse;
class CPhrase;
class GraphicsObject;
class PageElement;

class PageElementCropper : public EditablePageElementVisitor {
 public:
  // `cropRect` in the coordinates of the elements visited (y up). With `imageUses` the image
  // uses kept are listed there and cut later; without, a crossing image is cut at once.
  PageElementCropper(const Math::Rectangle& cropRect, std::vector<CroppedFormEntry>& formEntries, bool inPlaceForms,
                     std::vector<CroppedImageUse>* imageUses = nullptr);

  void VisitShadingImage(ShadingImage& element) override;
  void VisitRasterImage(RasterImage& element) override;
  void VisitInlineImage(InlineImage& element) override;
  void VisitVectorImage(VectorImage& element) override;
  void VisitTextObject(TextObject& element) override;
  // Deletes the children that ask for it; an empty sequence asks its holder to delete it.
  void VisitSequence(PageElementSequence& sequence) override;

  // The use's image cut to the part inside `rect` (in the use's coordinates) and drawn where that
  // part was; its mask is cut with it.
  static void CropImage(RasterImage& use, const Math::Rectangle& rect);

  // Set after a visit when the element visited should be deleted by its holder.
  bool IsRemoveRequested() const { return removeFlag_; }

 private:
  enum class Place { kInside, kCrossing, kOutside };
  Place Locate(const Math::Rectangle& bounds) const;
  // Kept unless wholly outside; a line without width or height still meets the rectangle.
  void TestBounds(PageElement& element);
  void TrimPhrases(TextObject& text);
  // Keeps the first run of glyphs that meet the rectangle, where they stood.
  void TrimPhrase(CPhrase& phrase);
  void CropFormInPlace(RasterImage& use);
  void CollectForm(RasterImage& use, bool exclusive);

  bool removeFlag_ = false;
  Math::Rectangle cropRect_;
  bool inPlaceForms_;
  PageElementSequence* currentSequence_ = nullptr;
  std::vector<CroppedFormEntry>& formEntries_;
  std::vector<CroppedImageUse>* imageUses_;
};

}  // namespace Core
