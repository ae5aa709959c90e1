#pragma once
// The print back end's surface that records into a cairo recording surface and, when destroyed,
// replays the recording onto one PDF page of the given size and resolution.

#include <filesystem>
#include <memory>

#include "cairo_print/cairo_file_stream.h"
#include "cairo_print/gdi_surface.h"

namespace Graphics {

class GdiMetafileSurface : public GdiSurface {
 public:
  // Raises "Cannot create the print file" when the file cannot be started, "Invalid device" for a
  // resolution that is not positive and finite.
  GdiMetafileSurface(const std::filesystem::path& path, const Size<int>& size, float dpiX, float dpiY);
  // Writes the file; a failure leaves the target as it was.
  ~GdiMetafileSurface() override;

  Size<int> GetSize() override { return size_; }
  float GetDpiX() override { return dpiX_; }
  float GetDpiY() override { return dpiY_; }
  CairoContext BeginPaint() override;
  void EndPaint() override { context_.reset(); }
  void Flush() override {}

 private:
  std::unique_ptr<CairoFileStream> stream_;
  CairoSurface recording_;
  CairoContext context_;
  Size<int> size_;
  float dpiX_;
  float dpiY_;
};

}  // namespace Graphics
