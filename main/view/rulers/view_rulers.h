#pragma once
// The rulers along the view's edges, as the view drives them: hit test, the guide drag, snapping
// to guides and their drawing. This base, the stand-in of views without rulers, has none shown,
// is never hit and snaps nothing; CoreViewRulers is the real pair.

#include "common/math/point.h"
#include "common/math/rectangle.h"

namespace Graphics {
class RenderTarget;
}

namespace View {

class ViewRulers {
 public:
  virtual ~ViewRulers() = default;
  // 0 on the horizontal ruler, 1 on the vertical one, 2 on their corner, -1 off the rulers.
  virtual int HitTest(const Math::Point&) { return -1; }
  virtual void OnButtonDown(const Math::Point&) {}
  virtual void OnButtonUp(const Math::Point&) {}
  // Moves the guide being dragged; the hit kind as HitTest answers it.
  virtual int MoveGuide(const Math::Point&) { return 2; }
  virtual void DropGuide() {}
  virtual void SetStyle(unsigned /*argb*/, const wchar_t* /*font*/) {}
  virtual void Update(const Math::Point& /*client*/, const Math::Rectangle& /*pageRect*/,
                      const Math::Rectangle& /*visible*/, float /*zoom*/) {}
  virtual void Draw(Graphics::RenderTarget&) {}
  // Whether the rulers take their bands along the view's edges.
  virtual bool IsShown() const { return false; }
  // The shift that puts an edge of a dragged rectangle (view pixels) on a guide; false for none.
  virtual bool Snap(const Math::Rectangle& /*rect*/, Math::Point& /*offset*/) { return false; }
};

}  // namespace View
