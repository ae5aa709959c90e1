// The geometry members of Core::Page: boxes, sizes in every unit and the page-to-device matrix.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

Math::Point Swapped(const Math::Point& size, bool swap) { return swap ? Math::Point(size.y, size.x) : size; }

}  // namespace

// Compares with 0 and not 1 because the remainder keeps the sign: -90 gives -1, which is odd too.
// 180 gives 2 and is even.
bool Page::IsOddRotation(int degrees) { return (degrees / 90) % 2 != 0; }

// An empty crop box falls back to the media box, and an empty media box to the default page size.
// A page without a leaf gets a default-constructed rectangle instead.
Math::Rectangle Page::GetCropBox() const {
  if (!leaf_) return Math::Rectangle();
  if (!leaf_->GetCropBox().IsEmpty()) return leaf_->GetCropBox();
  if (!leaf_->GetMediaBox().IsEmpty()) return leaf_->GetMediaBox();
  return Math::Rectangle(0.0f, PdfPage::kDefaultHeight, PdfPage::kDefaultWidth, 0.0f);
}

int Page::GetRotation() const { return leaf_ ? leaf_->GetRotate() : 0; }

void Page::SetRotation(int degrees) { GetLeaf().SetRotate(degrees); }

float Page::GetUserUnit() const { return leaf_ ? leaf_->GetUserUnit() : 1.0f; }

Math::Point Page::GetSize() const { return GetCropBox().GetSize(); }

Math::Point Page::GetSizeInMillimetres() const {
  // The user unit scales the physical size as it scales the inch and millimetre factors.
  const float factor = 25.4f / 72.0f * GetUserUnit();
  Math::Point size = GetSize();
  size = Math::Point(size.x * factor, size.y * factor);
  Math::Matrix turn;
  turn.Rotate(static_cast<float>(GetRotation()), true);
  turn.TransformSize(size);
  return size;
}

Math::Point Page::GetSizeInCentimetres() const {
  const Math::Point millimetres = GetSizeInMillimetres();
  return Math::Point(millimetres.x * 0.1f, millimetres.y * 0.1f);
}

// The sides are swapped before scaling, so scaleX_ applies to the width as displayed. The scales
// are those MeasureTarget stored.
Math::Point Page::GetRotatedSize() const {
  const Math::Point size = Swapped(GetSize(), IsOddRotation(GetRotation()));
  return Math::Point(size.x * scaleX_.load(), size.y * scaleY_.load());
}

// The inequality acts as an exclusive or: `swap` on a page turned by 90 degrees cancels the turn
// and leaves the sides as they are. The factor is computed here, so the result does not depend on
// MeasureTarget.
Math::Point Page::GetPixelSize(bool swap) const {
  const Math::Point size = Swapped(GetSize(), IsOddRotation(GetRotation()) != swap);
  const float perUnit = GetUserUnit() * kInchesPerUnit * kPixelsPerInch;
  return Math::Point(size.x * perUnit, size.y * perUnit);
}

float Page::GetInchFactor() const { return GetUserUnit() * kInchesPerUnit; }

float Page::GetMillimetreFactor() const { return kMillimetresPerUnit * GetUserUnit(); }

// Scales alone, with no shift by the crop box origin and no rotation.
Math::Point Page::ToInches(int x, int y) const {
  const float factor = GetInchFactor();
  return Math::Point(static_cast<float>(x) * factor, static_cast<float>(y) * factor);
}

Math::Point Page::GetPixelsPerUnit() const {
  const float perUnit = GetUserUnit() * kInchesPerUnit * kPixelsPerInch;
  return Math::Point(perUnit, perUnit);
}

Math::Point Page::GetScale() const { return Math::Point(scaleX_.load(), scaleY_.load()); }

std::uint32_t Page::GetScreenPixelArea() const { return screenPixelArea_.load(); }

// The target's size goes into the pixel area alone; the scales come from the user unit.
void Page::MeasureTarget(const Math::Point& targetSize) {
  const double area = std::round(static_cast<double>(targetSize.x) * targetSize.y);
  // Converting a double outside the integer's range is undefined, so an area that is not positive,
  // is too large or is NaN is stored as 0. A target of 1920 by 1080 stores 2073600.
  screenPixelArea_.store(area > 0 && area < 4294967295.0 ? static_cast<std::uint32_t>(area) : 0);
  const Math::Point perUnit = GetPixelsPerUnit();
  scaleX_.store(perUnit.x);
  scaleY_.store(perUnit.y);
}

Math::Matrix Page::GetPageToDeviceMatrix(float zoom, float viewAngle, bool pageRotation) const {
  const Math::Rectangle crop = GetCropBox();
  const float width = crop.GetWidth();
  const float height = crop.GetHeight();
  // The smaller coordinate is taken because a box may name its corners in either order.
  const float left = std::min(crop.left, crop.right);
  const float bottom = std::min(crop.bottom, crop.top);
  const float scaleX = scaleX_.load();
  const float scaleY = scaleY_.load();
  const int rotation = GetRotation();
  const bool odd = IsOddRotation(rotation);
  const float deviceWidth = odd ? height * scaleX : width * scaleX;
  const float deviceHeight = odd ? width * scaleY : height * scaleY;

  // Each step applies after the one before it.
  Math::Matrix matrix;
  // Has to come first, while coordinates are still in the page space that `crop` is given in.
  if (pageRotation) matrix.RotateRectangle(static_cast<float>(rotation), crop, false);
  matrix.Translate(-left, -bottom, false);
  // Page y runs upwards and device y downwards. The flip leaves the page on the negative side of
  // the axis, and the later translation by the height brings it back.
  matrix.Reflect(false, true, false);
  // Scale takes percentages, hence the factor 100; `zoom` is passed on as it is, so 100 keeps the
  // size.
  matrix.Scale(scaleX * 100.0f, scaleY * 100.0f, false);
  // The height of the base rectangle as the view angle turns it; every quarter turn gives the
  // device height (the turned width, for odd ones).
  const double radians = static_cast<double>(viewAngle) * 3.14159265358979323846 / 180.0;
  // A 300 by 400 device page turned by 45 degrees needs 300 * 0.707 + 400 * 0.707, about 495.
  const double turnedHeight = std::abs(deviceWidth * std::sin(radians)) + std::abs(deviceHeight * std::cos(radians));
  // fmod is exact, so comparing with zero is reliable; 0, 180 and -90 all count as quarter turns.
  const bool quarterTurn = std::fmod(viewAngle, 90.0f) == 0.0f;
  matrix.Translate(0.0f, quarterTurn ? deviceHeight : static_cast<float>(turnedHeight), false);
  matrix.RotateRectangle(viewAngle, Math::Rectangle(0.0f, 0.0f, deviceWidth, deviceHeight), false);
  // Zoom comes last so that it scales the translations above along with the page.
  matrix.Scale(zoom, false);
  return matrix;
}

}  // namespace Core
