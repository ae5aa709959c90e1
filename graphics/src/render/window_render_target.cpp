#include "graphics/window_render_target.h"

#include "base/new_shared.h"
#include "software/window_multi_target.h"

namespace Graphics {

WindowRenderTarget::WindowRenderTarget(std::shared_ptr<NativeWindow> window, RuntimeMode::Enum mode)
    : RenderTarget(NewShared<WindowMultiTarget>(window, mode)), window_(std::move(window)) {}

WindowRenderTarget::~WindowRenderTarget() = default;

}  // namespace Graphics
