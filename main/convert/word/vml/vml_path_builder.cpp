/*
 * Turns page coordinates into path commands in one growing string while the box of the points
 * grows alongside. Both take the same rounded values, so they agree. A subpath runs from a move
 * through its segments to a close; the end command comes last.
 */
#include "main/convert/word/vml/vml_path_builder.h"

#include <algorithm>

#include "common/math/round_to_decimals.h"
#include "main/convert/word/vml/vml_attribute_builder.h"

namespace Converter::WordConverter {

// Curve control points count too, so the box can exceed the drawn curve. An x of 1.23456 enters
// the box as 1.2346 and the text as ceil(1234.6) = 1235.
void VmlPathBuilder::AppendPoint(float x, float y) {
  const auto rx = static_cast<float>(Common::RoundToDecimals(x, 4));
  const auto ry = static_cast<float>(Common::RoundToDecimals(y, 4));
  minX_ = std::min(minX_, rx);
  minY_ = std::min(minY_, ry);
  maxX_ = std::max(maxX_, rx);
  maxY_ = std::max(maxY_, ry);
  text_ += VmlAttributeBuilder::Thousandths(rx);
  text_ += L',';
  text_ += VmlAttributeBuilder::Thousandths(ry);
}

void VmlPathBuilder::MoveTo(float x, float y) {
  text_ += L'm';
  AppendPoint(x, y);
  text_ += L' ';
}

void VmlPathBuilder::LineTo(float x, float y) {
  text_ += L'l';
  AppendPoint(x, y);
  text_ += L' ';
  segmentOpen_ = true;
}

void VmlPathBuilder::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
  text_ += L" c";
  AppendPoint(x1, y1);
  text_ += L',';
  AppendPoint(x2, y2);
  text_ += L',';
  AppendPoint(x3, y3);
  text_ += L' ';
  segmentOpen_ = true;
}

void VmlPathBuilder::Close() {
  if (!segmentOpen_) return;
  text_ += L"x ";
  segmentOpen_ = false;
}

// The not-empty flag is left to the caller; without it PathToShape writes nothing.
void VmlPathBuilder::AddRectangle(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2,
                                  const Math::Point& p3) {
  MoveTo(p1.x, p1.y);
  LineTo(p2.x, p2.y);
  LineTo(p3.x, p3.y);
  LineTo(p0.x, p0.y);
  LineTo(p1.x, p1.y);
  Close();
}

void VmlPathBuilder::End() { text_ += L"e "; }

}  // namespace Converter::WordConverter
