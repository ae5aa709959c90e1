#pragma once
// What the print back end draws on: a cairo surface of a printer page or of a metafile, seen in
// device pixels. BeginPaint and EndPaint bracket one pass; the context BeginPaint gives maps
// device pixels to the surface's own units and is handed back in the state it had.

#include "cairo_print/cairo_objects.h"
#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class GdiFontFaces;

class GdiSurface {
 public:
  GdiSurface() = default;
  GdiSurface(const GdiSurface&) = delete;
  GdiSurface& operator=(const GdiSurface&) = delete;
  virtual ~GdiSurface() = default;

  // Printer pages and metafiles are opaque RGB.
  virtual PixelFormat::Enum GetPixelFormat() { return PixelFormat::RGB32; }
  virtual Size<int> GetSize() = 0;
  virtual float GetDpiX() = 0;
  virtual float GetDpiY() = 0;
  // Empty when the surface cannot be drawn on: the pass then draws nothing.
  virtual CairoContext BeginPaint() = 0;
  virtual void EndPaint() = 0;
  virtual void Flush() = 0;
  // Where a surface that keeps text as text holds the fonts of its document; empty when text is
  // drawn as outlines.
  virtual GdiFontFaces* GetFontFaces() { return nullptr; }
};

}  // namespace Graphics
