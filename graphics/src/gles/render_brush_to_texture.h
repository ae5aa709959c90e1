#pragma once
// A brush the device cannot sample (its bitmap is larger than the largest texture) drawn by the
// software back end over just the area being filled, and uploaded as one texture: texel (i, j)
// holds the brush at pixel (left + i, top + j) of the brush's space.

#include <memory>

#include "gles/d3d9_vid_mem_texture.h"
#include "graphics/brush.h"

namespace Graphics {

class D3D9Device;

// The texture is the integer part of (right - left) by the integer part of (bottom - top), 32-bit
// premultiplied, without mip levels. The brush's transform is moved by (-left, -top) while it is
// drawn and is back as it was when the call returns, however it returns. Software drawing and
// texture failures raise their Graphics::Exception.
std::shared_ptr<D3D9VidMemTexture> RenderBrushToTexture(const std::shared_ptr<D3D9Device>& device,
                                                        const std::shared_ptr<Brush>& brush, float left, float top,
                                                        float right, float bottom);

}  // namespace Graphics
