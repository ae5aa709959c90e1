#pragma once
// The path text of one VML drawing and the box of its points: page centimetres rounded to four
// decimals and written in thousandths of a centimetre as whole numbers, so the shape's coordinate
// space is its own box in those units. A close is written only after a segment was drawn.

#include <limits>
#include <string>

#include "common/math/point.h"

namespace Converter::WordConverter {

class VmlPathBuilder {
 public:
  void MoveTo(float x, float y);
  void LineTo(float x, float y);
  void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
  void Close();
  // The closed four-sided subpath P1, P2, P3, P0, P1.
  void AddRectangle(const Math::Point& p0, const Math::Point& p1, const Math::Point& p2, const Math::Point& p3);
  void MarkNotEmpty() { notEmpty_ = true; }
  void ClearNotEmpty() { notEmpty_ = false; }
  bool IsNotEmpty() const { return notEmpty_; }
  // Appends the end command.
  void End();

  const std::wstring& GetPathText() const { return text_; }
  float GetMinX() const { return minX_; }
  float GetMinY() const { return minY_; }
  float GetMaxX() const { return maxX_; }
  float GetMaxY() const { return maxY_; }

 private:
  // Rounds the point, grows the box and appends "X,Y".
  void AppendPoint(float x, float y);

  bool notEmpty_ = false;
  bool segmentOpen_ = false;
  float maxX_ = std::numeric_limits<float>::lowest();
  float maxY_ = std::numeric_limits<float>::lowest();
  float minX_ = std::numeric_limits<float>::max();
  float minY_ = std::numeric_limits<float>::max();
  std::wstring text_;
};

}  // namespace Converter::WordConverter
