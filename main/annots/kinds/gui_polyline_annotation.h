#pragma once
// The on-screen polyline or polygon: its border and (for closed shapes other than braces) its
// fill in the properties pane, drawn with the core's appearance and the callout in page space,
// hit inside its placed frame. An open polyline takes no interior colour: the flag may turn on,
// the annotation keeps none.

#include "main/annots/kinds/gui_shape_annotation.h"

namespace Core {
class PolylineAnnotation;
}

namespace Annots {

class GUIPolylineAnnotation : public GUIFilledShapeAnnotation {
 public:
  GUIPolylineAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                        std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                        std::shared_ptr<GUIAnnotationHost> host);

  // Type; Border Style, Border Width, Fill Interior (not for braces), Interior Color.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  void Draw(Graphics::RenderTarget& target) override;
  // "Polyline" for kind 8, else empty.
  std::wstring GetTypeName() const override;

 protected:
  std::shared_ptr<Core::BorderStyle> CoreBorderStyle() const override;
  void StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) override;
  void Rebuild() override;
  std::shared_ptr<Core::Color> CoreInteriorColor() const override;
  void StoreInteriorColor(std::shared_ptr<Core::Color> color) override;
  // The default shape colour (red 77, green 130, blue 184).
  unsigned long NoInteriorColor() const override { return 0x00B8824Du; }

 private:
  Core::PolylineAnnotation* GetPolyline() const;
};

}  // namespace Annots
