#pragma once
// The bottom level of a hardware paint, over the surface's render texture. Normal fills draw
// straight into it with the device's blending, their colours in the vertices, so fills of any
// colour with one texture join a batch; other blend modes composite each batch over a copy of
// the backdrop under its pixels.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include "gles/d3d9_sub_target.h"

namespace Graphics {

class D3D9BasicSubTarget : public D3D9SubTarget {
 public:
  explicit D3D9BasicSubTarget(std::shared_ptr<D3D9Device> device) : D3D9SubTarget(std::move(device)) {}

 protected:
  bool CanJoinBatch(const std::shared_ptr<D3D9ColorSource>& source, const Rect<float>& bounds) override;
  void DrawBatch() override;
  Color GetFillColor(const Color& color) override;
};

}  // namespace Graphics
