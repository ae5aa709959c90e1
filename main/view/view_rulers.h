#pragma once
// The rulers along the view's edges, as the view drives them: hit test, the guide drag and their
// drawing. Until the rulers exist this base has none shown and is never hit.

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
};

}  // namespace View
