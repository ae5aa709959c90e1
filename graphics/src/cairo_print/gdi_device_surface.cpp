#include "cairo_print/gdi_device_surface.h"

#include "cairo_print/cairo_library.h"
#include "cairo_print/print_device_impl.h"

namespace Graphics {

CairoContext CreatePixelContext(cairo_surface_t* surface, float dpiX, float dpiY) {
  CairoContext context = AdoptContext(Cairo().cairo_create(surface));
  if (Cairo().cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return {};
  Cairo().cairo_scale(context.get(), 72.0 / dpiX, 72.0 / dpiY);
  return context;
}

GdiDeviceSurface::GdiDeviceSurface(std::shared_ptr<PrintDevice> device)
    : device_(std::move(device)), size_(device_->GetPageSize()), dpi_(device_->GetDpi()) {}

CairoContext GdiDeviceSurface::BeginPaint() {
  if (!device_->IsPageOpen()) return {};
  context_ = CreatePixelContext(device_->GetImpl().surface.get(), dpi_, dpi_);
  return context_;
}

GdiFontFaces* GdiDeviceSurface::GetFontFaces() { return &device_->GetImpl().fontFaces; }

void GdiDeviceSurface::EndPaint() { context_.reset(); }

void GdiDeviceSurface::Flush() {
  if (context_) Cairo().cairo_surface_flush(Cairo().cairo_get_target(context_.get()));
}

}  // namespace Graphics
