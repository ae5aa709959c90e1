#pragma once
// The cairo side of a PrintDevice.

#include <memory>

#include "cairo_print/cairo_file_stream.h"
#include "cairo_print/gdi_font_faces.h"
#include "graphics/print_device.h"

namespace Graphics {

struct PrintDevice::Impl {
  std::unique_ptr<CairoFileStream> stream;
  CairoSurface surface;
  // The fonts the document shows glyphs of.
  GdiFontFaces fontFaces;
  PrintDevice::Format::Enum format = PrintDevice::Format::Pdf;
  float dpi = 72.0f;
  bool pageOpen = false;
  bool closed = false;
  Size<int> pageSize;
  int pageCount = 0;
};

}  // namespace Graphics
