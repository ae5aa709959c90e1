// The public print targets: a printer's page and a metafile, each over the print back end.
#include "base/error_texts.h"
#include "base/new_shared.h"
#include "cairo_print/gdi_device_surface.h"
#include "cairo_print/gdi_metafile_surface.h"
#include "cairo_print/gdi_render_target.h"
#include "graphics/exception.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/gdi_metafile_render_target.h"
#include "graphics/geometry.h"
#include "graphics/glyph_font.h"

namespace Graphics {

namespace {
std::shared_ptr<GdiRenderTarget> DeviceBackEnd(const std::shared_ptr<PrintDevice>& device) {
  if (!device) throw Exception(ErrorText::InvalidDevice);
  return NewShared<GdiRenderTarget>(NewShared<GdiDeviceSurface>(device));
}
}  // namespace

GdiDeviceRenderTarget::GdiDeviceRenderTarget(std::shared_ptr<PrintDevice> device)
    : GdiDeviceRenderTarget(device, DeviceBackEnd(device)) {}

GdiDeviceRenderTarget::GdiDeviceRenderTarget(std::shared_ptr<PrintDevice> device,
                                             std::shared_ptr<GdiRenderTarget> backEnd)
    : RenderTarget(backEnd), device_(std::move(device)), backEnd_(std::move(backEnd)) {}

void GdiDeviceRenderTarget::FillGlyphRun(const GlyphRun& run, std::shared_ptr<Brush> brush) {
  if (!run.outline || run.outline->IsEmpty() || !brush) return;
  if (!run.font || run.glyphs.empty()) {
    FillGeometry(run.outline, std::move(brush));
    return;
  }
  backEnd_->FillGlyphRun(run, brush);
}

bool GdiDeviceRenderTarget::CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index) {
  return backEnd_->CanShowDrawnGlyph(font, index);
}

GdiDeviceRenderTarget::~GdiDeviceRenderTarget() = default;

GdiMetafileRenderTarget::GdiMetafileRenderTarget(const std::filesystem::path& path, const Size<int>& size, float dpiX,
                                                 float dpiY)
    : RenderTarget(NewShared<GdiRenderTarget>(NewShared<GdiMetafileSurface>(path, size, dpiX, dpiY))) {}

GdiMetafileRenderTarget::~GdiMetafileRenderTarget() = default;

}  // namespace Graphics
