#pragma once
// A page's content is one isolated group: it is drawn onto transparency first and then put down
// over what lies under the page (the paper), as the usual page renderers do. A blend mode in the
// content so mixes with the page's own content only, never with the paper: a square drawn with
// Screen on an empty page keeps its colour instead of vanishing into the white.
//
// Every path that draws a page goes through here: the cached renderings (the view, thumbnails,
// the renderer's workers) and the direct drawing (printing, export, page images, pictures).

#include <functional>
#include <memory>

#include "graphics/rect.h"

namespace Graphics {
class RenderTarget;
}

namespace Core {

class PageGroup {
 public:
  // What lies under the group's area on the target.
  enum class Backdrop {
    // Nothing: a rendering prepared for the page, still transparent. Drawing straight onto it is
    // the group already, and needs no second bitmap.
    Clear,
    // The paper, or anything else: the group is drawn in a layer of its own and composited.
    Paper,
  };

  // Draws the page's content onto the target it is given (the group's), whose transform is the
  // page's target's.
  using Content = std::function<void(const std::shared_ptr<Graphics::RenderTarget>&)>;

  // Runs `draw` as the page group over `area`, a rectangle in the target's current user space,
  // and composites the group with Normal and full opacity, whatever the target's state; the
  // target's state is as it was afterwards.
  static void Draw(const std::shared_ptr<Graphics::RenderTarget>& target, const Graphics::Rect<float>& area,
                   Backdrop backdrop, const Content& draw);
};

}  // namespace Core
