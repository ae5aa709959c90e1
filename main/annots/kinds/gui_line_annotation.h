#pragma once
// The on-screen line: its border in the properties pane, drawn with the core's appearance and the
// callout in page space, hit within 10 view pixels of the segment at the current zoom.

#include "main/annots/kinds/gui_shape_annotation.h"

namespace Core {
class LineAnnotation;
}

namespace Annots {

class GUILineAnnotation : public GUIShapeAnnotation {
 public:
  GUILineAnnotation(std::shared_ptr<Core::Annotation> annotation, Core::Page* page,
                    std::shared_ptr<View::PageInfo> info, View::BaseDocumentView* view,
                    std::shared_ptr<GUIAnnotationHost> host);

  // Type; Border Style and Border Width under Appearance.
  std::shared_ptr<Controls::Properties> GetProperties() override;
  void Draw(Graphics::RenderTarget& target) override;
  bool HitTest(const Math::Point& point) const override;
  // "Line" for kind 7, else empty.
  std::wstring GetTypeName() const override;

 protected:
  std::shared_ptr<Core::BorderStyle> CoreBorderStyle() const override;
  void StoreBorderStyle(std::shared_ptr<Core::BorderStyle> style) override;
  void Rebuild() override;

 private:
  Core::LineAnnotation* GetLine() const;
};

}  // namespace Annots
