// The public print targets: a printer's page and a metafile, each over the print back end.
#include "base/error_texts.h"
#include "base/new_shared.h"
#include "cairo_print/gdi_device_surface.h"
#include "cairo_print/gdi_metafile_surface.h"
#include "cairo_print/gdi_render_target.h"
#include "graphics/exception.h"
#include "graphics/gdi_device_render_target.h"
#include "graphics/gdi_metafile_render_target.h"

namespace Graphics {

namespace {
std::shared_ptr<RenderTargetBase> DeviceBackEnd(const std::shared_ptr<PrintDevice>& device) {
  if (!device) throw Exception(ErrorText::InvalidDevice);
  return NewShared<GdiRenderTarget>(NewShared<GdiDeviceSurface>(device));
}
}  // namespace

GdiDeviceRenderTarget::GdiDeviceRenderTarget(std::shared_ptr<PrintDevice> device)
    : RenderTarget(DeviceBackEnd(device)), device_(std::move(device)) {}

GdiDeviceRenderTarget::~GdiDeviceRenderTarget() = default;

GdiMetafileRenderTarget::GdiMetafileRenderTarget(const std::filesystem::path& path, const Size<int>& size, float dpiX,
                                                 float dpiY)
    : RenderTarget(NewShared<GdiRenderTarget>(NewShared<GdiMetafileSurface>(path, size, dpiX, dpiY))) {}

GdiMetafileRenderTarget::~GdiMetafileRenderTarget() = default;

}  // namespace Graphics
