#include "software/sw_window_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/new_shared.h"
#include "bitmaps/external_bitmap.h"
#include "bitmaps/sys_mem_bitmap.h"

namespace Graphics {

namespace {

std::uint32_t* DeviceRow(const DevicePixels& pixels, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels.data) +
                                          static_cast<std::ptrdiff_t>(y) * pixels.stride);
}

bool HasPixels(const DevicePixels& pixels) { return pixels.data && pixels.width > 0 && pixels.height > 0; }

}  // namespace

SwWindowSurface::SwWindowSurface(std::shared_ptr<NativeWindow> window) : window_(std::move(window)) {}

Size<int> SwWindowSurface::GetSize() {
  const DevicePixels pixels = window_->GetPixels();
  return HasPixels(pixels) ? Size<int>{pixels.width, pixels.height} : Size<int>{0, 0};
}

std::shared_ptr<BitmapBase> SwWindowSurface::GetDrawingBitmap() {
  const DevicePixels pixels = window_->GetPixels();
  if (!HasPixels(pixels)) return NewShared<SysMemBitmap>(Size<int>{0, 0}, PixelFormat::PARGB32, 96.0f, 96.0f);
  return NewShared<ExternalBitmap>(reinterpret_cast<std::uint8_t*>(pixels.data), pixels.stride,
                                   Size<int>{pixels.width, pixels.height}, PixelFormat::PARGB32, pixels.dpiX,
                                   pixels.dpiY);
}

SwDeviceSurface::SwDeviceSurface(std::shared_ptr<NativeDevice> device, const Rect<int>* rect, float presentScale)
    : device_(std::move(device)), presentScale_(presentScale) {
  const DevicePixels pixels = device_->GetPixels();
  rect_ = rect ? *rect : Rect<int>(0, 0, pixels.width, pixels.height);
  rect_.right = std::max(rect_.right, rect_.left);
  rect_.bottom = std::max(rect_.bottom, rect_.top);
  backBuffer_ = NewShared<SysMemBitmap>(Size<int>{rect_.GetWidth(), rect_.GetHeight()}, PixelFormat::PARGB32,
                                        pixels.dpiX, pixels.dpiY);
  if (rect_.GetWidth() > 0 && rect_.GetHeight() > 0) backBuffer_->ColorFill(nullptr, Color(0, 0, 0, 0));
}

void SwDeviceSurface::LoadFromDevice() {
  const DevicePixels pixels = device_->GetPixels();
  if (!HasPixels(pixels) || rect_.GetWidth() <= 0 || rect_.GetHeight() <= 0) return;
  const LockedData back = backBuffer_->Lock(nullptr, LockMode::Write);
  for (int y = 0; y < rect_.GetHeight(); ++y) {
    const int sy = rect_.top + y;
    auto* to = reinterpret_cast<std::uint32_t*>(back.data + static_cast<std::ptrdiff_t>(y) * back.stride);
    for (int x = 0; x < rect_.GetWidth(); ++x) {
      const int sx = rect_.left + x;
      const bool inside = sx >= 0 && sy >= 0 && sx < pixels.width && sy < pixels.height;
      to[x] = inside ? DeviceRow(pixels, sy)[sx] : 0;
    }
  }
  backBuffer_->Unlock();
}

void SwDeviceSurface::Present() {
  const DevicePixels pixels = device_->GetPixels();
  if (!HasPixels(pixels) || rect_.GetWidth() <= 0 || rect_.GetHeight() <= 0) return;
  const float scale = presentScale_ > 0 && std::isfinite(presentScale_) ? presentScale_ : 1.0f;
  const int width = scale == 1.0f ? rect_.GetWidth() : static_cast<int>(std::lround(rect_.GetWidth() * scale));
  const int height = scale == 1.0f ? rect_.GetHeight() : static_cast<int>(std::lround(rect_.GetHeight() * scale));
  const LockedData back = backBuffer_->Lock(nullptr, LockMode::Read);
  // Only the part of the presented rectangle that lies on the device is written.
  for (int y = 0; y < height; ++y) {
    const int dy = rect_.top + y;
    if (dy < 0 || dy >= pixels.height) continue;
    const int sy = std::min(static_cast<int>(y / scale), rect_.GetHeight() - 1);
    const auto* from =
        reinterpret_cast<const std::uint32_t*>(back.data + static_cast<std::ptrdiff_t>(sy) * back.stride);
    std::uint32_t* to = DeviceRow(pixels, dy);
    for (int x = 0; x < width; ++x) {
      const int dx = rect_.left + x;
      if (dx < 0 || dx >= pixels.width) continue;
      to[dx] = from[std::min(static_cast<int>(x / scale), rect_.GetWidth() - 1)];
    }
  }
  backBuffer_->Unlock();
}

}  // namespace Graphics
