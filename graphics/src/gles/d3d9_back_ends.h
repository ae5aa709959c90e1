#pragma once
// The hardware back ends that the bitmap and window targets try first in Hardware mode: none when
// the library runs without a hardware environment, when the device is gone or unusable, or when
// building the target raises; the caller then draws in software.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "graphics/bitmap.h"
#include "graphics/device_pixels.h"
#include "graphics/render_target_base.h"

namespace Graphics {

std::shared_ptr<RenderTargetBase> TryCreateD3D9BitmapTarget(const std::shared_ptr<Bitmap>& bitmap);
std::shared_ptr<RenderTargetBase> TryCreateD3D9WindowTarget(const std::shared_ptr<NativeWindow>& window);

}  // namespace Graphics
