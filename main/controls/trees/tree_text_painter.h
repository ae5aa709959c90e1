#pragma once
// How a tree measures and draws its row texts. The program's painter fills the glyph outlines of
// installed faces through the imaging library; tests use a fixed-width stand-in.

#include <cstdint>
#include <memory>
#include <string>

#include "main/controls/trees/tree_view_controller.h"

namespace Graphics {
class RenderTarget;
}

namespace Controls {

struct TreeTextSize {
  float width = 0;
  float height = 0;
};

class TreeTextPainter {
 public:
  // The face of the rows until an owner sets the interface's, and where a face is not installed.
  static constexpr const wchar_t* kDefaultFace = L"DejaVu Sans";

  virtual ~TreeTextPainter() = default;
  // The advance width and line height of `text` on one line.
  virtual TreeTextSize Measure(const TreeFont& font, const std::wstring& text) = 0;
  // Draws `text` with its line box's top-left corner at (x, y) of the target's user space.
  virtual void Draw(Graphics::RenderTarget& target, const TreeFont& font, float x, float y, std::uint32_t argb,
                    const std::wstring& text) = 0;

  // Installed faces through the interface font provider.
  static std::shared_ptr<TreeTextPainter> Program();
};

}  // namespace Controls
