#pragma once
// An open transparency layer of a hardware render target: its colour, its shape and, when it is
// not isolated, the backdrop it started from, each a texture over the layer's pixel region only.
// Every batch drawn into it composites with the group rules (isolated, knockout) on the batch's
// region; closing it turns colour and shape into the group's result, which the level below then
// draws like a fill with the layer's opacity and its shape as mask.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include "gles/d3d9_sub_target.h"

namespace Graphics {

class D3D9LayerSubTarget : public D3D9SubTarget {
 public:
  D3D9LayerSubTarget(std::shared_ptr<D3D9Device> device, const LayerParameters& parameters)
      : D3D9SubTarget(std::move(device)), parameters_(parameters) {}

  // Makes the textures for `region` of the parent's colour texture; raises Graphics::Exception
  // when one cannot be made.
  void CreateTextures(const std::shared_ptr<D3D9RenderTexture>& parentColor, const Rect<int>& region);
  // Draws the pending batch and leaves the group's result in the colour texture.
  void End() override;

  const LayerParameters& GetParameters() const { return parameters_; }
  const std::shared_ptr<D3D9RenderTexture>& GetShapeTexture() const { return shapeTexture_; }

 protected:
  bool CanJoinBatch(const std::shared_ptr<D3D9ColorSource>& source, const Rect<float>& bounds) override;
  void DrawBatch() override;
  // Colours always reach the shader through the colour source.
  Color GetFillColor(const Color&) override { return Color(1.0f, 1.0f, 1.0f, 1.0f); }

 private:
  D3D9TargetInputs Inputs(int composition, const Matrix& toTexture) const;

  LayerParameters parameters_;
  std::shared_ptr<D3D9RenderTexture> shapeTexture_;
  std::shared_ptr<D3D9RenderTexture> backdropTexture_;
};

}  // namespace Graphics
