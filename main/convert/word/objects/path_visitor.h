#pragma once
// Walks a vector element's path data and adds one command per path operator to the drawing, in
// the path's own space. With a clip rectangle, straight segments (and closes, as a segment back to
// the path's start) are cut to it and those outside it dropped; curves are kept whole.

#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/content/elements/base_vector_visitor.h"

namespace Converter::WordConverter {

class VectorImageObject;

class PathVisitor : public Core::BaseVectorVisitor {
 public:
  explicit PathVisitor(VectorImageObject& drawing) : drawing_(&drawing) {}

  void VisitCloser(const Core::CPE_Closer& element) override;
  void VisitYCurve(const Core::CPE_Y_Curve& element) override;
  void VisitVCurve(const Core::CPE_V_Curve& element) override;
  void VisitCCurve(const Core::CPE_C_Curve& element) override;
  void VisitRect(const Core::CPE_Rect& element) override;
  void VisitLine(const Core::CPE_Line& element) override;
  void VisitMove(const Core::CPE_Move& element) override;

  // An empty rectangle clips nothing.
  void SetClipRect(const Math::Rectangle& clip) { clip_ = clip; }
  const Math::Rectangle& GetClipRect() const { return clip_; }

  // Cuts the segment to the clip rectangle; false when none of it is to be drawn.
  bool ClipSegment(Math::Point& from, Math::Point& to) const;

 private:
  bool Clipping() const { return !clip_.IsEmpty(); }
  // Adds the visible part of the segment from the current point to `to`.
  void AddClippedLine(Math::Point from, Math::Point to);

  VectorImageObject* drawing_;
  Math::Rectangle clip_;
  Math::Point current_{0, 0};
};

}  // namespace Converter::WordConverter
