#pragma once
// What a brush paints on the device: a constant colour times an optional texture, placed by a
// matrix that applies after the one the draw state is given. FromBrush fills it from a brush.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_texture.h"
#include "graphics/brush.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics {

class D3D9Device;
class D3D9ShaderCache;

struct D3D9ColorSource {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  Matrix matrix;
  std::shared_ptr<D3D9Texture> texture;
  ExtendMode::Enum extendX = ExtendMode::Clamp;
  ExtendMode::Enum extendY = ExtendMode::Clamp;
  InterpolationMode::Enum interpolation = InterpolationMode::NearestNeighbor;

  // A source that only holds the texture, with every other member at its default.
  static std::shared_ptr<D3D9ColorSource> ForTexture(std::shared_ptr<D3D9Texture> texture) {
    auto source = std::make_shared<D3D9ColorSource>();
    source->texture = std::move(texture);
    return source;
  }

  // The source of a brush, or empty when the brush paints nothing here: a pattern brush, a bitmap
  // brush without pixels, a gradient without stops, a singular transform, or any
  // Graphics::Exception on the way (the caller then leaves the fill or mask out). `placement`
  // maps render-target pixels to the space the brush's transform maps into; `area` is the part of
  // the target that will be drawn, in render-target pixels. The colour is premultiplied; the
  // matrix maps render-target pixels (pixel (i, j) spans i..i+1, j..j+1) to normalised texture
  // coordinates. `shaders` draws tri-mesh gradients; without it a cache is made for the call.
  // Call it without holding the device lock: a bitmap's cache lock is always taken before the
  // device's.
  static std::shared_ptr<D3D9ColorSource> FromBrush(const std::shared_ptr<D3D9Device>& device,
                                                    const std::shared_ptr<Brush>& brush, const Matrix& placement,
                                                    const Rect<float>& area,
                                                    const std::shared_ptr<D3D9ShaderCache>& shaders = nullptr);
};

}  // namespace Graphics
