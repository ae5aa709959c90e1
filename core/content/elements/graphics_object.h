#pragma once
// Base of the page elements that paint (phrases, vector images, images, shadings): each carries
// the graphics state it paints with, so it can be drawn, moved or written on its own. Draw is
// the path common to all of them: visibility, element clip, blend mode, clipping, element matrix
// and then the kind's own DrawInternal.
//
// GetParams reads the state and EditParams is the one way to change it. Several band workers
// draw one parsed page at once: the drawing road only ever reads the state through GetParams, so
// that the state may be held in ways an edit must first make the element's own.
#include <memory>

#include "common/math/matrix.h"
#include "common/math/tetragon.h"
#include "core/content/elements/graphics_state_params.h"
#include "core/content/elements/page_element.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class CClip_Object;

// True when the target writes only some of its rows (a page drawn in bands) and `bounds`, in the
// target's user space, lie wholly outside them (with a margin for anti-aliasing and filtering).
bool LiesOutsideWrittenRows(Graphics::RenderTarget& target, const Math::Rectangle& bounds);

class GraphicsObject : public PageElement {
 public:
  explicit GraphicsObject(const GraphicsStateParams& params) : params_(params) {}
  ~GraphicsObject() override;

  bool HitTest(const Math::Point& point, PageElement** hit) override;
  // The graphics-state operators; each kind then writes its own.
  void Write(OutputBuffer& out, PageRepository& resources, GraphicsStateStack& written, PDFFile* file) override;
  void Draw(const DrawContext& context, const bool& cancel) override;

  // The unit square mapped by the element's matrix.
  virtual Math::Tetragon GetUnitSquare();

  // True when the area or the element's bounds are empty, or when they meet.
  bool IsVisibleIn(const Math::Rectangle& area);
  // Bounds in the space of Draw (that of GetBoundingRect) holding every pixel the element paints;
  // false, the default, where no such bounds are known.
  virtual bool GetPaintBounds(Math::Rectangle& /*bounds*/) { return false; }
  // True when the target writes only some of its rows (a page drawn in bands) and the paint
  // bounds under the target's transform lie wholly outside them: drawing would change nothing.
  bool PaintsOutsideWrittenRows(Graphics::RenderTarget& target);
  // Crops the element to the unit square mapped by the matrix.
  void CropToMatrix(const Math::Matrix& matrix);
  void ResetCrop();

  // The element matrix read as scale, shear, then rotation by GetRotation degrees, then a
  // reflection of y when mirrored: the frame of a turned or mirrored text block, so that taking
  // out the rotation and the reflection in that order gives the placement frame.
  float GetRotation() const;
  float GetShear() const;
  bool IsMirrored() const;
  // Turns the element in its own space (a rotation prepended) until GetRotation gives `degrees`.
  void SetRotation(float degrees);

  // The element's matrix with its rotation, shear and mirroring taken out.
  Math::Matrix GetPlacementMatrix() const;
  Math::Point GetOrigin() const;
  // Moves the element so that GetOrigin gives `origin`; scale, rotation and mirroring stay.
  void SetOrigin(const Math::Point& origin);
  Math::Point PlacementToPage(const Math::Point& point) const;
  Math::Tetragon PlacementToPage(const Math::Rectangle& rect) const;

  const GraphicsStateParams& GetParams() const { return params_; }
  // The state to change; not for the drawing road (see the top of this file).
  GraphicsStateParams& EditParams() { return params_; }
  // The kind's own drawing alone: no clipping, element matrix or blend mode, never cancelled.
  void DrawWithoutCancel(const DrawContext& context) {
    const bool never = false;
    DrawInternal(context, never);
  }

  const std::shared_ptr<CClip_Object>& GetElementClip() const;
  const Math::Matrix& GetElementClipMatrix() const;

 protected:
  GraphicsObject(const GraphicsObject& other) : PageElement(other), params_(other.params_) {}
  // The kind's own drawing in the element's space, with the element matrix applied.
  virtual void DrawInternal(const DrawContext& context, const bool& cancel) = 0;

 private:
  GraphicsStateParams params_;

  // The element clip and its matrix; few elements are cropped, and every element of a page
  // would carry them.
  struct Crop {
    std::shared_ptr<CClip_Object> clip;
    Math::Matrix matrix;
  };
  std::unique_ptr<Crop> crop_;

  Math::Matrix PlacementToPageMatrix() const;
};

}  // namespace Core
