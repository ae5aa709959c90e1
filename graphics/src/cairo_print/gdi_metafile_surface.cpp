#include "cairo_print/gdi_metafile_surface.h"

#include <cairo-pdf.h>

#include <cmath>

#include "base/error_texts.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/gdi_device_surface.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

GdiMetafileSurface::GdiMetafileSurface(const std::filesystem::path& path, const Size<int>& size, float dpiX, float dpiY)
    : size_(Size<int>(std::max(size.width, 0), std::max(size.height, 0))), dpiX_(dpiX), dpiY_(dpiY) {
  if (!IsPositive(dpiX) || !IsPositive(dpiY)) throw Exception(ErrorText::InvalidDevice);
  stream_ = std::make_unique<CairoFileStream>(path);
  const cairo_rectangle_t extents{0.0, 0.0, static_cast<double>(size_.width), static_cast<double>(size_.height)};
  recording_ = AdoptSurface(Cairo().cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
}

GdiMetafileSurface::~GdiMetafileSurface() {
  context_.reset();
  const double width = std::max(1.0, size_.width * 72.0 / dpiX_);
  const double height = std::max(1.0, size_.height * 72.0 / dpiY_);
  CairoSurface pdf =
      AdoptSurface(Cairo().cairo_pdf_surface_create_for_stream(CairoFileStream::Write, stream_.get(), width, height));
  if (CairoContext page = CreatePixelContext(pdf.get(), dpiX_, dpiY_)) {
    Cairo().cairo_set_source_surface(page.get(), recording_.get(), 0.0, 0.0);
    Cairo().cairo_paint(page.get());
  }
  Cairo().cairo_surface_show_page(pdf.get());
  stream_->Commit(pdf.get());
}

CairoContext GdiMetafileSurface::BeginPaint() {
  if (size_.width == 0 || size_.height == 0) return {};
  context_ = AdoptContext(Cairo().cairo_create(recording_.get()));
  return context_;
}

}  // namespace Graphics
