#include "geometry/shape.h"

#include "base/new_shared.h"

namespace Graphics {

Shape::Shape() : bounds_(NewShared<BoundCalculator>()) {}

void Shape::BeginFigure(const Point<float>& start) {
  if (openFigure_) EndFigure();
  auto figure = NewShared<Figure>();
  figure->Start(start);
  openFigure_ = std::move(figure);
  openFigureDrawn_ = false;
  droppedStart_.reset();
  bounds_->BeginFigure(start);
}

void Shape::EndFigure() {
  if (!openFigure_) return;
  // A figure that is only a start point draws nothing: a page of millions of them keeps none.
  if (openFigureDrawn_) {
    figures_.push_back(std::move(openFigure_));
  } else {
    droppedStart_ = openFigure_->GetStartPoint();
  }
  openFigure_.reset();
}

void Shape::ShrinkToFit() {
  for (const auto& figure : figures_) figure->ShrinkToFit();
  figures_.shrink_to_fit();
}

void Shape::EndFigureClose() {
  if (!openFigure_) return;
  // A closed single point is a degenerate figure, which round caps show as a dot.
  openFigureDrawn_ = true;
  openFigure_->SetClosed(true);
  EndFigure();
}

void Shape::LineTo(const Point<float>& point) {
  if (!openFigure_) return;
  // A line to the current point is not kept, but its figure is: round caps show it as a dot.
  openFigureDrawn_ = true;
  if (point != openFigure_->GetLastPoint()) {
    openFigure_->AppendLine(point);
  } else if (openFigure_->GetCommands().empty()) {
    openFigure_->SetDegenerate();
  }
  bounds_->LineTo(point);
}

void Shape::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (!openFigure_) return;
  openFigureDrawn_ = true;
  openFigure_->AppendCurve(control1, control2, end);
  bounds_->CurveTo(control1, control2, end);
}

}  // namespace Graphics
