#pragma once
// The rulers' hairlines: one device pixel wide, like a stroke of width 0. A line along an axis
// under a transform that only moves is filled as a rectangle one pixel across, which puts the
// same pixels down at a fraction of a stroke's cost (a ruler draws a few hundred per paint);
// anything else is stroked.

#include <memory>

#include "graphics/point.h"

namespace Graphics {
class Brush;
class RenderTarget;
}  // namespace Graphics

namespace Core {

void DrawHairline(Graphics::RenderTarget& target, const Graphics::Point<float>& from, const Graphics::Point<float>& to,
                  const std::shared_ptr<Graphics::Brush>& brush);

}  // namespace Core
