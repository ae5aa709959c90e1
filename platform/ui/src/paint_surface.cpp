#include "platform/ui/paint_surface.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace Platform::Ui {

struct PaintSurface::Impl {
  QImage image;
};

PaintSurface::PaintSurface() : impl_(std::make_unique<Impl>()) {}
PaintSurface::~PaintSurface() = default;

int PaintSurface::Width() const { return impl_->image.width(); }
int PaintSurface::Height() const { return impl_->image.height(); }
int PaintSurface::Stride() const {
  return impl_->image.isNull() ? 0 : static_cast<int>(impl_->image.bytesPerLine() / 4);
}
std::uint32_t* PaintSurface::Row(int y) { return reinterpret_cast<std::uint32_t*>(impl_->image.scanLine(y)); }
const std::uint32_t* PaintSurface::Row(int y) const {
  return reinterpret_cast<const std::uint32_t*>(impl_->image.constScanLine(y));
}
std::uint32_t PaintSurface::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
  return Row(y)[x];
}

void PaintSurface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  QImage resized(width, height, QImage::Format_ARGB32_Premultiplied);
  resized.fill(Qt::transparent);
  if (!impl_->image.isNull() && width > 0 && height > 0) {
    QPainter painter(&resized);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, impl_->image);
  }
  impl_->image = std::move(resized);
}

namespace {
std::uint32_t Premultiply(std::uint32_t argb) { return qPremultiply(static_cast<QRgb>(argb)); }
}  // namespace

void PaintSurface::Fill(const Math::RECT& rect, std::uint32_t argb) {
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, Width()), bottom = std::min(rect.bottom, Height());
  if (left >= right || top >= bottom) return;
  const std::uint32_t pixel = Premultiply(argb);
  for (int y = top; y < bottom; ++y) std::fill(Row(y) + left, Row(y) + right, pixel);
}

void PaintSurface::Frame(const Math::RECT& rect, std::uint32_t argb) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, argb);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, argb);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, argb);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, argb);
}

void* PaintSurface::NativeImage() { return &impl_->image; }

}  // namespace Platform::Ui
