#include "graphics/print_device.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <cmath>

#include "base/error_texts.h"
#include "cairo_print/cairo_library.h"
#include "cairo_print/print_device_impl.h"
#include "graphics/exception.h"

namespace Graphics {

namespace {
bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }
}  // namespace

PrintDevice::PrintDevice(const std::filesystem::path& path, Format::Enum format, float dpi)
    : impl_(std::make_unique<Impl>()) {
  if (!IsPositive(dpi)) throw Exception(ErrorText::InvalidDevice);
  impl_->dpi = dpi;
  impl_->format = format;
  impl_->stream = std::make_unique<CairoFileStream>(path);
  // The size is set again for every page.
  cairo_surface_t* surface =
      format == Format::PostScript
          ? Cairo().cairo_ps_surface_create_for_stream(CairoFileStream::Write, impl_->stream.get(), 612.0, 792.0)
          : Cairo().cairo_pdf_surface_create_for_stream(CairoFileStream::Write, impl_->stream.get(), 612.0, 792.0);
  impl_->surface = AdoptSurface(surface);
  if (Cairo().cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) throw Exception(ErrorText::CannotCreatePrintFile);
  // What the document format cannot express in vectors is rasterised at the device's resolution.
  Cairo().cairo_surface_set_fallback_resolution(surface, dpi, dpi);
}

PrintDevice::~PrintDevice() {
  // Without Close the temporary file is discarded with the stream.
  if (impl_->surface && !impl_->closed) Cairo().cairo_surface_finish(impl_->surface.get());
}

void PrintDevice::BeginPage(float widthPoints, float heightPoints) {
  if (impl_->closed) throw Exception(ErrorText::InvalidDevice);
  if (!IsPositive(widthPoints) || !IsPositive(heightPoints)) throw Exception(ErrorText::InvalidDevice);
  if (impl_->pageOpen) EndPage();
  cairo_surface_t* surface = impl_->surface.get();
  if (impl_->format == Format::PostScript) {
    Cairo().cairo_ps_surface_set_size(surface, widthPoints, heightPoints);
  } else {
    Cairo().cairo_pdf_surface_set_size(surface, widthPoints, heightPoints);
  }
  // A page that ends inside a pixel covers that pixel too.
  const auto pixels = [this](float points) {
    return static_cast<int>(std::ceil(static_cast<double>(points) * impl_->dpi / 72.0 - 0.01));
  };
  impl_->pageSize = Size<int>(pixels(widthPoints), pixels(heightPoints));
  impl_->pageOpen = true;
}

void PrintDevice::EndPage() {
  if (!impl_->pageOpen) return;
  Cairo().cairo_surface_show_page(impl_->surface.get());
  impl_->pageOpen = false;
  impl_->pageSize = Size<int>();
  ++impl_->pageCount;
}

bool PrintDevice::IsPageOpen() const { return impl_->pageOpen; }

Size<int> PrintDevice::GetPageSize() const { return impl_->pageSize; }

float PrintDevice::GetDpi() const { return impl_->dpi; }

int PrintDevice::GetPageCount() const { return impl_->pageCount; }

bool PrintDevice::Close() {
  if (impl_->closed) return false;
  EndPage();
  impl_->closed = true;
  return impl_->stream->Commit(impl_->surface.get());
}

}  // namespace Graphics
