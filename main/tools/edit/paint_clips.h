#pragma once
// Shows the clipping of a page element over the view: each path clip filled in translucent red,
// so that the user sees what cuts a selected image or drawing.

namespace Core {
class GraphicsObject;
}
namespace Math {
class Matrix;
}
namespace Graphics {
class RenderTarget;
}

namespace Tools {

inline constexpr unsigned kClipFillColor = 0x33A00A0Au;

void PaintElementClips(Graphics::RenderTarget& target, const Core::GraphicsObject& element, const Math::Matrix& view);

}  // namespace Tools
