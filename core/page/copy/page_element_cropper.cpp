/*
 * Classifies each element's bounds as inside, crossing or outside the crop rectangle and acts on
 * the answer. Visits report deletion through one shared flag: a visit sets it, and the sequence
 * walk reads it straight after the child returns and removes the child. Crossing text is narrowed
 * from object to phrase to glyph, while images and forms have the rectangle mapped back into their
 * own space first. Depending on the mode, image and form uses are changed at once or only listed
 * for a later cut.
 */
#include "core/page/copy/page_element_cropper.h"

#include <cmath>
#include <memory>

#include "common/math/matrix.h"
#include "common/math/tetragon.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/content/images/core_image.h"
#include "core/content/images/inline_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/images/xobject.h"
#include "core/content/shadings/shading_image.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/page/actions/image_element_images.h"
#include "core/page/copy/cropped_form_entry.h"
#include "core/page/copy/cropped_image_use.h"
#include "core/page/copy/form_collector.h"

namespace Core {

namespace {

// How far a line without width or height is widened so that it can still meet the rectangle.
constexpr float kLineWidening = 0.001f;
// Tolerance when an image part is rounded out to whole samples.
constexpr float kSampleSlack = 0.001f;
constexpr float kPercent = 100.0f;

Math::Rectangle BottomUp(Math::Rectangle rect) {
  rect.Normalize();
  return rect;
}

// The rectangle mapped by the inverse of `matrix`, bottom-up; false for a matrix without one.
bool MapBack(const Math::Matrix& matrix, const Math::Rectangle& rect, Math::Rectangle& mapped) {
  const Math::MatrixElements m = matrix.GetElements();
  // Computed in double because small floats can underflow: 1e-30 times 1e-30 is 0 in float but
  // 1e-60 in double.
  if (!(static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c != 0)) return false;
  Math::Tetragon corners(rect);
  matrix.GetInverse().TransformTetragon(corners);
  // With rotation or skew the bound is larger than the mapped shape, so too much is kept rather
  // than too little.
  mapped = corners.GetBound();
  return true;
}

}  // namespace

// Both lists are held by reference or pointer and must outlive the cropper. With in-place forms,
// formEntries is only handed on to inner croppers and gets no entries.
PageElementCropper::PageElementCropper(const Math::Rectangle& cropRect, std::vector<CroppedFormEntry>& formEntries,
                                       bool inPlaceForms, std::vector<CroppedImageUse>* imageUses)
    : cropRect_(BottomUp(cropRect)), inPlaceForms_(inPlaceForms), formEntries_(formEntries), imageUses_(imageUses) {}

PageElementCropper::Place PageElementCropper::Locate(const Math::Rectangle& bounds) const {
  const Math::Rectangle box = BottomUp(bounds);
  if (cropRect_.Contains(box)) return Place::kInside;
  // Intersect narrows the rectangle it is called on, so it works on a copy.
  Math::Rectangle common = cropRect_;
  return common.Intersect(box) ? Place::kCrossing : Place::kOutside;
}

void PageElementCropper::VisitSequence(PageElementSequence& sequence) {
  PageElementSequence* const outer = currentSequence_;
  currentSequence_ = &sequence;
  for (std::size_t index = 0; index < sequence.GetCount();) {
    PageElement* child = sequence.GetChild(index);
    // Cleared before each child, or the answer of the previous one would delete this one too.
    // After a removal the index stays: with B removed from A, B, C, C moves to index 1 and is
    // visited next.
    removeFlag_ = false;
    child->Accept(*this);
    if (removeFlag_)
      sequence.Remove(child);
    else
      ++index;
  }
  // Set last, since the children's visits overwrote the flag; it is now the answer for the holder
  // of this sequence.
  removeFlag_ = sequence.GetCount() == 0;
  currentSequence_ = outer;
}

void PageElementCropper::TestBounds(PageElement& element) {
  Math::Rectangle bounds = BottomUp(element.GetBoundingRect());
  if (cropRect_.Contains(bounds)) return;
  // A horizontal line at y = 50 has no height and is tested as 49.999 to 50.001. Only this local
  // copy grows, not the element.
  if (bounds.GetWidth() == 0) {
    bounds.left -= kLineWidening;
    bounds.right += kLineWidening;
  }
  if (bounds.GetHeight() == 0) {
    bounds.top += kLineWidening;
    bounds.bottom -= kLineWidening;
  }
  Math::Rectangle common = cropRect_;
  if (!common.Intersect(bounds)) removeFlag_ = true;
}

void PageElementCropper::VisitShadingImage(ShadingImage& element) {
  const Math::Rectangle bounds = element.GetBoundingRect();
  // A shading that paints the whole clip has no bounds of its own.
  if (bounds.GetWidth() == 0 && bounds.GetHeight() == 0) return;
  TestBounds(element);
}

void PageElementCropper::VisitInlineImage(InlineImage& element) { TestBounds(element); }

void PageElementCropper::VisitVectorImage(VectorImage& element) { TestBounds(element); }

void PageElementCropper::VisitRasterImage(RasterImage& element) {
  const std::shared_ptr<XObject> xobject = element.GetXObject();
  const Place place = Locate(element.GetBoundingRect());
  if (place == Place::kOutside) {
    removeFlag_ = true;
    return;
  }
  // An element without an XObject gets -1, matches neither branch and is kept as it is.
  const std::int32_t subtype = xobject ? xobject->GetSubtype() : -1;
  // With a list, uses wholly inside are recorded too, marked as not crossing.
  if (subtype == EXOS_Image) {
    if (imageUses_)
      imageUses_->push_back({&element, cropRect_, place == Place::kCrossing});
    else if (place == Place::kCrossing)
      CropImage(element, cropRect_);
  } else if (subtype == EXOS_Form) {
    // In place, a form wholly inside needs no work. In collecting mode it is still listed, with
    // exclusive false.
    if (place == Place::kCrossing && inPlaceForms_)
      CropFormInPlace(element);
    else if (!inPlaceForms_)
      CollectForm(element, place == Place::kCrossing);
  }
}

void PageElementCropper::CollectForm(RasterImage& use, bool exclusive) {
  CroppedFormEntry entry;
  entry.owningSequence = currentSequence_;
  entry.rectangle = cropRect_;
  entry.exclusive = exclusive;
  // Stored before it is filled: the collector holds a reference to the stored entry, and it adds
  // only to that entry's uses, so the vector does not grow meanwhile.
  formEntries_.push_back(std::move(entry));
  // Lists the use itself first, then the form uses inside it.
  FormCollector(formEntries_.back()).Visit(use);
}

void PageElementCropper::CropFormInPlace(RasterImage& use) {
  const auto form = std::dynamic_pointer_cast<XObjectForm>(use.GetXObject());
  if (!form) return;
  const std::shared_ptr<PageElementSequence> content = form->GetContent();
  Math::Rectangle inForm;
  // The product applies the form's matrix first, then the use's, so its inverse leads from the
  // crop rectangle to form space. If the two together only move by (100, 50), a crop of 100..300
  // by 50..150 becomes 0..200 by 0..100.
  if (!content || !MapBack(form->GetMatrix() * use.GetParams().matrix, cropRect_, inForm)) return;
  // A separate cropper keeps this one's rectangle, flag and current sequence untouched. Image uses
  // it lists carry the rectangle in form coordinates.
  PageElementCropper inner(inForm, formEntries_, true, imageUses_);
  inner.VisitSequence(*content);
  if (content->GetCount() == 0) removeFlag_ = true;
  form->DropCache();
  form->MarkChanged();
}

void PageElementCropper::VisitTextObject(TextObject& element) {
  switch (Locate(element.GetBoundingRect())) {
    case Place::kInside: return;
    case Place::kOutside: removeFlag_ = true; return;
    case Place::kCrossing:
      TrimPhrases(element);
      if (element.GetPhrases().empty()) removeFlag_ = true;
      return;
  }
}

void PageElementCropper::TrimPhrases(TextObject& text) {
  // The pointers are copied first because removing and splitting phrases changes the list being
  // read.
  std::vector<CPhrase*> phrases;
  for (const std::unique_ptr<CPhrase>& phrase : text.GetPhrases()) phrases.push_back(phrase.get());
  for (CPhrase* phrase : phrases) {
    switch (Locate(phrase->GetBoundingRect())) {
      case Place::kInside: break;
      case Place::kOutside: text.RemovePhrase(phrase); break;
      case Place::kCrossing: TrimPhrase(*phrase); break;
    }
  }
}

// With ten glyphs of which 3 to 6 meet the rectangle, start is 3 and end is 6. The split at 7
// gives the tail, which is removed; the split at 3 leaves glyphs 0 to 2 in this phrase, which is
// removed as well. The tail has to go first, because both indices count from the start of the
// unsplit phrase.
void PageElementCropper::TrimPhrase(CPhrase& phrase) {
  const std::size_t count = phrase.GetChars().size();
  std::vector<bool> meets(count);
  for (std::size_t index = 0; index < count; ++index)
    meets[index] = Locate(phrase.PlacementToPage(phrase.GetCharRect(index)).GetBound()) != Place::kOutside;
  std::size_t start = 0;
  while (start < count && !meets[start]) ++start;
  // No glyph meets the rectangle: the phrase stays whole for the crop box to hide.
  if (start == count) return;
  std::size_t end = start;
  while (end + 1 < count && meets[end + 1]) ++end;
  TextObject* text = phrase.GetTextObject();
  if (!text) return;
  // Glyphs after a second run inside the rectangle go with the rest of the tail.
  if (end + 1 < count) text->RemovePhrase(phrase.SplitAt(end + 1));
  // The glyphs kept move into a phrase that starts where they stood.
  if (start > 0) {
    phrase.SplitAt(start);
    text->RemovePhrase(&phrase);
  }
}

void PageElementCropper::CropImage(RasterImage& use, const Math::Rectangle& rect) {
  ImageElementImages images(use);
  const std::shared_ptr<Image> image = images.GetImage();
  Math::Rectangle part;
  const Math::Matrix matrix = use.GetParams().matrix;
  // An image is drawn in the unit square, so the mapped rectangle is in fractions of its width and
  // height.
  if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0 || !MapBack(matrix, BottomUp(rect), part)) return;
  if (!part.Intersect(Math::Rectangle(0.0f, 1.0f, 1.0f, 0.0f))) return;
  // Out to whole samples, so that the cut image is drawn exactly where its samples were.
  const auto width = static_cast<float>(image->GetWidth());
  const auto height = static_cast<float>(image->GetHeight());
  // At 100 samples across, a part from 0.253 to 0.701 becomes 0.25 to 0.71. The slack keeps a
  // float error from adding a sample: 25.9995 counts as 26, not 25.
  const float left = std::max(0.0f, std::floor(part.left * width + kSampleSlack) / width);
  const float right = std::min(1.0f, std::ceil(part.right * width - kSampleSlack) / width);
  const float bottom = std::max(0.0f, std::floor(part.bottom * height + kSampleSlack) / height);
  const float top = std::min(1.0f, std::ceil(part.top * height - kSampleSlack) / height);
  if (left <= 0 && right >= 1 && bottom <= 0 && top >= 1) return;
  if (right <= left || top <= bottom) return;
  // Image rows run from the top.
  const Math::Rectangle fractions(left, 1 - top, right, 1 - bottom);
  const std::shared_ptr<Image> mask = images.GetMask();
  // The mask is cut by the same fractions, not by samples, so its size may differ from the
  // image's.
  images.Put(Image::Crop(image, fractions), mask ? Image::Crop(mask, fractions) : nullptr);
  Math::Matrix placed;
  // Scale takes percent. For 0.25 to 0.71 the new unit square is shrunk to 46 percent and then
  // moved by 0.25, so it covers the old part before the use's own matrix applies.
  placed.Scale((right - left) * kPercent, (top - bottom) * kPercent, false);
  placed.Translate(left, bottom, false);
  use.EditParams().matrix = placed * matrix;
}

}  // namespace Core
