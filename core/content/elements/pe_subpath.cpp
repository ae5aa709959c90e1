#include "core/content/elements/pe_subpath.h"

#include "core/content/elements/base_vector_visitor.h"
#include "core/content/elements/pe_move.h"
#include "core/objects/base/output_buffer.h"
#include "graphics/geometry_sink.h"

namespace Core {

void BaseVectorVisitor::VisitSubpath(const CPE_Subpath& element) {
  for (std::size_t i = 0; i < element.GetCount(); ++i) element.GetElement(i).Accept(*this);
}

CPE_Subpath::CPE_Subpath(const CPE_Subpath& other) : CPath_Element(other), closed_(other.closed_) {
  elements_.reserve(other.elements_.size());
  for (const auto& element : other.elements_) elements_.push_back(element->Clone());
}

void CPE_Subpath::Emit(const Graphics::Matrix& device, Graphics::GeometrySink& sink, bool closeLast,
                       bool snapRects) const {
  PathCursor cursor;
  cursor.snapRects = snapRects;
  for (const auto& element : elements_) element->AddToGeometry(device, sink, cursor);
  if (!cursor.open) return;
  if (closed_ || closeLast) {
    sink.EndFigureClose();
  } else {
    sink.EndFigure();
  }
}

void CPE_Subpath::AddToGeometry(const Graphics::Matrix& device, Graphics::GeometrySink& sink,
                                PathCursor& cursor) const {
  for (const auto& element : elements_) element->AddToGeometry(device, sink, cursor);
  if (closed_ && cursor.open) {
    sink.EndFigureClose();
    cursor.current = cursor.start;
    cursor.open = false;
  }
}

void CPE_Subpath::Write(OutputBuffer& out) const {
  for (const auto& element : elements_) element->Write(out);
  if (closed_) out.WriteString("h\n");
}

std::unique_ptr<CPath_Element> CPE_Subpath::Clone() const { return std::make_unique<CPE_Subpath>(*this); }

void CPE_Subpath::Accept(BaseVectorVisitor& visitor) const { visitor.VisitSubpath(*this); }

bool CPE_Subpath::IsEqual(const CPath_Element& other) const {
  const auto* same = dynamic_cast<const CPE_Subpath*>(&other);
  if (!same || same->closed_ != closed_ || same->elements_.size() != elements_.size()) return false;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (!elements_[i]->IsEqual(*same->elements_[i])) return false;
  }
  return true;
}

void CPE_Subpath::CollectPoints(std::vector<Math::Point>& points) const {
  for (const auto& element : elements_) element->CollectPoints(points);
}

void CPE_Subpath::AddElement(std::unique_ptr<CPath_Element> element) {
  if (closed_ || !element) return;
  elements_.push_back(std::move(element));
}

Math::Point CPE_Subpath::GetStartPoint() const {
  for (const auto& element : elements_) {
    if (const auto* move = dynamic_cast<const CPE_Move*>(element.get())) return Math::Point(move->GetX(), move->GetY());
  }
  return Math::Point(0, 0);
}

}  // namespace Core
