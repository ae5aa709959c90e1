#pragma once
// The print back end's surface over the open page of a printer's device. Size and resolution are
// read once, at construction; each pass gets a context whose user space is device pixels.
// cairo draws underneath; the GDI name is kept.

#include <memory>

#include "cairo_print/gdi_surface.h"
#include "graphics/print_device.h"

namespace Graphics {

class GdiDeviceSurface : public GdiSurface {
 public:
  explicit GdiDeviceSurface(std::shared_ptr<PrintDevice> device);

  Size<int> GetSize() override { return size_; }
  float GetDpiX() override { return dpi_; }
  float GetDpiY() override { return dpi_; }
  // Empty when the device has no open page.
  CairoContext BeginPaint() override;
  void EndPaint() override;
  void Flush() override;
  GdiFontFaces* GetFontFaces() override;

 private:
  std::shared_ptr<PrintDevice> device_;
  CairoContext context_;
  Size<int> size_;
  float dpi_;
};

// A context on `surface` whose user space is pixels at `dpiX` x `dpiY` on a surface measured in
// points.
CairoContext CreatePixelContext(cairo_surface_t* surface, float dpiX, float dpiY);

}  // namespace Graphics
