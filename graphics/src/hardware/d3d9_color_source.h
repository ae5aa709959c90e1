#pragma once
// What a brush paints on the device: a constant colour times an optional texture, placed by a
// matrix that applies after the one the draw state is given. The brush factories fill it.

#include <memory>

#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"
#include "hardware/d3d9_texture.h"

namespace Graphics {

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
};

}  // namespace Graphics
