#pragma once
// The clipping tool over one image or drawing: a band drawn on the page adds a rectangular clip,
// a press on a clip selects it for its transformer (moved, resized, turned), Delete takes the
// selected clip away. Each change is one undo step. GUI thread only.

#include <memory>

#include "main/tools/selection/base_selection.h"
#include "main/tools/transform/clipping_transformer.h"

namespace Core {
class Document;
class GraphicsObject;
}  // namespace Core

namespace Graphics {
class RenderTarget;
}

namespace Tools {

class ClippingMng : public BaseSelection {
 public:
  ClippingMng() = default;
  ~ClippingMng() override;

  void SetTarget(Core::GraphicsObject* element, int page) {
    element_ = element;
    page_ = page;
    transformer_.reset();
  }
  void Clear();
  Core::GraphicsObject* GetTarget() const { return element_; }
  int GetPage() const { return page_; }
  ClippingTransformer* GetTransformer() const { return transformer_.get(); }

  // `pagePoint` in the element's page space; a cursor id.
  int HitTest(const Math::Point& pagePoint) const;
  void OnMouseDown(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint, Core::Document* document);
  // True while a drag or the band goes on.
  bool OnMouseMove(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint, int width, int height,
                   bool buttonDown);
  // `toPage` turns a view point into the page's space; `pageRect` is the page's rectangle.
  void OnMouseUp(const Math::Point& pagePoint, const Math::IntegerPoint& viewPoint, int width, int height,
                 Core::Document* document, const Math::Matrix& toPage, const Math::Rectangle& pageRect);
  // Nothing without a selected clip.
  void DeleteSelectedClip(Core::Document* document);
  void SetViewMatrix(const Math::Matrix& view);
  void Draw(Graphics::RenderTarget& target);

 private:
  void CreateClipFromBand(Core::Document* document, const Math::Matrix& toPage, const Math::Rectangle& pageRect);
  void Select(Core::Document* document, const std::shared_ptr<Core::CClip_Object>& clip, const Math::Rectangle& box);

  int page_ = -1;
  Core::GraphicsObject* element_ = nullptr;
  std::unique_ptr<ClippingTransformer> transformer_;
  Math::Matrix clipMatrix_;
  Math::Matrix viewMatrix_;
};

}  // namespace Tools
