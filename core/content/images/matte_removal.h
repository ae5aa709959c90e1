#pragma once
// An image whose soft mask carries a Matte colour was stored premultiplied: each colour is
// m + alpha * (c - m) for the mask's alpha. Drawing it under that mask as it is would apply the
// alpha twice and darken (or tint) it towards the matte; the colours are taken back first.

#include <cstdint>
#include <memory>

namespace Graphics {
class Bitmap;
}

namespace Core {

// The image's colours with the matte taken out, c = m + (c' - m) / alpha, clamped, as a 32-bit
// RGB bitmap of the image's size; where the mask is 0 the colour is left (nothing of it shows).
// `matte` is 0x..RRGGBB. The mask is read at the image's pixels scaled to its own size. Null when
// either bitmap cannot be read.
std::shared_ptr<Graphics::Bitmap> RemoveMatte(const std::shared_ptr<Graphics::Bitmap>& image,
                                              const std::shared_ptr<Graphics::Bitmap>& mask, std::uint32_t matte);

}  // namespace Core
