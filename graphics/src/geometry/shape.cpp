#include "geometry/shape.h"

#include "base/new_shared.h"

namespace Graphics {

Shape::Shape() : bounds_(NewShared<BoundCalculator>()) {}

void Shape::BeginFigure(const Point<float>& start) {
  if (openFigure_) EndFigure();
  auto figure = NewShared<Figure>();
  figure->Start(start);
  openFigure_ = std::move(figure);
  bounds_->BeginFigure(start);
}

void Shape::EndFigure() {
  if (!openFigure_) return;
  figures_.push_back(std::move(openFigure_));
  openFigure_.reset();
}

void Shape::EndFigureClose() {
  if (!openFigure_) return;
  openFigure_->SetClosed(true);
  EndFigure();
}

void Shape::LineTo(const Point<float>& point) {
  if (!openFigure_) return;
  if (point != openFigure_->GetLastPoint()) openFigure_->AppendLine(point);
  bounds_->LineTo(point);
}

void Shape::CurveTo(const Point<float>& control1, const Point<float>& control2, const Point<float>& end) {
  if (!openFigure_) return;
  openFigure_->AppendCurve(control1, control2, end);
  bounds_->CurveTo(control1, control2, end);
}

}  // namespace Graphics
