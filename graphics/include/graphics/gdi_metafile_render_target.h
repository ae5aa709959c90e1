#pragma once
// A render target that records its drawing, in vector form, and writes it as a one-page PDF file
// when the last copy of the target is destroyed (the file replaces its target only when complete).
// One paint pass is recorded; a later pass draws over the first.
// cairo draws underneath; the GDI name is kept.

#include <filesystem>

#include "graphics/render_target.h"
#include "graphics/size.h"

namespace Graphics {

class GdiMetafileRenderTarget : public RenderTarget {
 public:
  // `size` in device pixels at the resolution. Raises "Cannot create the print file" when the file
  // cannot be started and "Invalid device" for a resolution that is not positive and finite.
  GdiMetafileRenderTarget(const std::filesystem::path& path, const Size<int>& size, float dpiX, float dpiY);
  GdiMetafileRenderTarget(const GdiMetafileRenderTarget&) = default;
  GdiMetafileRenderTarget& operator=(const GdiMetafileRenderTarget&) = default;
  ~GdiMetafileRenderTarget() override;
};

}  // namespace Graphics
