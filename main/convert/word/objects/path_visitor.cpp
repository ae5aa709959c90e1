/*
 * Turns path operators into drawing commands while tracking the current point, which each segment
 * or curve needs as its start. Moves, lines and curves set that point for the next operator.
 * Without a clip rectangle the operators pass straight through; with one, lines and closes go
 * through AddClippedLine, which asks ClipSegment for the visible part, and rectangles are
 * intersected with the clip.
 */
#include "main/convert/word/objects/path_visitor.h"

#include <algorithm>

#include "common/math/line.h"
#include "core/content/elements/pe_c_curve.h"
#include "core/content/elements/pe_closer.h"
#include "core/content/elements/pe_line.h"
#include "core/content/elements/pe_move.h"
#include "core/content/elements/pe_rect.h"
#include "core/content/elements/pe_v_curve.h"
#include "core/content/elements/pe_y_curve.h"
#include "main/convert/word/objects/vector_image_object.h"

namespace Converter::WordConverter {

void PathVisitor::VisitMove(const Core::CPE_Move& element) {
  const Math::Point p(element.GetX(), element.GetY());
  drawing_->AddBegin(p);
  current_ = p;
}

void PathVisitor::VisitLine(const Core::CPE_Line& element) {
  const Math::Point p(element.GetX(), element.GetY());
  if (Clipping()) {
    AddClippedLine(current_, p);
  } else {
    drawing_->AddLine(current_, p);
  }
  // The current point is the path's own end, not the cut one, so the next segment starts where the
  // path really continues.
  current_ = p;
}

void PathVisitor::VisitCCurve(const Core::CPE_C_Curve& element) {
  const Math::Point to(element.Get(4), element.Get(5));
  drawing_->AddCCurve(current_, Math::Point(element.Get(0), element.Get(1)),
                      Math::Point(element.Get(2), element.Get(3)), to);
  current_ = to;
}

void PathVisitor::VisitVCurve(const Core::CPE_V_Curve& element) {
  const Math::Point to(element.Get(2), element.Get(3));
  // The operator carries one control point and the end; the other control point of a V curve is
  // the current point.
  drawing_->AddVCurve(current_, Math::Point(element.Get(0), element.Get(1)), to);
  current_ = to;
}

void PathVisitor::VisitYCurve(const Core::CPE_Y_Curve& element) {
  const Math::Point to(element.Get(2), element.Get(3));
  drawing_->AddYCurve(current_, Math::Point(element.Get(0), element.Get(1)), to);
  current_ = to;
}

void PathVisitor::VisitRect(const Core::CPE_Rect& element) {
  if (!Clipping()) {
    drawing_->AddRect(element.GetX(), element.GetY(), element.GetWidth(), element.GetHeight());
    return;
  }
  // Built with the larger y as top, then normalized because width or height may be negative. With
  // a clip from 0 to 10 on both axes, a rectangle at (8, 8) of size 5 by 5 is added as (8, 8) of
  // size 2 by 2.
  Math::Rectangle rect(element.GetX(), element.GetY() + element.GetHeight(), element.GetX() + element.GetWidth(),
                       element.GetY());
  rect.Normalize();
  Math::Rectangle clip = clip_;
  clip.Normalize();
  if (!rect.Intersect(clip)) return;
  drawing_->AddRect(rect.left, rect.bottom, rect.GetWidth(), rect.GetHeight());
}

void PathVisitor::VisitCloser(const Core::CPE_Closer&) {
  if (!Clipping()) {
    drawing_->AddClose();
    return;
  }
  // A clipped figure is not closed: the way back to the start is one more visible segment.
  AddClippedLine(current_, drawing_->GetStartPoint());
}

void PathVisitor::AddClippedLine(Math::Point from, Math::Point to) {
  // The points are copies, so cutting them leaves the visitor's current point alone. A cut start
  // differs from where the path began, so the drawing gets the new start before the line.
  if (!ClipSegment(from, to)) return;
  drawing_->ReplaceTrailingBegin(from);
  drawing_->AddLine(from, to);
}

bool PathVisitor::ClipSegment(Math::Point& from, Math::Point& to) const {
  Math::Rectangle r = clip_;
  r.Normalize();
  const Math::Point given[2] = {from, to};
  const Math::Line segment(given[0], given[1]);
  const Math::Point bottomLeft(r.left, r.bottom);
  const Math::Point topLeft(r.left, r.top);
  const Math::Point bottomRight(r.right, r.bottom);
  const Math::Point topRight(r.right, r.top);
  const Math::Line edges[4] = {Math::Line(bottomLeft, topLeft), Math::Line(bottomRight, topRight),
                               Math::Line(bottomLeft, bottomRight), Math::Line(topLeft, topRight)};
  Math::Point result[2] = {given[0], given[1]};
  bool crossed = false;
  // A hit on an edge replaces the end lying further towards that edge's outside: the smaller x for
  // the left edge, the larger x for the right, and likewise with y for bottom and top. With a clip
  // from 0 to 10, the segment (-4, 2) to (4, 6) meets the left edge at (0, 4), which replaces its
  // start.
  for (int edge = 0; edge < 4; ++edge) {
    Math::Point at;
    if (!Math::IntersectLines(segment, edges[edge], at)) continue;
    int outside = 0;
    switch (edge) {
      case 0: outside = given[0].x <= given[1].x ? 0 : 1; break;
      case 1: outside = given[0].x >= given[1].x ? 0 : 1; break;
      case 2: outside = given[0].y <= given[1].y ? 0 : 1; break;
      default: outside = given[0].y >= given[1].y ? 0 : 1; break;
    }
    result[outside] = at;
    crossed = true;
  }
  from = result[0];
  to = result[1];
  // Axis-parallel segments always count as visible.
  if (segment.kind == Math::Line::kVertical || segment.kind == Math::Line::kHorizontal) crossed = true;
  // A segment that meets no edge is kept when both its ends are inside.
  return crossed || (r.Contains(given[0]) && r.Contains(given[1]));
}

}  // namespace Converter::WordConverter
