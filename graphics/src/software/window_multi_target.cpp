#include "software/window_multi_target.h"

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "gles/d3d9_back_ends.h"
#include "graphics/exception.h"
#include "software/sw_render_target.h"
#include "software/sw_window_surface.h"

namespace Graphics {

std::shared_ptr<RenderTargetBase> CreateWindowTarget(const std::shared_ptr<NativeWindow>& window,
                                                     RuntimeMode::Enum mode) {
  if (mode == RuntimeMode::Hardware) {
    if (auto hardware = TryCreateD3D9WindowTarget(window)) return hardware;
  }
  return NewShared<SwRenderTarget>(NewShared<SwWindowSurface>(window));
}

WindowMultiTarget::WindowMultiTarget(std::shared_ptr<NativeWindow> window, RuntimeMode::Enum mode)
    : WindowHook(window.get()), window_(std::move(window)), mode_(mode) {
  if (!window_ || !window_->IsWindow()) throw Exception(ErrorText::WindowIsNotAWindow);
  SetBackEnd(CreateWindowTarget(window_, mode_));
  size_ = GetSize();
  renew_ = false;
}

Size<int> WindowMultiTarget::GetSize() {
  const DevicePixels pixels = window_->GetPixels();
  return pixels.data ? Size<int>{pixels.width, pixels.height} : Size<int>{0, 0};
}

void WindowMultiTarget::BeginPaint() {
  const Size<int> size = GetSize();
  // A resized window or a failed pass gets a new render target.
  if (renew_ || size.width != size_.width || size.height != size_.height) {
    SetBackEnd(CreateWindowTarget(window_, mode_));
    size_ = size;
    renew_ = false;
  }
  MultiTarget::BeginPaint();
}

void WindowMultiTarget::OnWindowMessage(unsigned message, std::uintptr_t, std::intptr_t) {
  if (message == kSizeMessage) renew_ = true;
}

bool WindowMultiTarget::EndPaint() {
  const bool result = MultiTarget::EndPaint();
  if (!result) renew_ = true;
  return result;
}

}  // namespace Graphics
