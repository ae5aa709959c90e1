#pragma once
// Keeps a render target's drawing state for a scope: every frame and handle drawing of the
// on-page tools runs under one, so no transform or clip leaks into the view's painting.

#include "graphics/render_target.h"

namespace Tools {

class RenderStateGuard {
 public:
  explicit RenderStateGuard(Graphics::RenderTarget& target) : target_(target) { target_.PushState(); }
  ~RenderStateGuard() { target_.PopState(); }
  RenderStateGuard(const RenderStateGuard&) = delete;
  RenderStateGuard& operator=(const RenderStateGuard&) = delete;

 private:
  Graphics::RenderTarget& target_;
};

}  // namespace Tools
