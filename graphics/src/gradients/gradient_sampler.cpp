#include "gradients/gradient_sampler.h"

#include "pixels/pixel_helpers.h"

namespace Graphics {

std::uint32_t GradientSampler::GetPremultipliedColor(float t) const { return PremultiplyPixel(GetColor(t)); }

}  // namespace Graphics
