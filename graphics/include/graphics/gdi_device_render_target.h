#pragma once
// A render target that draws the open page of a printer's device in vector form (device pixels at
// the device's resolution). The size is the page's as it was when the target was made: make one
// target per page. Copies share the device and the back end.
// cairo draws underneath; the GDI name is kept.

#include <memory>

#include "graphics/glyph_run_target.h"
#include "graphics/print_device.h"
#include "graphics/render_target.h"

namespace Graphics {

class GdiRenderTarget;

// Text stays text on the page: the glyphs go into the document in their own fonts.
class GdiDeviceRenderTarget : public RenderTarget, public GlyphRunTarget {
 public:
  // Raises "Invalid device" for a null device. A device without an open page gives a target of
  // 0 x 0 pixels that draws nothing.
  explicit GdiDeviceRenderTarget(std::shared_ptr<PrintDevice> device);
  GdiDeviceRenderTarget(const GdiDeviceRenderTarget&) = default;
  GdiDeviceRenderTarget& operator=(const GdiDeviceRenderTarget&) = default;
  ~GdiDeviceRenderTarget() override;

  std::shared_ptr<PrintDevice> GetDC() const { return device_; }

  void FillGlyphRun(const GlyphRun& run, std::shared_ptr<Brush> brush) override;
  bool CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index) override;

 private:
  GdiDeviceRenderTarget(std::shared_ptr<PrintDevice> device, std::shared_ptr<GdiRenderTarget> backEnd);

  std::shared_ptr<PrintDevice> device_;
  std::shared_ptr<GdiRenderTarget> backEnd_;
};

}  // namespace Graphics
