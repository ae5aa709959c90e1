#pragma once
// The pixels a scroll view paints into: 32-bit premultiplied ARGB (0xAARRGGBB in native order),
// rows from the top. The surface keeps its pixels between paints and is shown as it is, without a
// copy; it is resized to the client area before a paint.

#include <cstdint>
#include <memory>

#include "common/math/win_rect.h"

namespace Platform::Ui {

class PaintSurface {
 public:
  PaintSurface();
  ~PaintSurface();
  PaintSurface(const PaintSurface&) = delete;
  PaintSurface& operator=(const PaintSurface&) = delete;

  int Width() const;
  int Height() const;
  // Pixels per row, at least Width().
  int Stride() const;
  std::uint32_t* Row(int y);
  const std::uint32_t* Row(int y) const;
  // 0 outside the surface.
  std::uint32_t Pixel(int x, int y) const;

  // Keeps the pixels that still fit; new ones are transparent black.
  void Resize(int width, int height);
  // Fills `rect` (clipped to the surface) with `argb`, premultiplied on the way in.
  void Fill(const Math::RECT& rect, std::uint32_t argb);
  // Draws a one-pixel frame along the inside of `rect`.
  void Frame(const Math::RECT& rect, std::uint32_t argb);

  // The toolkit image behind the surface (for platform/ui's own sources).
  void* NativeImage();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform::Ui
