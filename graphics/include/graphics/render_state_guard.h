#pragma once
// Saves a render target's drawing state for a scope: pushes it on construction and pops it on
// destruction, keeping the target alive in between.

#include <memory>

#include "graphics/render_target.h"

namespace Graphics {

class RenderStateGuard {
 public:
  explicit RenderStateGuard(std::shared_ptr<RenderTarget> target) : target_(std::move(target)) {
    if (target_) target_->PushState();
  }
  ~RenderStateGuard() {
    if (target_) target_->PopState();
  }
  RenderStateGuard(const RenderStateGuard&) = delete;
  RenderStateGuard& operator=(const RenderStateGuard&) = delete;

 private:
  std::shared_ptr<RenderTarget> target_;
};

}  // namespace Graphics
