#pragma once
// The on-screen square or circle: its fill and border in the properties pane, and for a circle a
// callout that starts at the middle of one of its rectangle's edges, which lie on the circle.

#include "main/annots/kinds/gui_shape_annotation.h"

namespace Core {
class SquareAnnotation;
}

namespace Annots {

class GUISquareAnnotation : public GUIFilledShapeAnnotation {
 public:
  GUISquareAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                      std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                      std::shared_ptr<GUIAnnotationHost> host);

  // Type, then Fill Interior, Interior Color, Border Style and Border Width under Appearance.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  // A square: the markup rule. A circle: the nearest edge middle (left, right, top, bottom; ties
  // keep the earlier one).
  Math::IntegerPoint GetCalloutAnchor(const Math::IntegerPoint& from, const Math::IntegerPoint& to,
                                      const Math::IntegerPoint& popupFrom,
                                      const Math::IntegerPoint& popupTo) const override;
  // "Square" or "Circle" (not translated).
  std::wstring GetTypeName() const override;

 protected:
  std::shared_ptr<Core::BorderStyle> CoreBorderStyle() const override;
  void StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) override;
  void Rebuild() override;
  std::shared_ptr<Core::Color> CoreInteriorColor() const override;
  void StoreInteriorColor(std::shared_ptr<Core::Color> color) override;
  unsigned long NoInteriorColor() const override { return 0; }

 private:
  Core::SquareAnnotation* GetSquare() const;
  bool IsCircle() const;
};

}  // namespace Annots
