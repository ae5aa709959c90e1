/*
 * Serves squares and circles with one class, asking the core annotation which of the two it is.
 * The answer decides the type name and where the callout attaches; the property rows and the store
 * and rebuild hooks are the same for both. As the core object is cast at each call, the hooks
 * return null or do nothing when it is not a square annotation.
 */
#include "main/annots/kinds/gui_square_annotation.h"

#include <cmath>

#include "core/annots/shapes/square_annotation.h"

namespace Annots {

namespace {

Core::SquareAnnotation* AsSquare(const std::shared_ptr<Core::Annotation>& annotation) {
  return dynamic_cast<Core::SquareAnnotation*>(annotation.get());
}

}  // namespace

// The annotation is passed by copy because the fill argument reads it too, possibly after the
// first parameter has been made.
GUISquareAnnotation::GUISquareAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                                         std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                                         std::shared_ptr<GUIAnnotationHost> host)
    : GUIFilledShapeAnnotation(annotation, page, std::move(info), view, std::move(host),
                               AsSquare(annotation) && AsSquare(annotation)->GetInteriorColor()) {}

Core::SquareAnnotation* GUISquareAnnotation::GetSquare() const { return AsSquare(GetCoreAnnotation()); }

bool GUISquareAnnotation::IsCircle() const {
  const Core::SquareAnnotation* square = GetSquare();
  // A circle drawn with the circle tool keeps the square's kind until it is read back.
  return square && (square->GetKind() == Core::Annotation::kCircle || square->IsCircle());
}

std::wstring GUISquareAnnotation::GetTypeName() const {
  const Core::SquareAnnotation* square = GetSquare();
  if (!square) return {};
  // Must come before the kind test: a circle that still has the square's kind would otherwise be
  // named "Square".
  if (IsCircle()) return L"Circle";
  return square->GetKind() == Core::Annotation::kSquare ? L"Square" : L"";
}

std::shared_ptr<Controls::Properties> GUISquareAnnotation::GetProperties() {
  std::shared_ptr<Controls::Properties> tree;
  const auto page = BuildShapeProperties(tree);
  if (!page) return tree;
  if (const auto appearance = page->FindGroup(Text(L"IDS_FORM_PROPERTIES_APPEARANCE"))) {
    AddFillRow(*appearance);
    AddInteriorColorRow(*appearance);
    AddBorderRows(*appearance);
  }
  return tree;
}

// A circle touches its rectangle only at the middles of the edges, so the corners that the base
// class also tries would leave the callout's tip off the curve. For a circle from (0, 0) to (100,
// 60) and a pop-up from (200, 0) to (300, 100), the target is (250, 50) and the right middle (100,
// 30) wins at a distance of about 151.
Math::IntegerPoint GUISquareAnnotation::GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                                         const Math::IntegerPoint& popupFrom,
                                                         const Math::IntegerPoint& popupTo) const {
  if (!IsCircle()) return GUIMarkupAnnotation::GetCalloutAnchor(from, to, popupFrom, popupTo);
  // The cast cuts toward zero, so the middle of 10 and 15 is 12.
  const auto mid = [](int a, int b) { return static_cast<int>(a + (b - a) * 0.5); };
  const int xm = mid(from.x, to.x), ym = mid(from.y, to.y);
  const double tx = mid(popupFrom.x, popupTo.x), ty = mid(popupFrom.y, popupTo.y);
  const Math::IntegerPoint candidates[] = {{from.x, ym}, {to.x, ym}, {xm, from.y}, {xm, to.y}};
  Math::IntegerPoint best = candidates[0];
  double bestDistance = std::hypot(best.x - tx, best.y - ty);
  for (const auto& candidate : candidates) {
    const double distance = std::hypot(candidate.x - tx, candidate.y - ty);
    // The strict comparison lets the earlier candidate win a tie, in the order from.x, to.x,
    // from.y, to.y.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

std::shared_ptr<Core::BorderStyle> GUISquareAnnotation::CoreBorderStyle() const {
  const Core::SquareAnnotation* square = GetSquare();
  return square ? square->GetBorderStyle() : nullptr;
}

void GUISquareAnnotation::StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) {
  if (Core::SquareAnnotation* square = GetSquare()) square->SetBorderStyle(std::move(style));
}

// Also called again after a failed rebuild, once the old border style has been put back.
void GUISquareAnnotation::Rebuild() {
  if (Core::SquareAnnotation* square = GetSquare()) square->UpdateAppearance();
}

std::shared_ptr<Core::Color> GUISquareAnnotation::CoreInteriorColor() const {
  const Core::SquareAnnotation* square = GetSquare();
  return square ? square->GetInteriorColor() : nullptr;
}

void GUISquareAnnotation::StoreInteriorColor(std::shared_ptr<Core::Color> color) {
  if (Core::SquareAnnotation* square = GetSquare()) square->SetInteriorColor(std::move(color));
}

}  // namespace Annots
